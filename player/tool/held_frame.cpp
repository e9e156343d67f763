#include "held_frame.h"

#include "gl_state_cache.h"
#include "overlay_gl_states.h"

#include <GL/glew.h>

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

}  // namespace

HeldFrame::HeldFrame(int32_t width, int32_t height) : width_(width), height_(height) {}

HeldFrame::~HeldFrame()
{
    if (texture_ != 0)
        glDeleteTextures(1, &texture_);
}

void HeldFrame::Take()
{
    const bool made = texture_ != 0;
    if (!made)
        glGenTextures(1, &texture_);
    PushBoundTexture(texture_);
    if (!made) {
        // One texel per pixel, read back as it was written.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width_, height_);
    PopBoundTexture();
}

// Drawn with the overlay's states (window pixels from the top-left corner,
// nothing of the demo's lighting, tests or shaders), but replacing what is
// there: the picture's own alpha must not blend it with the last frame.
void HeldFrame::Draw() const
{
    if (texture_ == 0)
        return;
    const OverlayDrawingStates states(width_, height_);
    PushGLState(GLStateId::Blend, 0);
    PushGLState(GLStateId::Color, kOpaqueWhite);
    PushTexture2D(true);
    PushBoundTexture(texture_);
    const auto w = static_cast<GLfloat>(width_);
    const auto h = static_cast<GLfloat>(height_);
    // The texture's first row is the window's bottom row.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1), glVertex2f(0, 0);
    glTexCoord2f(1, 1), glVertex2f(w, 0);
    glTexCoord2f(1, 0), glVertex2f(w, h);
    glTexCoord2f(0, 0), glVertex2f(0, h);
    glEnd();
    PopBoundTexture();
    PopTexture2D();
    PopGLState(GLStateId::Color);
    PopGLState(GLStateId::Blend);
}
