/*
 * Copies a rendered FreeType glyph into an RGBA atlas image, turning one-bit or grey pixels into
 * alpha over white. The copy first rejects bitmaps it cannot read, then walks the rows from the
 * top, converts each pixel to coverage and writes it at the cell position. Pixels outside the
 * atlas are dropped one by one, so a glyph over the edge is cut, not refused.
 */
#include "glyph_raster.h"

#include <cstdlib>

namespace {

// The first byte of bitmap row r counted from the top; a negative pitch
// means the rows are stored bottom-up.
const uint8_t* RowStart(const FT_Bitmap& bitmap, int32_t row, int32_t rows)
{
    const int32_t pitch = bitmap.pitch;
    // With 4 rows and a pitch of -8, the top row is stored row 3 and starts at byte 24.
    const int32_t stored = pitch >= 0 ? row : rows - 1 - row;
    return bitmap.buffer + static_cast<std::ptrdiff_t>(stored) * std::abs(pitch);
}

uint8_t MonoCoverage(const uint8_t* row, int32_t column)
{
    // The leftmost pixel is the highest bit: column 10 is read from byte 1, shifted right by 5.
    return ((row[column >> 3] >> (7 - (column & 7))) & 1u) != 0 ? 255 : 0;
}

uint8_t GreyCoverage(const uint8_t* row, int32_t column, int32_t levels)
{
    const uint32_t value = row[column];
    if (levels == 256 || levels <= 1) {
        return static_cast<uint8_t>(value);
    }
    // Stretches the top level to 255: with 5 levels, value 2 becomes 2 * 255 / 4 = 127. Values
    // above the top level are capped.
    const uint32_t scaled = value * 255u / static_cast<uint32_t>(levels - 1);
    return static_cast<uint8_t>(scaled > 255u ? 255u : scaled);
}

void PutTexel(AtlasImage& image, int32_t x, int32_t y, uint8_t coverage)
{
    uint8_t* texel = image.texels.get() + (static_cast<std::size_t>(y) * image.side + x) * 4;
    texel[0] = 255;
    texel[1] = 255;
    texel[2] = 255;
    texel[3] = coverage;
}

}  // namespace

void CopyGlyphBitmap(const FT_Bitmap& bitmap, int32_t cellX, int32_t cellY, AtlasImage& image)
{
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    const bool grey = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    if ((!mono && !grey) || bitmap.buffer == nullptr || !image.texels) {
        return;
    }
    // Sizes too big for int32_t become 0, so nothing is copied.
    const auto rows = static_cast<int32_t>(bitmap.rows > 0x7FFFFFFFu ? 0 : bitmap.rows);
    const auto width = static_cast<int32_t>(bitmap.width > 0x7FFFFFFFu ? 0 : bitmap.width);
    // Mono rows round up to whole bytes: 10 pixels need 2.
    const int64_t rowBytes = mono ? (static_cast<int64_t>(width) + 7) / 8 : width;
    if (rowBytes > std::abs(static_cast<int64_t>(bitmap.pitch))) {
        return;  // a row would be read past its stored bytes
    }
    for (int32_t r = 0; r < rows; ++r) {
        const int64_t y = static_cast<int64_t>(cellY) + r;
        if (y < 0 || y >= image.side) {
            continue;
        }
        const uint8_t* row = RowStart(bitmap, r, rows);
        for (int32_t j = 0; j < width; ++j) {
            const int64_t x = static_cast<int64_t>(cellX) + j;
            if (x < 0 || x >= image.side) {
                continue;
            }
            const uint8_t coverage = mono ? MonoCoverage(row, j) : GreyCoverage(row, j, bitmap.num_grays);
            PutTexel(image, static_cast<int32_t>(x), static_cast<int32_t>(y), coverage);
        }
    }
}
