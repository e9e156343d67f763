#pragma once

#include <array>
#include <cstdint>

// Full-area quads of the post-processing effects, in pixels with y growing
// downwards (the screen-space projection). Their colour goes to OpenGL
// directly, behind the GL state cache's back: whoever draws them restores
// the cache's colour when done (RestoreCacheColor), so that the cache and
// OpenGL agree for the next drawing.

struct QuadColor {
    float red;
    float green;
    float blue;
    float alpha;
};

inline constexpr QuadColor kOpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr QuadColor kTransparentBlack{0.0f, 0.0f, 0.0f, 0.0f};

struct Corner {
    float x;
    float y;
};

// A texture coordinate (s, t) and where it is drawn.
struct TexturedCorner {
    float s;
    float t;
    float x;
    float y;
};

using PlainQuad = std::array<Corner, 4>;
using TexturedQuad = std::array<TexturedCorner, 4>;

// PushProjection(left, width, height, 0, 1, -1, orthographic): x to the
// right and y downwards in pixels of the current viewport.
void PushScreenProjection(double left, int32_t width, int32_t height);

// The rectangle (0, 0)-(width, height), from its bottom-left corner round.
PlainQuad WholeArea(int32_t width, int32_t height);

// A picture of extents u, v copied within the render texture, moved by
// (dx, dy): its rows keep their order.
TexturedQuad MovedPicture(float u, float v, int32_t width, int32_t height, float dx, float dy);

// A picture of extents u, v, drawn upside down over the window's area and
// moved by (dx, dy): a picture rendered mirrored into the texture shows
// upright.
TexturedQuad PictureOnWindow(float u, float v, int32_t width, int32_t height, float dx, float dy);

// What a picture moved by (dx, dy) over the width x height area leaves
// uncovered: the strip beside it along x, the whole height tall, and the
// strip above or below it, as wide as the picture's part in the area. A
// strip is empty (zero wide) when the picture is not moved along its axis.
// The edges they share with the picture are computed as PictureOnWindow's,
// so that together they cover each pixel once.
std::array<PlainQuad, 2> BesidePicture(int32_t width, int32_t height, float dx, float dy);

// glBegin(GL_QUADS), one normal (0, 0, 1) and the colour, then the corners
// at z = 0.
void DrawQuad(const QuadColor& color, const PlainQuad& corners);
void DrawQuad(const QuadColor& color, const TexturedQuad& corners);
// The corners alone: the previous quad's normal and colour still hold.
void DrawQuad(const TexturedQuad& corners);

// Brings OpenGL's current colour back to the cache's after quads of colour
// drawn: sends the cache's colour again unless it is drawn already, since a
// call that repeats the colour OpenGL holds is wasted.
void RestoreCacheColor(const QuadColor& drawn);
