// Holding widgets: adding, finding, removing, clearing, and the extents
// that make a container grow or scroll.

#include "gui_container.h"

#include "gui_sdl_handler.h"
#include "programming_error.h"

GUIContainer::GUIContainer(GUIController* owner, int32_t left, int32_t top, int32_t w, int32_t h,
                           const char* caption, int32_t containerId, bool grows)
    : GUIWidget(owner, left, top, w, h, containerId),
      name(caption),
      autoSize(grows),
      initialWidth(width),
      initialHeight(height),
      contentWidth(width),
      contentHeight(height)
{
}

GUIContainer::~GUIContainer()
{
    for (int32_t i = count - 1; i >= 0; --i) {
        GUISDLHandler::Get().DeleteLater(widgets[i]);
    }
}

int32_t GUIContainer::AddWidget(GUIWidget* widget)
{
    if (widget->x < 0 || widget->y < 0) {
        RaiseProgrammingError("GUI widget added at a negative position");
    }
    if (widget->parent != nullptr) {
        RaiseProgrammingError("GUI widget added to a second container");
    }
    // A refused widget must leave the container exactly as it was.
    if (count == kContainerCapacity) {
        GUISDLHandler::Get().DeleteLater(widget);
        return count;
    }
    if (autoSize) {
        if (GrowToFit(*widget) && parent != nullptr) {
            parent->RecomputeExtents();
        }
    } else {
        ExtendContent(*widget);
    }
    widget->parent = this;
    widgets[count++] = widget;
    return count;
}

// Whether the container had to grow to hold the widget.
bool GUIContainer::GrowToFit(const GUIWidget& widget)
{
    bool grew = false;
    if (widget.x + widget.width > width) {
        width = contentWidth = widget.x + widget.width;
        grew = true;
    }
    if (widget.y + widget.height > height) {
        height = contentHeight = widget.y + widget.height;
        grew = true;
    }
    return grew;
}

// Room for the widget, plus the bar that the other axis's scrolling takes.
void GUIContainer::ExtendContent(const GUIWidget& widget)
{
    const int32_t right = widget.x + widget.width;
    const int32_t horizontalMargin = contentWidth > width ? kScrollBarThickness : 0;
    if (right > contentWidth - horizontalMargin) {
        contentWidth = right + kScrollBarThickness;
    }
    const int32_t bottom = widget.y + widget.height;
    const int32_t verticalMargin = contentHeight > height ? kScrollBarThickness : 0;
    if (bottom > contentHeight - verticalMargin) {
        contentHeight = bottom + kScrollBarThickness;
    }
}

// After an auto-sized child grew: this container's extents anew, and up the
// chain of auto-sized parents while something keeps growing.
void GUIContainer::RecomputeExtents()
{
    contentWidth = width;
    contentHeight = height;
    if (!autoSize) {
        for (int32_t i = 0; i < count; ++i) {
            ExtendContent(*widgets[i]);
        }
        ClampScroll();
        return;
    }
    bool grew = false;
    for (int32_t i = 0; i < count; ++i) {
        grew = GrowToFit(*widgets[i]) || grew;
    }
    if (grew && parent != nullptr) {
        parent->RecomputeExtents();
    }
}

void GUIContainer::ClampScroll()
{
    if (contentHeight - height < scrollY) {
        scrollY = contentHeight - height;
    }
    if (contentWidth - width < scrollX) {
        scrollX = contentWidth - width;
    }
}

GUIWidget* GUIContainer::FindWidget(int32_t wantedId)
{
    for (int32_t i = 0; i < count; ++i) {
        if (widgets[i]->id == wantedId) {
            return widgets[i];
        }
    }
    return nullptr;
}

GUIWidget* GUIContainer::RemoveWidget(int32_t wantedId)
{
    for (int32_t i = 0; i < count; ++i) {
        if (widgets[i]->id != wantedId) {
            continue;
        }
        GUIWidget* removed = widgets[i];
        for (int32_t j = i; j + 1 < count; ++j) {
            widgets[j] = widgets[j + 1];
        }
        widgets[--count] = nullptr;
        removed->parent = nullptr;  // free to be added elsewhere
        ForgetHovered(i);
        return removed;
    }
    return nullptr;
}

// The hovered index must never lead to a widget that has gone.
void GUIContainer::ForgetHovered(int32_t removedIndex)
{
    if (hovered == removedIndex) {
        hovered = -1;
        hoverHandled = false;
    } else if (hovered > removedIndex) {
        --hovered;
    }
}

void GUIContainer::Clear()
{
    for (int32_t i = count - 1; i >= 0; --i) {
        GUISDLHandler::Get().DeleteLater(widgets[i]);
        widgets[i] = nullptr;
    }
    count = 0;
    hovered = -1;
    hoverHandled = false;
    scrollX = 0;
    scrollY = 0;
    width = contentWidth = initialWidth;
    height = contentHeight = initialHeight;
}
