// Sliders and panels.

#include "gui_painter.h"
#include "gui_widgets.h"

namespace {

constexpr int32_t kTrackThickness = 9;

int32_t Clamp(int64_t value, int32_t low, int32_t high)
{
    if (value < low) {
        return low;
    }
    return value > high ? high : static_cast<int32_t>(value);
}

}  // namespace

GUISlider::GUISlider(GUIController* owner, int32_t left, int32_t top, int32_t trackLength,
                     int32_t widgetId, int32_t low, int32_t high, int32_t initial,
                     bool isHorizontal)
    : GUIWidget(owner, left, top, kTrackThickness, kTrackThickness, widgetId),
      minimum(low <= high ? low : high),
      maximum(low <= high ? high : low),
      value(Clamp(initial, minimum, maximum)),
      length(trackLength >= 1 ? trackLength : 1),  // the value is divided by it
      horizontal(isHorizontal)
{
    if (horizontal) {
        width = length;
    } else {
        height = length;
    }
}

// 64-bit, and 0 for an empty range, so that no range or length can
// overflow or divide by zero.
int32_t GUISlider::MarkerOffset() const
{
    if (maximum == minimum) {
        return 0;
    }
    const int64_t span = static_cast<int64_t>(maximum) - minimum;
    return static_cast<int32_t>((static_cast<int64_t>(value) - minimum) * (length - 1) / span);
}

void GUISlider::Draw(int32_t ox, int32_t oy)
{
    const int32_t left = ox + x;
    const int32_t top = oy + y;
    const int32_t trackWidth = horizontal ? length : kTrackThickness;
    const int32_t trackHeight = horizontal ? kTrackThickness : length;
    GUIPainter& painter = Painter();
    painter.FillRect(left, top, trackWidth + 2, trackHeight + 2, 0x00000000);
    painter.DrawRect(left + 1, top + 1, trackWidth, trackHeight, GUIColours::kWhite);
    const int32_t p = MarkerOffset();
    if (horizontal) {
        painter.DrawVLine(left + 1 + p, top + 1, kTrackThickness, GUIColours::kMarker);
    } else {
        painter.DrawHLine(left + 1, top + 1 + p, kTrackThickness, GUIColours::kMarker);
    }
}

// A drag that began on the slider keeps moving the value wherever the
// pointer goes: the hit test uses the press position.
bool GUISlider::OnMouse(int32_t ox, int32_t oy, GUIMouseState& state)
{
    if (state.kind != kMousePress && state.kind != kMouseDrag) {
        return false;
    }
    const int64_t dx = static_cast<int64_t>(state.downX) - (ox + x) - 1;
    const int64_t dy = static_cast<int64_t>(state.downY) - (oy + y) - 1;
    if (dx < 0 || dx > width || dy < 0 || dy > height) {
        return false;
    }
    int64_t q = horizontal ? static_cast<int64_t>(state.curX) - (ox + x) - 1
                           : static_cast<int64_t>(state.curY) - (oy + y) - 1;
    // Beyond either end the value is clamped anyway; bounding q keeps the
    // product below 2^63.
    q = q < 0 ? 0 : (q > length ? length : q);
    const int64_t span = static_cast<int64_t>(maximum) - minimum;
    const int32_t chosen = Clamp(minimum + span * q / length, minimum, maximum);
    if (chosen != value) {
        value = chosen;
        Notify();
    }
    return true;
}

GUIPanel::GUIPanel(GUIController* owner, int32_t left, int32_t top, int32_t w, int32_t h,
                   int32_t widgetId, uint32_t fill)
    : GUIWidget(owner, left, top, w, h, widgetId), colour(fill)
{
    enabled = false;  // a background, never a target
}

void GUIPanel::Draw(int32_t ox, int32_t oy)
{
    const int32_t left = ox + x;
    const int32_t top = oy + y;
    GUIPainter& painter = Painter();
    painter.FillRect(left, top, width, height, colour);
    painter.DrawBevel(left, top, width, height, GUIColours::kPanelLight, GUIColours::kPanelDark);
}
