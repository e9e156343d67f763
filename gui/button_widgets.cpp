// Push buttons and check boxes: armed by a press inside, they act on a
// release inside.

#include "gui_font.h"
#include "gui_painter.h"
#include "gui_widgets.h"

namespace {

bool Inside(const GUIWidget& widget, int32_t ox, int32_t oy, int32_t px, int32_t py)
{
    const int32_t left = ox + widget.x;
    const int32_t top = oy + widget.y;
    // The right and bottom edges are exclusive: a widget at 10 with width 20 takes 10 to 29, so
    // adjoining widgets never both claim a pixel.
    return px >= left && px < left + widget.width && py >= top && py < top + widget.height;
}

// The shared press/release logic. Returns whether the event was taken;
// released tells whether it completed a click inside.
bool TrackClick(const GUIWidget& widget, int32_t ox, int32_t oy, const GUIMouseState& state,
                bool& pressed, bool& released)
{
    released = false;
    // Tests where the button went down, not where the pointer is now. A release after dragging off
    // the widget therefore still gets past this check and can disarm it.
    if (!Inside(widget, ox, oy, state.downX, state.downY) || IsWheelButton(state.button)) {
        return false;
    }
    // Only a press on an unarmed widget is taken; the caller's pressed flag carries the armed
    // state from this event to the release.
    if (state.kind == kMousePress && !pressed) {
        pressed = true;
        return true;
    }
    if (state.kind == kMouseRelease && pressed) {
        pressed = false;
        // Only here does the current position count. Pressing inside and releasing outside disarms
        // the widget and takes the event, but reports no click.
        released = Inside(widget, ox, oy, state.curX, state.curY);
        return true;
    }
    return false;
}

}  // namespace

GUIButton::GUIButton(GUIController* owner, int32_t left, int32_t top, int32_t w, int32_t h,
                     int32_t widgetId, const String& buttonCaption, uint32_t backgroundColour,
                     uint32_t textColour, int32_t fontSize)
    : GUITextWidget(owner, left, top, w, h, widgetId, textColour, fontSize, String()),
      background(backgroundColour),
      caption(buttonCaption)
{
    // Raises a height too small for the caption: a font size of 14 gives at least 22, while a
    // greater requested height is kept.
    const int32_t minimum = font->GetSize() + 8;
    if (height < minimum) {
        height = minimum;
    }
}

void GUIButton::Draw(int32_t ox, int32_t oy)
{
    const int32_t left = ox + x;
    const int32_t top = oy + y;
    GUIPainter& painter = Painter();
    painter.FillRect(left, top, width, height, background);
    // Swapping the light and dark edges makes the button look sunken, and moving the caption one
    // pixel right and down makes it follow.
    if (pressed) {
        painter.DrawBevel(left, top, width, height, GUIColours::kDark, GUIColours::kLight);
        DrawRowText(left + 1, top + 1, height, caption);
    } else {
        painter.DrawBevel(left, top, width, height, GUIColours::kLight, GUIColours::kDark);
        DrawRowText(left, top, height, caption);
    }
}

bool GUIButton::OnMouse(int32_t ox, int32_t oy, GUIMouseState& state)
{
    bool clicked = false;
    const bool taken = TrackClick(*this, ox, oy, state, pressed, clicked);
    if (clicked) {
        // TrackClick has already cleared pressed at this point, so the button is no longer armed
        // while the notification runs.
        Notify();
    }
    return taken;
}

GUICheckBox::GUICheckBox(GUIController* owner, int32_t left, int32_t top, int32_t size,
                         int32_t widgetId, bool isChecked, uint32_t backgroundColour)
    : GUIWidget(owner, left, top, size, size, widgetId),
      checked(isChecked),
      background(backgroundColour)
{
}

void GUICheckBox::Draw(int32_t ox, int32_t oy)
{
    const int32_t left = ox + x;
    const int32_t top = oy + y;
    const int32_t w = width;
    const int32_t h = height;
    GUIPainter& painter = Painter();
    painter.FillRect(left, top, w, h, background);
    // The look depends on checked alone, so a held press shows no change until the release toggles
    // the box. Unchecked boxes are raised and return before the cross is drawn.
    if (!checked) {
        painter.DrawBevel(left, top, w, h, GUIColours::kLight, GUIColours::kDark);
        return;
    }
    painter.DrawBevel(left, top, w, h, GUIColours::kDark, GUIColours::kLight);
    painter.DrawLine(left + 1, top + 1, left + w - 1, top + h - 1, GUIColours::kCross);
    painter.DrawLine(left + w - 1, top + 1, left + 1, top + h - 1, GUIColours::kCross);
}

bool GUICheckBox::OnMouse(int32_t ox, int32_t oy, GUIMouseState& state)
{
    bool clicked = false;
    const bool taken = TrackClick(*this, ox, oy, state, pressed, clicked);
    if (clicked) {
        // Toggled before notifying, so that a controller reading checked in its handler sees the
        // new state.
        checked = !checked;
        Notify();
    }
    return taken;
}
