// Text with real FreeType glyphs on real Mesa OpenGL: the atlas texture,
// one glyph's cell against FreeType's own rendering, and a string read back
// from the window.

#include "basic_exception.h"
#include "gallery_scene.h"
#include "gl_test_window.h"
#include "gui_font.h"
#include "gui_painter.h"
#include "gui_test_support.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <vector>

namespace {

// Draws text through the painter into a real GL window and compares the pixels and texels with
// what FreeType produces directly. The window and its context are opened once for the suite, while
// each test gets a new GUIScreen and a cleared back buffer. ReferenceFace supplies the expected
// bitmaps and advances. ReadRed fetches the frame with its rows turned the right way up, and
// LitPixels reduces a region of it to a bounding box that the tests check against the reference.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// FreeType used directly, as a reference for what the atlas should hold.
class ReferenceFace {
public:
    // Passing 0 as the width makes FreeType use the height for both, so size is the pixel size in
    // each direction.
    explicit ReferenceFace(int size)
    {
        FT_Init_FreeType(&library_);
        FT_New_Face(library_, SystemFontFile().c_str(), 0, &face_);
        FT_Set_Pixel_Sizes(face_, 0, size);
    }
    // The face goes first: FT_Done_FreeType also destroys the library's remaining faces, so the
    // other order would leave face_ dangling.
    ~ReferenceFace()
    {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    // The slot belongs to the face and the next Render or Advance overwrites it, so a caller must
    // finish with one character before asking for another.
    FT_GlyphSlot Render(char c)
    {
        // Without the cast a char above 127 could be negative and turn into a huge character code.
        FT_Load_Char(face_, static_cast<unsigned char>(c), FT_LOAD_RENDER);
        return face_->glyph;
    }
    // Advance in 26.6 pixels.
    long Advance(char c) { return Render(c)->advance.x; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

class TextWindowTest : public ::testing::Test {
protected:
    // All tests share this context, so GL state that one test leaves behind reaches the next.
    static void SetUpTestSuite() { ASSERT_EQ(OpenTestGLWindow(kWidth, kHeight), ""); }
    static void TearDownTestSuite() { CloseTestGLWindow(); }

    void SetUp() override
    {
        screen = std::make_unique<GUIScreen>(kWidth, kHeight);
        // Pixels left by an earlier test would otherwise count as lit in LitPixels.
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The screen is destroyed here while the GL context still exists; the window closes only after
    // the last test.
    void TearDown() override { screen.reset(); }

    FontWorkingDirectory directory;
    std::unique_ptr<GUIScreen> screen;
};

GLint BoundTexture()
{
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

TEST_F(TextWindowTest, AtlasIsTheSmallestPowerOfTwoOfSixteenCells)
{
    // glGetError hands back one recorded error per call, so loop until none is left; otherwise an
    // older error would be blamed on the first font.
    while (glGetError() != GL_NO_ERROR) {
    }
    // The side is 16 cells of size pixels, rounded up to a power of two: 9 gives 144, so 256; 16
    // gives exactly 256; 17 gives 272, so 512; 33 gives 528, so 1024.
    const std::pair<int, int> cases[] = {{9, 256}, {14, 256}, {16, 256}, {17, 512}, {32, 512},
                                         {33, 1024}};
    for (const auto& [size, side] : cases) {
        GUIFont* font = Painter().CreateFont(String("FreeSerif.ttf"), size);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "creating size " << size;
        // OpenGL's binding is the cache's again after the upload.
        EXPECT_EQ(BoundTexture(), 0);
        glBindTexture(GL_TEXTURE_2D, font->Atlas().texture);
        GLint width = 0;
        GLint height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        // The raw bind above bypassed the painter, so the binding goes back to 0, which the check
        // in the next pass expects.
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(width, side) << "size " << size;
        EXPECT_EQ(height, side) << "size " << size;
        delete font;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// 'A' at size 16 lives in the cell whose top-left texel is (16, 64), its
// coverage exactly FreeType's, white.
TEST_F(TextWindowTest, GlyphCellHoldsFreeTypesBitmap)
{
    GUIFont* font = Painter().CreateFont(String("FreeSerif.ttf"), 16);
    // Size 16 has a 256 by 256 atlas, at four bytes a texel.
    std::vector<uint8_t> texels(256 * 256 * 4);
    glBindTexture(GL_TEXTURE_2D, font->Atlas().texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    ReferenceFace reference(16);
    const FT_Bitmap& bitmap = reference.Render('A')->bitmap;
    ASSERT_GT(bitmap.rows, 0u);
    int covered = 0;
    for (unsigned r = 0; r < bitmap.rows; ++r) {
        for (unsigned j = 0; j < bitmap.width; ++j) {
            // 'A' is code 65, which is 4 * 16 + 1: row 4, column 1 of the cells, hence y 64 and x
            // 16. Its first texel starts at byte (64 * 256 + 16) * 4 = 65600.
            const uint8_t* texel = &texels[((64 + r) * 256 + 16 + j) * 4];
            // Rows of the bitmap are pitch bytes apart, which need not equal its width.
            const uint8_t expected = bitmap.buffer[r * bitmap.pitch + j];
            ASSERT_EQ(texel[3], expected) << "row " << r << " column " << j;
            // A byte is at most 255, so the sum reaches 765 only if all three colour bytes are
            // full.
            EXPECT_EQ(texel[0] + texel[1] + texel[2], 3 * 255);
            covered += expected > 0 ? 1 : 0;
        }
    }
    // Guards against a comparison that passes because both sides are blank.
    EXPECT_GT(covered, 20);
    EXPECT_EQ(font->Atlas().metrics.width['A'], static_cast<int>(bitmap.width));
    delete font;
}

// Starts inside out so that the first pixel sets all four edges. Right and bottom are inclusive;
// with nothing lit they stay at -1.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int lit = 0;
};

// Red channel of the back buffer, rows from the top.
std::vector<uint8_t> ReadRed()
{
    std::vector<uint8_t> red(kWidth * kHeight);
    // One byte per pixel makes a row 320 bytes, a multiple of GL's default pack alignment of 4, so
    // the rows arrive without padding.
    glReadPixels(0, 0, kWidth, kHeight, GL_RED, GL_UNSIGNED_BYTE, red.data());
    std::vector<uint8_t> fromTop(red.size());
    for (int y = 0; y < kHeight; ++y) {
        // GL delivers the bottom row first, so row 0 from the top is row 239 of what was read.
        std::copy_n(&red[(kHeight - 1 - y) * kWidth], kWidth, &fromTop[y * kWidth]);
    }
    return fromTop;
}

// x1 and y1 are exclusive, unlike the edges of the returned box. The rectangle must lie within the
// window, as the index is not checked.
Box LitPixels(int x0, int y0, int x1, int y1)
{
    const std::vector<uint8_t> red = ReadRed();
    Box box;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Faint antialiased edge pixels do not count, one reason the box comparisons allow a
            // pixel of difference.
            if (red[y * kWidth + x] > 64) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                ++box.lit;
            }
        }
    }
    return box;
}

// The pixels of a drawn string stay inside the union of its glyph boxes as
// FreeType places them, and fill it out to within a pixel.
TEST_F(TextWindowTest, StringIsDrawnInsideItsGlyphBoxes)
{
    const int size = 32;
    const int x = 20;
    const int y = 40;
    const char* text = "Hxg";
    GUIFont* font = Painter().AcquireFont(String("FreeSerif.ttf"), size);
    font->DrawText(x, y, String(text), 0xFFFFFFFF, false, 0.0);
    ReferenceFace reference(size);
    Box expected;
    // The pen is kept in 26.6 units, 64 to a pixel, so fractions of an advance carry over to the
    // next glyph.
    long pen = x * 64;
    for (const char* c = text; *c != '\0'; ++c) {
        FT_GlyphSlot slot = reference.Render(*c);
        const int left = static_cast<int>(pen >> 6) + slot->bitmap_left;
        // The baseline lies two thirds of the size below y, in integer arithmetic: 40 + 64 / 3 =
        // 61. bitmap_top is the height of the glyph's top row above it.
        const int top = y + 2 * size / 3 - slot->bitmap_top;
        expected.left = std::min(expected.left, left);
        expected.right = std::max(expected.right, left + static_cast<int>(slot->bitmap.width) - 1);
        expected.top = std::min(expected.top, top);
        expected.bottom = std::max(expected.bottom, top + static_cast<int>(slot->bitmap.rows) - 1);
        pen += slot->advance.x;
    }
    const Box drawn = LitPixels(0, 0, kWidth, kHeight);
    EXPECT_GT(drawn.lit, 100);
    EXPECT_NEAR(drawn.left, expected.left, 1);
    EXPECT_NEAR(drawn.right, expected.right, 1);
    EXPECT_NEAR(drawn.top, expected.top, 1);
    EXPECT_NEAR(drawn.bottom, expected.bottom, 1);
    Painter().ReleaseFont(font);
}

TEST_F(TextWindowTest, PenAdvancesByFreeTypesMetrics)
{
    const int size = 24;
    GUIFont* font = Painter().AcquireFont(String("FreeSerif.ttf"), size);
    ReferenceFace reference(size);
    const String sentence("Select your screens gamma:");
    long sum = 0;
    for (int32_t i = 0; i < sentence.Length(); ++i) {
        // Summed in 26.6 units and shifted once at the end; shifting each advance would drop a
        // fraction per character.
        sum += reference.Advance(sentence.At(i));
    }
    EXPECT_EQ(font->TextWidth(sentence, 0, -1), sum >> 6);
    // The second of two bars starts one advance after the first.
    font->DrawText(100, 100, String("II"), 0xFFFFFFFF, false, 0.0);
    const long advance = reference.Advance('I') >> 6;
    // Ends just before the second bar's pen position, so only the first bar is measured. With an
    // advance of 8 the last column read would be 106.
    const Box first = LitPixels(90, 90, 100 + static_cast<int>(advance) - 1, 140);
    const Box both = LitPixels(90, 90, 200, 140);
    const Box second = LitPixels(first.right + 2, 90, 200, 140);
    EXPECT_NEAR(second.left - first.left, advance, 1);
    EXPECT_EQ(both.right, second.right);
    Painter().ReleaseFont(font);
}

// After coloured text a primitive in the cache's colour is drawn in that
// colour, not the text's.
TEST_F(TextWindowTest, PrimitiveAfterColouredTextHasItsOwnColour)
{
    GUIFont* font = Painter().AcquireFont(String("FreeSerif.ttf"), 16);
    font->DrawText(10, 10, String("red"), 0xFFFF0000, false, 0.0);
    Painter().FillRect(100, 100, 20, 20, 0xFFFFFFFF);
    // The middle of the square. Had the text's red stayed current, green and blue would read 0.
    const TestPixel pixel = ReadPixelFromTop(110, 110);
    EXPECT_EQ(pixel.r, 255);
    EXPECT_EQ(pixel.g, 255);
    EXPECT_EQ(pixel.b, 255);
    Painter().ReleaseFont(font);
}

}  // namespace
