/*
 * Draws a texture as one screen-aligned quad on top of whatever GL state is current. DrawPicture
 * pushes the states it needs onto the cache's stacks, swaps the modelview matrix for the identity,
 * sends four vertices and unwinds everything in reverse. A GL context and a current state cache
 * must exist, and each push needs its matching pop.
 */
#include "picture_quad.h"

#include "gl_state_cache.h"

#include <GL/glew.h>

#include <algorithm>

namespace {

// Thousandths of the viewport in both directions, y down.
constexpr double kScreenUnits = 1000.0;

uint32_t Channel(int32_t word)
{
    return static_cast<uint32_t>(std::clamp(word, 0, 255));
}

void PushPictureStates(const TextureInfo& picture, const PicturePlacement& placement)
{
    // Bottom is 1000 and top is 0, which turns y downwards: a vertex at y = 250 lands a quarter of
    // the way down.
    PushProjection(0.0, kScreenUnits, kScreenUnits, 0.0, -1.0, 1.0, true);
    PushGLState(GLStateId::DepthTest, 0);
    PushTexture2D(true);
    PushBoundTexture(picture.texture);
    PushGLState(GLStateId::Blend, 1);
    PushGLState(GLStateId::BlendSrc, placement.blendSrc);
    PushGLState(GLStateId::BlendDst, placement.blendDst);
    PushGLState(GLStateId::Color, placement.color);
}

void PopPictureStates()
{
    PopGLState(GLStateId::Color);
    PopGLState(GLStateId::BlendDst);
    PopGLState(GLStateId::BlendSrc);
    PopGLState(GLStateId::Blend);
    PopBoundTexture();
    PopTexture2D();
    PopGLState(GLStateId::DepthTest);
    PopProjection();
}

void SendQuad(const TextureInfo& picture, const PicturePlacement& placement)
{
    // Converted before the additions, so a large left plus width cannot overflow an int32.
    const auto left = static_cast<float>(placement.left);
    const auto top = static_cast<float>(placement.top);
    const float right = left + static_cast<float>(placement.width);
    const float bottom = top + static_cast<float>(placement.height);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(left, top);
    glTexCoord2f(picture.uExtent, 0.0f);
    glVertex2f(right, top);
    glTexCoord2f(picture.uExtent, picture.vExtent);
    glVertex2f(right, bottom);
    glTexCoord2f(0.0f, picture.vExtent);
    glVertex2f(left, bottom);
    glEnd();
}

}  // namespace

uint32_t PictureColor(int32_t red, int32_t green, int32_t blue, int32_t alpha)
{
    // Red 300, green 128, blue -5 and alpha 255 give 0xFFFF8000.
    return Channel(alpha) << 24 | Channel(red) << 16 | Channel(green) << 8 | Channel(blue);
}

void DrawPicture(const TextureInfo& picture, const PicturePlacement& placement)
{
    PushPictureStates(picture, placement);
    PushMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    SendQuad(picture, placement);
    glPopMatrix();
    PopMatrixMode();
    PopPictureStates();
}
