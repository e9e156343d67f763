/*
 * Supplies the default behaviour of widgets and controllers: input is declined unless a subclass
 * overrides the handler, notifications go to the controller, and forwarded input goes to the
 * controller's container.
 */
#include "gui_widget.h"

#include "gui_container.h"
#include "programming_error.h"

#include <cstdlib>

namespace {

int32_t Magnitude(int32_t value)
{
    return value < 0 ? -value : value;
}

}  // namespace

GUIWidget::GUIWidget(GUIController* owner, int32_t left, int32_t top, int32_t w, int32_t h,
                     int32_t widgetId)
    : id(widgetId), x(left), y(top), width(Magnitude(w)), height(Magnitude(h)), controller(owner)
{
    if (w == 0 || h == 0) {
        RaiseProgrammingError("GUI widget with a width or height of 0");
    }
}

GUIWidget::~GUIWidget()
{
    std::free(userData);
}

bool GUIWidget::OnMouse(int32_t, int32_t, GUIMouseState&)
{
    return false;
}

bool GUIWidget::OnKey(int32_t, uint16_t, int32_t)
{
    return false;
}

bool GUIWidget::OnHover(int32_t, int32_t)
{
    return false;
}

void GUIWidget::OnLeave()
{
}

void GUIWidget::Notify()
{
    if (controller != nullptr) {
        // Nothing here touches the widget after the handler returns.
        controller->OnWidgetEvent(this, id, userData);
    }
}

bool GUIWidget::DispatchMouse(int32_t ox, int32_t oy, GUIMouseState& state)
{
    // The flag is tested first, so a disabled widget's OnMouse is not called and the result is
    // false.
    return enabled && OnMouse(ox, oy, state);
}

bool GUIController::ForwardMouse(int32_t ox, int32_t oy, GUIMouseState& state)
{
    // Calls OnMouse directly, not DispatchMouse, so enabled is not tested here; with no container
    // set the result is false.
    return container != nullptr && container->OnMouse(ox, oy, state);
}

bool GUIController::ForwardKey(int32_t sym, uint16_t unicode, int32_t mod)
{
    return container != nullptr && container->OnKey(sym, unicode, mod);
}
