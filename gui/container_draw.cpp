// Drawing a container: its visible widgets inside its clip rectangle, then
// its scroll bars.

#include "gui_container.h"

#include "gui_painter.h"

#include <cstdint>

namespace {

constexpr uint32_t kBarColour = 0xFF000000;
constexpr uint32_t kThumbColour = 0xFF0000FF;

int32_t Scale(int32_t value, int32_t numerator, int32_t denominator)
{
    // Multiplies in 64 bits because the product can exceed 32 bits even when the result fits:
    // 50000 * 60000 / 100000 is 30000, but the product is 3000000000.
    return static_cast<int32_t>(static_cast<int64_t>(value) * numerator / denominator);
}

}  // namespace

bool GUIContainer::Overlaps(const GUIWidget& widget) const
{
    // Compares in scrolled coordinates. With scrollX 100 and width 50, a widget at x 150 lands on
    // 50 and is skipped. Widgets partly in view pass and are left to the clip rectangle.
    return widget.x - scrollX < width && widget.x + widget.width - scrollX >= 0 &&
           widget.y - scrollY < height && widget.y + widget.height - scrollY >= 0;
}

void GUIContainer::Draw(int32_t ox, int32_t oy)
{
    const int32_t left = ox + x;
    const int32_t top = oy + y;
    GUIPainter& painter = Painter();
    painter.PushClip(left, left + width - 2, top, top + height - 2);
    for (int32_t i = 0; i < count; ++i) {
        GUIWidget& widget = *widgets[i];
        if (widget.visible && Overlaps(widget)) {
            widget.Draw(left - scrollX, top - scrollY);
        }
    }
    // The clip must go before the bars are drawn, since they reach the container's outer edge,
    // beyond the clipped area.
    painter.PopClip();
    DrawScrollBars(left, top);
}

void GUIContainer::DrawScrollBars(int32_t left, int32_t top)
{
    GUIPainter& painter = Painter();
    if (contentWidth != width) {
        painter.FillRect(left, top + height - kScrollBarThickness, width, kScrollBarThickness,
                         kBarColour);
        // Thumb offset and length share one ratio: width 200, content 800 and scrollX 400 give
        // offset 100 and length 50. At the furthest scroll, 600, the thumb ends exactly at the
        // bar's end.
        painter.FillRect(left + Scale(scrollX, width, contentWidth), top + height - 6,
                         Scale(width, width, contentWidth), 5, kThumbColour);
    }
    if (contentHeight != height) {
        painter.FillRect(left + width - kScrollBarThickness, top, kScrollBarThickness, height,
                         kBarColour);
        painter.FillRect(left + width - 6, top + Scale(scrollY, height, contentHeight), 5,
                         Scale(height, height, contentHeight), kThumbColour);
    }
}
