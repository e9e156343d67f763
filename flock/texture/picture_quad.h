#pragma once

// Drawing another library's render texture on the screen: the picture of a
// 'TXTR' resource as one quad, through the GL state cache that is current.

#include "morvex_texture.h"

#include <cstdint>

// Where and how the picture goes. Positions and sizes are thousandths of
// the current viewport, from its top-left corner, y growing downwards.
struct PicturePlacement {
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
    uint32_t color;  // 0xAARRGGBB: the tint and the alpha that the texels are multiplied by
    uint32_t blendSrc;
    uint32_t blendDst;
};

// 0xAARRGGBB from channel words, each clamped to 0..255.
uint32_t PictureColor(int32_t red, int32_t green, int32_t blue, int32_t alpha);

// Draws the lower-left uExtent x vExtent part of the texture (where the
// last picture lies) over the placement, its row t = 0 at the top: a
// picture rendered mirrored shows upright. Every state it needs goes
// through the cache and is put back; the modelview matrix, which the cache
// does not hold, is saved and restored.
void DrawPicture(const TextureInfo& picture, const PicturePlacement& placement);
