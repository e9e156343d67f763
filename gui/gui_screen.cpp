/*
 * Ties the toolkit's drawing to one window; the cache is installed first because the painter's
 * clip, the viewport and the projection are all pushed through it.
 */
#include "gui_screen.h"

#include "gui_painter.h"
#include "gui_sdl_handler.h"

#include <GL/glew.h>

namespace {

constexpr int32_t kDefaultFontSize = 16;

}  // namespace

GUIScreen::GUIScreen(int width, int height)
    : cache_(static_cast<uint32_t>(width), static_cast<uint32_t>(height))
{
    InstallGLState(&cache_);
    SetPainter(new GUIPainter());
    // Must follow the painter's construction, which resets the default font size.
    Painter().SetDefaultFontSize(kDefaultFontSize);
    Painter().PushClip(0, width, 0, height);
    PushViewport(0, 0, width, height);
    PushProjection(0, width, height, 0, -1, 1, true);
}

GUIScreen::~GUIScreen()
{
    PopViewport();
    PopProjection();
    GUISDLHandler::Get().RunDeferredDeletions();
    Painter().PopClip();
    SetPainter(nullptr);
    InstallGLState(nullptr);
}

void GUIScreen::Redraw()
{
    glClear(GL_COLOR_BUFFER_BIT);
    DrawGUIStack();
}
