// What the stacks other than the value states send to OpenGL.

#include "gl_state_internal.h"

#include <GL/glew.h>

#include <cstdint>

namespace {

// OpenGL's viewport origin is the bottom-left corner; ours is the top-left.
GLint BottomOfViewport(const ViewportEntry& viewport, int32_t screenHeight)
{
    const int64_t bottom = int64_t{screenHeight} - viewport.y - viewport.height;
    return static_cast<GLint>(bottom);
}

void LoadProjectionMatrix(GLStateCache& cache, const ProjectionEntry& p)
{
    glLoadIdentity();
    CountGLCall(cache);
    if (p.orthographic) {
        glOrtho(p.left, p.right, p.bottom, p.top, p.zNear, p.zFar);
    } else {
        glFrustum(p.left, p.right, p.bottom, p.top, p.zNear, p.zFar);
    }
    CountGLCall(cache);
}

}  // namespace

void SendTexture2D(GLStateCache& cache, bool enabled)
{
    if (enabled) {
        glEnable(GL_TEXTURE_2D);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    CountGLCall(cache);
}

void SendBoundTexture(GLStateCache& cache, uint32_t texture)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    CountGLCall(cache);
}

void SendMatrixMode(GLStateCache& cache, uint32_t mode)
{
    glMatrixMode(mode);
    CountGLCall(cache);
}

void SendViewport(GLStateCache& cache, const ViewportEntry& viewport)
{
    glViewport(viewport.x, BottomOfViewport(viewport, ScreenHeightOf(cache)), viewport.width,
               viewport.height);
    CountGLCall(cache);
}

// The projection matrix is loaded with GL_PROJECTION selected, and the
// matrix mode that was selected before is put back.
void SendProjection(GLStateCache& cache, const ProjectionEntry& projection)
{
    PushMatrixModeEntry(cache, GL_PROJECTION);
    LoadProjectionMatrix(cache, projection);
    PopMatrixModeEntry(cache);
}
