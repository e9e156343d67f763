// Pulse.so: one effect, PulseQuad, which clears the picture and draws a
// square of one colour in its middle. The description gives the square's
// size a beat curve, so that it pulses with a beat resource.
#include "gl_state_cache.h"
#include "morvex.h"

#include <GL/gl.h>

// The entry points and the effects are all this library exports.
#define PULSE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

uint32_t OpaqueColour(int32_t red, int32_t green, int32_t blue)
{
    auto channel = [](int32_t v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return 0xFF000000u | channel(red) << 16 | channel(green) << 8 | channel(blue);
}

void DrawSquare(double halfSide)
{
    glBegin(GL_QUADS);
    glVertex2d(-halfSide, -halfSide);
    glVertex2d(halfSide, -halfSide);
    glVertex2d(halfSide, halfSide);
    glVertex2d(-halfSide, halfSide);
    glEnd();
}

}  // namespace

// The player's GL state cache describes the window's OpenGL context; adopted
// here, every state this library sets goes through it, so the player and the
// other libraries always know what OpenGL holds.
PULSE_EXPORT bool Morvex_Init(SDL_Surface**, SDL_Surface**, HostServices* services)
{
    if (!services->glState) {
        services->log("Pulse.so draws with OpenGL: give the description UseOpenGL=\"true\"\n");
        return false;
    }
    SetGLStatePointer(services->glState);
    return true;
}

PULSE_EXPORT bool Morvex_BeginNewFrame(int32_t)
{
    return true;
}

PULSE_EXPORT bool Morvex_Quit()
{
    SetGLStatePointer(nullptr);
    return true;
}

// PulseQuad(size, red, green, blue): the square's half side in thousandths of
// the picture's half height, and its colour, each channel 0 to 255, on black.
PULSE_EXPORT bool PulseQuad(EventState*, void**, int32_t size, int32_t red, int32_t green,
                            int32_t blue)
{
    SetGLState(GLStateId::ClearColor, OpaqueColour(0, 0, 0));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double aspect = viewport[3] > 0 ? double(viewport[2]) / viewport[3] : 1.0;
    // Pushed and popped: the next effect finds the states as they were.
    PushProjection(-aspect, aspect, -1.0, 1.0, -1.0, 1.0, true);
    PushGLState(GLStateId::Color, OpaqueColour(red, green, blue));
    glPushMatrix();
    glLoadIdentity();
    DrawSquare(size / 1000.0);
    glPopMatrix();
    PopGLState(GLStateId::Color);
    PopProjection();
    return true;
}
