/*
 * Computes the corners of screen-sized quads and sends them to OpenGL in immediate mode. The
 * corner functions are plain arithmetic in pixels, so their quads land correctly only while
 * PushScreenProjection's projection is in force; popping it is left to the caller. Drawing sets
 * the colour directly, and RestoreCacheColor closes the sequence.
 */
#include "screen_quads.h"

#include "gl_state_cache.h"

#include <GL/glew.h>

#include <algorithm>

void PushScreenProjection(double left, int32_t width, int32_t height)
{
    PushProjection(left, width, height, 0.0, 1.0, -1.0, true);
}

PlainQuad WholeArea(int32_t width, int32_t height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    return {{{0.0f, h}, {w, h}, {w, 0.0f}, {0.0f, 0.0f}}};
}

TexturedQuad MovedPicture(float u, float v, int32_t width, int32_t height, float dx, float dy)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // With y downwards, y = height is the target's lowest row, and t = 0 is drawn there, so an
    // unmoved picture lands row on row. The corners start at the top left and wind the opposite
    // way from PictureOnWindow's.
    return {{{0.0f, v, dx, dy}, {u, v, w + dx, dy}, {u, 0.0f, w + dx, h + dy},
             {0.0f, 0.0f, dx, h + dy}}};
}

TexturedQuad PictureOnWindow(float u, float v, int32_t width, int32_t height, float dx, float dy)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    return {{{0.0f, v, dx, h + dy}, {u, v, w + dx, h + dy}, {u, 0.0f, w + dx, dy},
             {0.0f, 0.0f, dx, dy}}};
}

namespace {

// The rectangle from (left, top) to (right, bottom), from its bottom-left
// corner round, as WholeArea.
PlainQuad Rectangle(float left, float top, float right, float bottom)
{
    return {{{left, bottom}, {right, bottom}, {right, top}, {left, top}}};
}

}  // namespace

std::array<PlainQuad, 2> BesidePicture(int32_t width, int32_t height, float dx, float dy)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // At width 640, dx = -2 leaves columns 638 to 640 bare, and dx = 3 leaves 0 to 3.
    const PlainQuad besideX =
        dx < 0.0f ? Rectangle(w + dx, 0.0f, w, h) : Rectangle(0.0f, 0.0f, dx, h);
    // Clipping to the picture's own columns keeps the second strip out of the corner that the
    // first, full-height strip already covers.
    const float left = std::max(dx, 0.0f);
    const float right = std::min(w + dx, w);
    const PlainQuad besideY =
        dy < 0.0f ? Rectangle(left, h + dy, right, h) : Rectangle(left, 0.0f, right, dy);
    return {besideX, besideY};
}

namespace {

// Leaves glBegin open: only per-vertex calls may follow until the caller's glEnd.
void BeginQuad(const QuadColor& color)
{
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glColor4f(color.red, color.green, color.blue, color.alpha);
}

void SendCorners(const TexturedQuad& corners)
{
    for (const TexturedCorner& corner : corners) {
        glTexCoord2f(corner.s, corner.t);
        glVertex3f(corner.x, corner.y, 0.0f);
    }
}

}  // namespace

void DrawQuad(const QuadColor& color, const PlainQuad& corners)
{
    BeginQuad(color);
    for (const Corner& corner : corners) {
        glVertex3f(corner.x, corner.y, 0.0f);
    }
    glEnd();
}

void DrawQuad(const QuadColor& color, const TexturedQuad& corners)
{
    BeginQuad(color);
    SendCorners(corners);
    glEnd();
}

void DrawQuad(const TexturedQuad& corners)
{
    glBegin(GL_QUADS);
    SendCorners(corners);
    glEnd();
}

namespace {

// A channel of the cache's packed colour as OpenGL holds it once the cache
// has sent it with glColor4d: the double value stored in single precision.
float CacheChannel(uint32_t packed, int shift)
{
    // Dividing by 255 makes a full byte exactly 1.0, so opaque white compares equal.
    return static_cast<float>(static_cast<double>((packed >> shift) & 0xFFu) / 255.0);
}

}  // namespace

// The colour passed must be the last one sent, or a needed resend could be skipped.
void RestoreCacheColor(const QuadColor& drawn)
{
    const uint32_t packed = GetGLState(GLStateId::Color);
    // Exact comparison is enough, since a mismatch only costs one more send.
    if (drawn.red == CacheChannel(packed, 16) && drawn.green == CacheChannel(packed, 8) &&
        drawn.blue == CacheChannel(packed, 0) && drawn.alpha == CacheChannel(packed, 24)) {
        return;
    }
    ResendGLState(GLStateId::Color);
}
