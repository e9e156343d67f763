#pragma once

// Turning a font file into the pixels and metrics of a glyph atlas: the
// 256 character codes 0 to 255 rendered by FreeType into a grid of 16 by 16
// cells of one square image. Nothing here touches OpenGL, so the font
// loader can be exercised (and fuzzed) without a GL context.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>
#include <memory>

constexpr int32_t kGlyphCount = 256;
constexpr int32_t kGlyphGridColumns = 16;
// Pixel sizes outside this range are refused: a size of 0 or less draws
// nothing sensible, and above 256 the atlas would pass 4096 x 4096 texels.
constexpr int32_t kMinFontPixelSize = 1;
constexpr int32_t kMaxFontPixelSize = 256;

// Per character: the advance in 16.16 fixed-point pixels, the offsets of its
// bitmap from the pen (left) and from the baseline up to its top row (top),
// and the size of its bitmap box. All 0 for a character FreeType could not
// render.
struct GlyphMetrics {
    int32_t advance[kGlyphCount];
    int32_t left[kGlyphCount];
    int32_t top[kGlyphCount];
    int32_t width[kGlyphCount];
    int32_t height[kGlyphCount];
};

// A square image of side x side texels, each 4 bytes B, G, R, A: white with
// the glyph's coverage as alpha, (0, 0, 0, 0) where no glyph is.
struct AtlasImage {
    int32_t side = 0;
    std::unique_ptr<uint8_t[]> texels;
};

// The smallest power of two that is at least 16 x size (1 for tiny sizes).
int32_t AtlasSide(int32_t size);

// Writes a rendered glyph bitmap with its top-left texel at (cellX, cellY).
// 8-bit grey bitmaps are copied and 1-bit ones expanded; other pixel modes
// leave the image untouched. Reads stay within the bitmap's own rows and
// width, and what falls outside the image is cut.
void CopyGlyphBitmap(const FT_Bitmap& bitmap, int32_t cellX, int32_t cellY, AtlasImage& image);

// Opens the font file name, sets the pixel size and renders every character
// into metrics and a freshly allocated image. Throws BasicException with the
// font loader's messages: an unknown format, any other opening error, a
// refused size, or an image that cannot be allocated.
void RasteriseFontAtlas(FT_Library library, const char* name, int32_t size,
                        GlyphMetrics& metrics, AtlasImage& image);
