#pragma once

#include "gui_widget.h"

#include <cstdint>

constexpr int32_t kContainerCapacity = 500;
constexpr int32_t kScrollBarThickness = 7;
constexpr int32_t kWheelStep = 10;

// A widget that holds, draws, scrolls and routes events to other widgets.
// It owns them; they go to deferred deletion with it or when cleared. Its
// content scrolls when it is larger than the container, with bars 7 pixels
// thick along the bottom and the right edge; an auto-sized container grows
// instead.
class GUIContainer : public GUIWidget {
public:
    GUIContainer(GUIController* controller, int32_t x, int32_t y, int32_t width, int32_t height,
                 const char* name, int32_t id, bool autoSize);
    // Hands the widgets to deferred deletion, the last first.
    ~GUIContainer() override;

    void Draw(int32_t ox, int32_t oy) override;
    bool OnMouse(int32_t ox, int32_t oy, GUIMouseState& state) override;
    bool OnKey(int32_t sym, uint16_t unicode, int32_t mod) override;
    bool OnHover(int32_t px, int32_t py) override;
    void OnLeave() override;
    // Hands every widget to deferred deletion and restores the first size.
    virtual void Clear();

    // Takes ownership and returns the new count. A full container hands the
    // widget to deferred deletion instead and changes nothing. A widget at a
    // negative position or with a parent already is a programming error.
    int32_t AddWidget(GUIWidget* widget);
    // The first widget, in insertion order, with this id, or null.
    GUIWidget* FindWidget(int32_t wantedId);
    // Takes the first widget with this id out; the caller owns it then.
    GUIWidget* RemoveWidget(int32_t wantedId);

    const char* name;
    int32_t count = 0;
    GUIWidget* widgets[kContainerCapacity] = {};
    bool hoverHandled = false;
    int32_t hovered = -1;
    bool modal = false;
    bool autoSize;
    int32_t initialWidth;
    int32_t initialHeight;
    int32_t contentWidth;
    int32_t contentHeight;
    int32_t scrollX = 0;
    int32_t scrollY = 0;

private:
    bool GrowToFit(const GUIWidget& widget);
    void ExtendContent(const GUIWidget& widget);
    void RecomputeExtents();
    void ClampScroll();
    void ForgetHovered(int32_t removedIndex);
    bool Overlaps(const GUIWidget& widget) const;
    void DrawScrollBars(int32_t left, int32_t top);
    bool DeliverToWidgets(int32_t left, int32_t top, GUIMouseState& state);
    bool ScrollByWheel(const GUIMouseState& state);
};
