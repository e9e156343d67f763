#include "gui_container.h"
#include "gui_sdl_handler.h"

// Modality decides who gets events, not what is seen: every visible stacked
// container is drawn, the bottom first.
void DrawGUIStack()
{
    GUISDLHandler& handler = GUISDLHandler::Get();
    for (int32_t i = 0; i < handler.GetUICount(); ++i) {
        GUIContainer* container = handler.GetUI(i);
        if (container->visible) {
            container->Draw(0, 0);
        }
    }
}
