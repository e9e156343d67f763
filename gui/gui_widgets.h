#pragma once

// The concrete widgets: labels, push buttons, check boxes, sliders, panels
// and combo boxes (whose list opens in a modal container of its own).

#include "byte_string.h"
#include "gui_container.h"
#include "gui_widget.h"
#include "string_list.h"

#include <cstdint>

class GUIFont;

// The fixed colours of the toolkit's frames and marks.
namespace GUIColours {
constexpr uint32_t kLight = 0xFFC0C0C0;
constexpr uint32_t kDark = 0xFF202020;
constexpr uint32_t kCross = 0xFFC0FFC0;
constexpr uint32_t kMarker = 0xFFFF4040;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kPanelLight = 0xFFA0A0A0;
constexpr uint32_t kPanelDark = 0xFF404040;
}  // namespace GUIColours

// A widget that writes text in one shared font. An empty font name or a size
// of 0 take the painter's defaults.
class GUITextWidget : public GUIWidget {
public:
    GUITextWidget(GUIController* controller, int32_t x, int32_t y, int32_t width, int32_t height,
                  int32_t id, uint32_t textColour, int32_t fontSize, const String& fontName);
    ~GUITextWidget() override;

    virtual void SetTextColor(uint32_t colour);
    // A font that cannot be had leaves the current one in place.
    virtual void SetFont(const String& fontName, int32_t fontSize);
    virtual void SetFontName(const String& fontName);
    virtual void SetFontSize(int32_t fontSize);

    uint32_t textColor;
    GUIFont* font = nullptr;

protected:
    // The shared placement of a text row in a box of height h at (left, top).
    void DrawRowText(int32_t left, int32_t top, int32_t h, const String& text);
};

class GUILabel : public GUITextWidget {
public:
    // Sized to its text in the default font.
    GUILabel(GUIController* controller, int32_t x, int32_t y, int32_t id, const String& text,
             uint32_t colour);
    void Draw(int32_t ox, int32_t oy) override;

    String text;
};

// Notifies when released inside after a press inside.
class GUIButton : public GUITextWidget {
public:
    GUIButton(GUIController* controller, int32_t x, int32_t y, int32_t width, int32_t height,
              int32_t id, const String& caption, uint32_t background, uint32_t textColour,
              int32_t fontSize);
    void Draw(int32_t ox, int32_t oy) override;
    bool OnMouse(int32_t ox, int32_t oy, GUIMouseState& state) override;

    bool pressed = false;
    uint32_t background;
    String caption;
};

// Toggled (and notifies) by a release inside after a press inside.
class GUICheckBox : public GUIWidget {
public:
    GUICheckBox(GUIController* controller, int32_t x, int32_t y, int32_t size, int32_t id,
                bool checked, uint32_t background);
    void Draw(int32_t ox, int32_t oy) override;
    bool OnMouse(int32_t ox, int32_t oy, GUIMouseState& state) override;

    bool checked;
    bool pressed = false;
    uint32_t background;
};

// Notifies whenever a press or a drag changes its value. A length below 1
// is taken as 1.
class GUISlider : public GUIWidget {
public:
    GUISlider(GUIController* controller, int32_t x, int32_t y, int32_t length, int32_t id,
              int32_t minimum, int32_t maximum, int32_t value, bool horizontal);
    void Draw(int32_t ox, int32_t oy) override;
    bool OnMouse(int32_t ox, int32_t oy, GUIMouseState& state) override;
    // Offset of the marker from the track's start, 0..length - 1.
    int32_t MarkerOffset() const;

    int32_t minimum;
    int32_t maximum;
    int32_t value;
    int32_t length;
    bool horizontal;
};

// A coloured, framed area; takes no input.
class GUIPanel : public GUIWidget {
public:
    GUIPanel(GUIController* controller, int32_t x, int32_t y, int32_t width, int32_t height,
             int32_t id, uint32_t colour);
    void Draw(int32_t ox, int32_t oy) override;

    uint32_t colour;
};

class GUIComboBox;

// The list of an open combo box: one row per entry; follows the pointer and
// notifies on a release over a row or on any event outside it.
class GUIComboList : public GUITextWidget {
public:
    GUIComboList(GUIController* controller, int32_t x, int32_t y, int32_t width,
                 int32_t rowHeight, int32_t id, const StringList& entries, int32_t highlight,
                 uint32_t background, uint32_t textColour);
    void Draw(int32_t ox, int32_t oy) override;
    bool OnMouse(int32_t ox, int32_t oy, GUIMouseState& state) override;

    uint32_t background;
    int32_t highlight;
    StringList entries;
};

// The controller of a combo box's list container. The list is open from its
// push to its one pop; notifications that arrive while it is closed (more
// events of the batch that closed it) are ignored.
class GUIComboPopup : public GUIController {
public:
    GUIComboPopup(GUIComboBox* box, int32_t width, int32_t height, uint32_t background,
                  uint32_t textColour);
    void Build(GUIContainer* target) override;
    void OnWidgetEvent(GUIWidget* widget, int32_t id, void* data) override;

    GUIComboBox* box;
    int32_t width;
    int32_t height;  // the box's height as asked, before any minimum
    uint32_t background;
    uint32_t textColor;
    bool open = false;
};

// Shows its selected entry; a press opens the list over it.
class GUIComboBox : public GUITextWidget {
public:
    // selection must index entries.
    GUIComboBox(GUIController* controller, int32_t x, int32_t y, int32_t width, int32_t height,
                int32_t id, const StringList& entries, int32_t selection, uint32_t background,
                uint32_t textColour);
    // Pops its list when it is open on top, and hands it to deferred
    // deletion.
    ~GUIComboBox() override;
    void Draw(int32_t ox, int32_t oy) override;
    bool OnMouse(int32_t ox, int32_t oy, GUIMouseState& state) override;
    // Notifies when index differs from the selection last reported.
    virtual void SetSelection(int32_t index);
    // Closes the open list: it leaves the stack when it is the top, since
    // whatever lies above it is not the box's to pop.
    void CloseList();

    uint32_t background;
    GUIContainer* list = nullptr;
    GUIComboPopup* popup = nullptr;
    StringList entries;
    int32_t selection;
    int32_t lastNotified;

private:
    void OpenList(int32_t left, int32_t top);
};

// Copies every entry of from to the end of to.
void AppendEntries(StringList& to, const StringList& from);
