// Rasterising a font into the atlas image: the atlas size, the bounded
// copy of glyph bitmaps, and the loader's refusals, with real FreeType.

#include "basic_exception.h"
#include "bdf_fixture.h"
#include "freetype_library.h"
#include "glyph_raster.h"
#include "gui_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A font size paired with the atlas side expected for it.
struct SideCase {
    int32_t size;
    int32_t side;
};

TEST(AtlasSideTest, SmallestPowerOfTwoOfSixteenTimesTheSize)
{
    // A size of 9 needs 16 * 9 = 144, which rounds up to 256, while 16 needs exactly 256 and stays
    // there. The pairs 16/17 and 32/33 sit on either side of a doubling, and size 0 gives 1, the
    // smallest power of two.
    const SideCase cases[] = {{0, 1}, {1, 16}, {2, 32}, {9, 256},  {14, 256},  {16, 256},
                              {17, 512}, {32, 512}, {33, 1024}, {256, 4096}};
    for (const SideCase& c : cases) {
        EXPECT_EQ(AtlasSide(c.size), c.side) << "size " << c.size;
    }
}

AtlasImage BlankImage(int32_t side)
{
    AtlasImage image;
    image.side = side;
    // The trailing parentheses zero the array, so an untouched texel has black colour bytes and
    // Written tells it from a copied one. The cast widens the product before the multiplications.
    image.texels.reset(new uint8_t[static_cast<size_t>(side) * side * 4]());
    return image;
}

// Texels are four bytes each, row by row from the top, with alpha in the fourth. Neither this nor
// Written checks bounds, so x and y must lie in 0..side - 1.
int Alpha(const AtlasImage& image, int x, int y)
{
    return image.texels[(static_cast<size_t>(y) * image.side + x) * 4 + 3];
}

// Looks at the three colour bytes and ignores alpha: a copied pixel is white even where its
// coverage is 0, so it still counts as written.
bool Written(const AtlasImage& image, int x, int y)
{
    const uint8_t* t = &image.texels[(static_cast<size_t>(y) * image.side + x) * 4];
    return t[0] == 255 && t[1] == 255 && t[2] == 255;
}

int WrittenCount(const AtlasImage& image)
{
    int n = 0;
    for (int y = 0; y < image.side; ++y) {
        for (int x = 0; x < image.side; ++x) {
            n += Written(image, x, y) ? 1 : 0;
        }
    }
    return n;
}

// The result points into bytes without owning them, so the vector must outlive its use. The buffer
// is the lowest address even for a negative pitch.
FT_Bitmap Bitmap(unsigned char mode, unsigned rows, unsigned width, int pitch,
                 std::vector<uint8_t>& bytes)
{
    FT_Bitmap bitmap{};
    bitmap.pixel_mode = mode;
    bitmap.rows = rows;
    bitmap.width = width;
    bitmap.pitch = pitch;
    bitmap.num_grays = 256;
    bitmap.buffer = bytes.data();
    return bitmap;
}

TEST(GlyphCopyTest, GreyBitmapIsCopiedAsAlphaOverWhite)
{
    // The fourth byte of each row is padding. The count of 6 below shows that the copy steps by
    // pitch but writes by width.
    std::vector<uint8_t> bytes = {10, 20, 30, 0, 40, 50, 60, 0};  // pitch 4, width 3
    AtlasImage image = BlankImage(16);
    CopyGlyphBitmap(Bitmap(FT_PIXEL_MODE_GRAY, 2, 3, 4, bytes), 5, 6, image);
    EXPECT_EQ(Alpha(image, 5, 6), 10);
    EXPECT_EQ(Alpha(image, 7, 6), 30);
    EXPECT_EQ(Alpha(image, 5, 7), 40);
    EXPECT_EQ(Alpha(image, 7, 7), 60);
    EXPECT_EQ(WrittenCount(image), 6);
}

TEST(GlyphCopyTest, BottomUpPitchStillStartsWithTheTopRow)
{
    std::vector<uint8_t> bytes = {1, 2};  // stored bottom row first
    AtlasImage image = BlankImage(16);
    // With pitch -1 the top row is the last one in memory, so the value 2 must land at y 0.
    CopyGlyphBitmap(Bitmap(FT_PIXEL_MODE_GRAY, 2, 1, -1, bytes), 0, 0, image);
    EXPECT_EQ(Alpha(image, 0, 0), 2);
    EXPECT_EQ(Alpha(image, 0, 1), 1);
}

TEST(GlyphCopyTest, OneBitBitmapIsExpandedWithinItsWidth)
{
    // 10 pixels wide: 1011000001 and 0100000010, two bytes a row.
    std::vector<uint8_t> bytes = {0xB0, 0x40, 0x40, 0x80};
    AtlasImage image = BlankImage(16);
    // Ten pixels take two bytes, which leaves six padding bits at the end of each row; the count
    // of 20 shows that they are not expanded.
    CopyGlyphBitmap(Bitmap(FT_PIXEL_MODE_MONO, 2, 10, 2, bytes), 0, 0, image);
    const char* rows[] = {"1011000001", "0100000010"};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(Alpha(image, x, y), rows[y][x] == '1' ? 255 : 0) << x << "," << y;
            // A 0 bit is written too, as white with alpha 0.
            EXPECT_TRUE(Written(image, x, y));
        }
    }
    EXPECT_EQ(WrittenCount(image), 20);
}

