// Routing mouse, hover and key events inside a container: its scroll bars
// first, then its widgets from the topmost (last added) down, then the
// wheel.

#include "gui_container.h"

namespace {

// The scroll-bar grab of one axis, shared by all containers: set by a press
// on a thumb, cleared by any release that reaches a bar of that axis.
struct ScrollGrab {
    bool on = false;
    int32_t downAt = 0;   // pointer coordinate at the grab
    int32_t thumbAt = 0;  // thumb offset at the grab
};

ScrollGrab verticalGrab;
ScrollGrab horizontalGrab;

int32_t Scale(int64_t value, int32_t numerator, int32_t denominator)
{
    return static_cast<int32_t>(value * numerator / denominator);
}

int32_t ClampScroll(int32_t scroll, int32_t content, int32_t size)
{
    const int32_t limit = content - size;
    if (scroll > limit) {
        scroll = limit;
    }
    return scroll < 0 ? 0 : scroll;
}

bool Within(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value <= high;
}

// One axis of a bar: barStart is the window coordinate where the bar
// begins along the axis, down and cur the pointer's coordinates on it.
int32_t StepScrollBar(ScrollGrab& grab, int32_t size, int32_t content, int32_t scroll,
                      int32_t barStart, int32_t down, int32_t cur, int32_t kind)
{
    const int32_t length = Scale(size, size, content);
    const int32_t position = Scale(size, scroll, content);
    const int32_t thumbStart = barStart + position;
    const int32_t thumbEnd = thumbStart + length;
    if (kind == kMousePress && down >= thumbStart && down < thumbEnd) {
        grab.on = true;
        grab.downAt = down;
        grab.thumbAt = position;
    } else if (grab.on && kind == kMouseDrag) {
        scroll = Scale(static_cast<int64_t>(cur) - grab.downAt + grab.thumbAt, content, size);
    } else if (kind == kMouseRelease) {
        grab.on = false;
    } else if (kind == kMousePress && down < thumbStart) {
        scroll = Scale(static_cast<int64_t>(position) - length, content, size);  // a page back
    } else if (kind == kMousePress && down >= thumbEnd) {
        scroll = Scale(static_cast<int64_t>(position) + length, content, size);  // a page on
    }
    return ClampScroll(scroll, content, size);
}

}  // namespace

bool GUIContainer::OnMouse(int32_t ox, int32_t oy, GUIMouseState& s)
{
    const int32_t left = ox + x;
    const int32_t top = oy + y;
    const int32_t right = left + width - 1;
    const int32_t bottom = top + height - 1;
    if (contentHeight != height && Within(s.downX, right - kScrollBarThickness + 1, right) &&
        Within(s.downY, top, bottom)) {
        scrollY = StepScrollBar(verticalGrab, height, contentHeight, scrollY, top, s.downY,
                                s.curY, s.kind);
        return true;
    }
    if (contentWidth != width && Within(s.downX, left, right) &&
        Within(s.downY, bottom - kScrollBarThickness + 1, bottom)) {
        scrollX = StepScrollBar(horizontalGrab, width, contentWidth, scrollX, left, s.downX,
                                s.curX, s.kind);
        return true;
    }
    if (Within(s.downX, left, right - 1) && Within(s.downY, top, bottom - 1) &&
        DeliverToWidgets(left, top, s)) {
        return true;
    }
    if (Within(s.downX, left, right) && Within(s.downY, top, bottom)) {
        return ScrollByWheel(s);
    }
    return false;
}

bool GUIContainer::DeliverToWidgets(int32_t left, int32_t top, GUIMouseState& state)
{
    for (int32_t i = count - 1; i >= 0; --i) {
        if (widgets[i]->DispatchMouse(left - scrollX, top - scrollY, state)) {
            return true;
        }
    }
    return false;
}

// Both the press and the release of one wheel step scroll.
bool GUIContainer::ScrollByWheel(const GUIMouseState& state)
{
    if (state.button == kWheelUpButton && scrollY > 0) {
        scrollY = scrollY > kWheelStep ? scrollY - kWheelStep : 0;
        return true;
    }
    if (state.button == kWheelDownButton && scrollY + height < contentHeight) {
        const int32_t limit = contentHeight - height;
        scrollY = scrollY + kWheelStep < limit ? scrollY + kWheelStep : limit;
        return true;
    }
    return false;
}

bool GUIContainer::OnHover(int32_t px, int32_t py)
{
    hoverHandled = false;
    if (px < x || px > x + width || py < y || py > y + height) {
        return false;
    }
    int32_t taken = -1;
    for (int32_t i = count - 1; i >= 0; --i) {
        if (widgets[i]->OnHover(px + scrollX - x, py + scrollY - y)) {
            taken = i;
            hoverHandled = true;
            break;
        }
    }
    if (taken != hovered) {
        if (hovered >= 0) {
            widgets[hovered]->OnLeave();
        }
        hovered = taken;
    }
    return hoverHandled;
}

void GUIContainer::OnLeave()
{
    if (hovered >= 0) {
        widgets[hovered]->OnLeave();
    }
    hovered = -1;
    hoverHandled = false;
}

// Keys go to the widget under the pointer as of the last press.
bool GUIContainer::OnKey(int32_t sym, uint16_t unicode, int32_t mod)
{
    if (hovered >= 0 && widgets[hovered]->enabled) {
        return widgets[hovered]->OnKey(sym, unicode, mod);
    }
    return false;
}
