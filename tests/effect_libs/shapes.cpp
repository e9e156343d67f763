// A small OpenGL effect library for the bundled demo and the end-to-end
// tests: it adopts the player's GL state cache, as every effect library
// must, and draws through it.
#include "effect_export.h"
#include "gl_state_cache.h"

#include <GL/gl.h>

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

uint32_t PackRgb(int32_t r, int32_t g, int32_t b)
{
    auto channel = [](int32_t v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return kOpaque | channel(r) << 16 | channel(g) << 8 | channel(b);
}

void DrawUnitQuad()
{
    glBegin(GL_QUADS);
    glVertex2d(-1.0, -1.0);
    glVertex2d(1.0, -1.0);
    glVertex2d(1.0, 1.0);
    glVertex2d(-1.0, 1.0);
    glEnd();
}

}  // namespace

EFFECT_EXPORT bool Morvex_Init(SDL_Surface**, SDL_Surface**, HostServices* services)
{
    SetGLStatePointer(services->glState);
    return services->glState != nullptr;
}

EFFECT_EXPORT bool Morvex_BeginNewFrame(int32_t)
{
    return true;
}

EFFECT_EXPORT bool Morvex_Quit()
{
    SetGLStatePointer(nullptr);
    return true;
}

// Clears the picture to the colour (r, g, b), each 0 to 255.
EFFECT_EXPORT bool ClearScreen(EventState*, void**, int32_t r, int32_t g, int32_t b)
{
    SetGLState(GLStateId::ClearColor, PackRgb(r, g, b));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

// Draws a square of colour (r, g, b) turned by angle (thousandths of a
// degree) whose half side is size thousandths of the picture's half height.
EFFECT_EXPORT bool SpinQuad(EventState*, void**, int32_t angle, int32_t size, int32_t r,
                            int32_t g, int32_t b)
{
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double aspect = viewport[3] > 0 ? double(viewport[2]) / viewport[3] : 1.0;
    PushProjection(-aspect, aspect, -1.0, 1.0, -1.0, 1.0, true);
    PushGLState(GLStateId::Color, PackRgb(r, g, b));
    glPushMatrix();
    glLoadIdentity();
    glRotated(angle / 1000.0, 0.0, 0.0, 1.0);
    glScaled(size / 1000.0, size / 1000.0, 1.0);
    DrawUnitQuad();
    glPopMatrix();
    PopGLState(GLStateId::Color);
    PopProjection();
    return true;
}