// The last cell of a 16 x 16 atlas of size 1 lies at the image's corner:
// what would fall outside is cut.
TEST(GlyphCopyTest, PixelsOutsideTheImageAreCut)
{
    std::vector<uint8_t> bytes(8 * 8, 200);
    AtlasImage image = BlankImage(16);
    // From (13, 12) an 8 x 8 block would reach (20, 19). Columns 13 to 15 and rows 12 to 15
    // remain, hence 3 * 4 texels.
    CopyGlyphBitmap(Bitmap(FT_PIXEL_MODE_GRAY, 8, 8, 8, bytes), 13, 12, image);
    EXPECT_EQ(WrittenCount(image), 3 * 4);
    EXPECT_EQ(Alpha(image, 15, 15), 200);
}

TEST(GlyphCopyTest, RowsShorterThanTheirWidthAndOtherModesAreLeftOut)
{
    std::vector<uint8_t> bytes(64, 255);
    AtlasImage image = BlankImage(16);
    // Eight grey pixels need eight bytes but the pitch is 4; below, 17 one-bit pixels need three
    // bytes but the pitch is 2. Such a bitmap is dropped whole rather than cut.
    CopyGlyphBitmap(Bitmap(FT_PIXEL_MODE_GRAY, 2, 8, 4, bytes), 0, 0, image);
    CopyGlyphBitmap(Bitmap(FT_PIXEL_MODE_MONO, 2, 17, 2, bytes), 0, 0, image);
    // The LCD and BGRA bitmaps have a pitch wide enough for their rows, so it is the pixel mode
    // that keeps them out.
    CopyGlyphBitmap(Bitmap(FT_PIXEL_MODE_LCD, 2, 3, 3, bytes), 0, 0, image);
    CopyGlyphBitmap(Bitmap(FT_PIXEL_MODE_BGRA, 2, 2, 8, bytes), 0, 0, image);
    EXPECT_EQ(WrittenCount(image), 0);
}

// The directory member is built before SetUp and destroyed after TearDown, so relative font names
// resolve in the scratch directory for the whole test. Each test pairs one acquire of the FreeType
// library with one release.
class FontRasterTest : public ::testing::Test {
protected:
    void SetUp() override { library = AcquireFreeTypeLibrary(); }
    void TearDown() override { ReleaseFreeTypeLibrary(); }

    FT_Library library = nullptr;
    FontWorkingDirectory directory;
    GlyphMetrics metrics{};
    AtlasImage image;
};

// Size 16 leaves no spare room: 16 x 16 = 256 = the side. The 40 x 40 block
// of the last character must stay inside (AddressSanitizer watches).
TEST_F(FontRasterTest, OversizedGlyphInTheLastCellStaysInsideTheTexture)
{
    directory.Scratch().Write("probe.bdf", ProbeBdfFont());
    RasteriseFontAtlas(library, "probe.bdf", 16, metrics, image);
    ASSERT_EQ(image.side, 256);
    // The metrics keep the full 40 x 40 size although the cell at (240, 240) has room for 16 x 16
    // of it.
    EXPECT_EQ(metrics.width[255], 40);
    EXPECT_EQ(metrics.height[255], 40);
    EXPECT_EQ(Alpha(image, 240, 240), 255);
    EXPECT_EQ(Alpha(image, 255, 255), 255);
}

TEST_F(FontRasterTest, OneBitGlyphArrivesExpandedInItsCell)
{
    directory.Scratch().Write("probe.bdf", ProbeBdfFont());
    RasteriseFontAtlas(library, "probe.bdf", 16, metrics, image);
    // Character 65 is in column 1 and row 4 of the 16 x 16 grid, so its cell starts at (16, 64).
    const int cellX = 16 * (65 % 16);
    const int cellY = 16 * (65 / 16);
    const char* rows[] = {"111111111", "101010100"};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 9; ++x) {
            EXPECT_EQ(Alpha(image, cellX + x, cellY + y), rows[y][x] == '1' ? 255 : 0);
        }
    }
    EXPECT_EQ(metrics.width[65], 9);
    EXPECT_EQ(metrics.height[65], 2);
    // Advances are 16.16 fixed point: nine pixels are 9 << 16.
    EXPECT_EQ(metrics.advance[65], 9 << 16);
}

// One call that must be refused, with the whole message, including its line end.
struct RefusalCase {
    const char* file;
    int32_t size;
    const char* message;
};

TEST_F(FontRasterTest, RefusalsCarryTheirExactMessages)
{
    // This file exists but holds no font, so it reaches the format refusal and not the one for a
    // file that cannot be opened.
    directory.Scratch().Write("notes.ttf", "this is not a font\n");
    const RefusalCase cases[] = {
        {"FreeSerif.ttf", 0, "Couldn't set size 0 for font FreeSerif.ttf!\n"},
        {"FreeSerif.ttf", -3, "Couldn't set size -3 for font FreeSerif.ttf!\n"},
        {"FreeSerif.ttf", 257, "Couldn't set size 257 for font FreeSerif.ttf!\n"},
        {"missing.ttf", 16, "Error 1 during opening of font missing.ttf!\n"},
        {"notes.ttf", 16, "Font notes.ttf is in an unsupported font format!\n"},
    };
    for (const RefusalCase& c : cases) {
        try {
            RasteriseFontAtlas(library, c.file, c.size, metrics, image);
            // Reached when nothing was thrown; without it an accepted case would pass silently.
            ADD_FAILURE() << c.file << " at " << c.size << " was accepted";
        } catch (const BasicException& e) {
            EXPECT_STREQ(e.Message(), c.message);
        }
    }
}

TEST_F(FontRasterTest, LargestSizeIsAccepted)
{
    // 16 * 256 = 4096 is already a power of two. Together with the refusal of 257 this fixes the
    // upper limit.
    RasteriseFontAtlas(library, "FreeSerif.ttf", 256, metrics, image);
    EXPECT_EQ(image.side, 4096);
    EXPECT_GT(metrics.advance['W'], 0);
}

}  // namespace
