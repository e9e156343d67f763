#pragma once

// The base of every GUI element, the listener that receives their
// notifications, and the mouse state that events are delivered with.
//
// Coordinates are window pixels, origin top-left, y down. A widget's x and y
// are relative to its parent's content origin; every drawing and mouse
// operation gets that origin's absolute position as (ox, oy).

#include <cstdint>

class GUIContainer;
class GUIController;

// Anything that can be handed to deferred deletion.
class GUIObject {
public:
    GUIObject() = default;
    virtual ~GUIObject() = default;
    GUIObject(const GUIObject&) = delete;
    GUIObject& operator=(const GUIObject&) = delete;
};

enum GUIMouseKind : int32_t {
    kMousePress = 0,
    kMouseDrag = 1,      // moved while the last pressed button is held
    kMouseRelease = 2,
};

// Buttons as SDL numbers them: 1 left, 2 middle, 3 right, 4/5 wheel.
constexpr int32_t kWheelUpButton = 4;
constexpr int32_t kWheelDownButton = 5;

struct GUIMouseState {
    int32_t downX;   // pointer at the last press
    int32_t downY;
    int32_t curX;    // pointer of the event being delivered
    int32_t curY;
    int32_t button;  // button of the last press, 0 before any
    int32_t kind;    // GUIMouseKind
};

inline bool IsWheelButton(int32_t button)
{
    return button == kWheelUpButton || button == kWheelDownButton;
}

class GUIWidget : public GUIObject {
public:
    // A width or height of 0 is a programming error; a negative one is
    // stored as its absolute value.
    GUIWidget(GUIController* controller, int32_t x, int32_t y, int32_t width, int32_t height,
              int32_t id);
    // Releases userData (a block from malloc).
    ~GUIWidget() override;

    virtual void Draw(int32_t ox, int32_t oy) = 0;
    virtual bool OnMouse(int32_t ox, int32_t oy, GUIMouseState& state);
    // A key press: SDL key symbol, 16-bit Unicode value, modifier mask.
    virtual bool OnKey(int32_t sym, uint16_t unicode, int32_t mod);
    // The pointer at (px, py) in the parent's content coordinates; true when
    // the widget takes the hover.
    virtual bool OnHover(int32_t px, int32_t py);
    virtual void OnLeave();

    // Tells the controller: OnWidgetEvent(this, id, userData).
    void Notify();
    // OnMouse, when the widget is enabled.
    bool DispatchMouse(int32_t ox, int32_t oy, GUIMouseState& state);

    int32_t id;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    bool visible = true;
    bool enabled = true;
    GUIController* controller;       // not owned
    GUIContainer* parent = nullptr;  // set by AddWidget
    void* userData = nullptr;        // owned; passed with every notification
};

// Fills one container and reacts to its widgets' notifications. Owned by
// whoever creates it.
class GUIController {
public:
    GUIController() = default;
    virtual ~GUIController() = default;
    GUIController(const GUIController&) = delete;
    GUIController& operator=(const GUIController&) = delete;

    virtual void Build(GUIContainer* target) = 0;
    virtual void OnWidgetEvent(GUIWidget* widget, int32_t id, void* data) = 0;
    virtual bool ForwardMouse(int32_t ox, int32_t oy, GUIMouseState& state);
    virtual bool ForwardKey(int32_t sym, uint16_t unicode, int32_t mod);

    GUIContainer* container = nullptr;  // not owned; set before Build
};
