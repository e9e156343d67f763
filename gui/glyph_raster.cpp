/*
 * Renders the characters of a font file through FreeType into one square image and a table of
 * metrics. RasteriseFontAtlas keeps a fixed order: open the face, set its size, allocate a cleared
 * image, zero the metrics, then render code by code. The first three steps throw BasicException on
 * failure, while a character that fails is passed over. Two small owner classes free the FreeType
 * objects on return and on a throw alike.
 */
#include "glyph_raster.h"

#include "basic_exception.h"

#include FT_GLYPH_H

#include <cstring>
#include <limits>
#include <new>

namespace {

// Closes the face on every way out of the loader.
class FaceHandle {
public:
    FaceHandle() = default;
    FaceHandle(const FaceHandle&) = delete;
    FaceHandle& operator=(const FaceHandle&) = delete;
    ~FaceHandle()
    {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
    }

    FT_Face face = nullptr;
};

// Owns the copy made by FT_Get_Glyph, which the caller has to free; without it each rendered
// character would leak a glyph.
class GlyphHandle {
public:
    GlyphHandle() = default;
    GlyphHandle(const GlyphHandle&) = delete;
    GlyphHandle& operator=(const GlyphHandle&) = delete;
    ~GlyphHandle()
    {
        if (glyph != nullptr) {
            FT_Done_Glyph(glyph);
        }
    }

    FT_Glyph glyph = nullptr;
};

// A malformed font may report values that do not fit the metrics' 32 bits.
int32_t ClampToInt32(long value)
{
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

void OpenFace(FT_Library library, const char* name, FaceHandle& handle)
{
    const FT_Error error = FT_New_Face(library, name, 0, &handle.face);
    if (error == 0) {
        return;
    }
    // No face was opened, so the destructor must find nothing to close.
    handle.face = nullptr;
    if (error == FT_Err_Unknown_File_Format) {
        throw BasicException("Font %s is in an unsupported font format!\n", name);
    }
    throw BasicException("Error %d during opening of font %s!\n", error, name);
}

void SetPixelSize(FT_Face face, const char* name, int32_t size)
{
    // The range test runs first, so the cast to unsigned never sees a negative size.
    if (size < kMinFontPixelSize || size > kMaxFontPixelSize ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) {
        throw BasicException("Couldn't set size %d for font %s!\n", size, name);
    }
}

void AllocateImage(const char* name, int32_t size, AtlasImage& image)
{
    image.side = AtlasSide(size);
    const std::size_t bytes = static_cast<std::size_t>(image.side) * image.side * 4;
    // The nothrow form returns null on failure, which can then be reported as a BasicException
    // naming the font.
    image.texels.reset(new (std::nothrow) uint8_t[bytes]);
    if (!image.texels) {
        throw BasicException("Not enough memory to load font %s!\n", name);
    }
    std::memset(image.texels.get(), 0, bytes);
}

// One character into its metrics and its cell; a character FreeType cannot
// load or render keeps zero metrics and an empty cell.
void RasteriseGlyph(FT_Face face, int32_t code, int32_t size, GlyphMetrics& metrics,
                    AtlasImage& image)
{
    GlyphHandle handle;
    // The format test is what makes the cast to FT_BitmapGlyph below valid.
    if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER) != 0 ||
        FT_Get_Glyph(face->glyph, &handle.glyph) != 0 ||
        handle.glyph->format != FT_GLYPH_FORMAT_BITMAP) {
        return;
    }
    const auto bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(handle.glyph);
    FT_BBox box;
    FT_Glyph_Get_CBox(handle.glyph, FT_GLYPH_BBOX_PIXELS, &box);
    metrics.advance[code] = ClampToInt32(handle.glyph->advance.x);
    metrics.left[code] = bitmapGlyph->left;
    metrics.top[code] = bitmapGlyph->top;
    metrics.width[code] = ClampToInt32(box.xMax - box.xMin);
    metrics.height[code] = ClampToInt32(box.yMax - box.yMin);
    // A blank such as the space has no rows to copy but keeps the advance stored above.
    if (metrics.height[code] > 0) {
        // Codes fill the grid row by row: at size 16, code 65 is column 1 of row 4, so its cell
        // starts at (16, 64).
        const int32_t cellX = size * (code % kGlyphGridColumns);
        const int32_t cellY = size * (code / kGlyphGridColumns);
        CopyGlyphBitmap(bitmapGlyph->bitmap, cellX, cellY, image);
    }
}

}  // namespace

int32_t AtlasSide(int32_t size)
{
    // Size 14 wants 224 and gets 256. The 64-bit product cannot overflow, and the cap at 2^30
    // keeps the doubling within int32_t.
    const int64_t wanted = 16 * static_cast<int64_t>(size);
    int32_t side = 1;
    while (side < wanted && side < (1 << 30)) {
        side *= 2;
    }
    return side;
}

void RasteriseFontAtlas(FT_Library library, const char* name, int32_t size,
                        GlyphMetrics& metrics, AtlasImage& image)
{
    FaceHandle handle;
    OpenFace(library, name, handle);
    SetPixelSize(handle.face, name, size);
    AllocateImage(name, size, image);
    std::memset(&metrics, 0, sizeof metrics);
    for (int32_t code = 0; code < kGlyphCount; ++code) {
        RasteriseGlyph(handle.face, code, size, metrics, image);
    }
}
