// Text with real FreeType glyphs, seen through the GL calls it makes.

#include "font_cache.h"
#include "gui_font.h"
#include "gui_recorded_fixture.h"

namespace {

using S = GLStateId;

// Holds one size 16 font for each test. It is acquired after the base SetUp, which installs the
// painter, and released before the base TearDown, which removes it. The calls of loading the font
// are cleared, so tests see their own drawing.
class TextCallsTest : public RecordedGUITest {
protected:
    void SetUp() override
    {
        RecordedGUITest::SetUp();
        font = Painter().AcquireFont(String("FreeSerif.ttf"), 16);
        ClearRecordedGLCalls();
    }

    void TearDown() override
    {
        Painter().ReleaseFont(font);
        RecordedGUITest::TearDown();
    }

    // In 16.16 fixed point. The cast keeps a char above 127 from becoming a negative index where
    // char is signed.
    int32_t Advance(char c) const { return font->Atlas().metrics.advance[static_cast<uint8_t>(c)]; }

    FontWorkingDirectory directory;
    GUIFont* font = nullptr;
};

// The calls that make up a glyph's quad. glColor4f is the glyphs' own colour call, whereas
// glColor4d comes from the state cache and so counts as a state call.
bool IsQuadCall(const GLCall& call)
{
    return call.name == "glBegin" || call.name == "glEnd" || call.name == "glNormal3f" ||
           call.name == "glColor4f" || call.name == "glTexCoord2d" || call.name == "glVertex3d";
}

int StateCalls(const GLCallList& calls)
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [](const GLCall& c) { return !IsQuadCall(c); }));
}

// The upload binds the new texture through the cache, which then puts its
// own binding back: OpenGL and the cache agree afterwards.
TEST_F(TextCallsTest, AtlasIsOneTextureUploadedOnce)
{
    // A size other than the fixture's 16. Size 17 needs 16 * 17 = 272, hence the 512 x 512
    // texture; it is named 2 because the fixture's font already has one.
    GUIFont* other = Painter().CreateFont(String("FreeSerif.ttf"), 17);
    const GLCallList expected = {
        {"glEnable", {GL_TEXTURE_2D}},
        {"glGenTextures", {1}},
        {"glBindTexture", {GL_TEXTURE_2D, 2}},
        {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR}},
        {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR}},
        {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP}},
        {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP}},
        {"glTexImage2D", {GL_TEXTURE_2D, 0, 4, 512, 512, 0, GL_BGRA, GL_UNSIGNED_BYTE}},
        {"glBindTexture", {GL_TEXTURE_2D, 0}},
        {"glDisable", {GL_TEXTURE_2D}},
    };
    EXPECT_TRUE(GLCallsAre(TakeRecordedGLCalls(), expected));
    // A font from CreateFont belongs to the caller, unlike an acquired one, which is given back
    // with ReleaseFont. Deleting it must delete its texture.
    delete other;
    EXPECT_TRUE(GLCallsAre(TakeRecordedGLCalls(), {{"glDeleteTextures", {1, 2}}}));
}

TEST_F(TextCallsTest, GlyphIsOneQuadFromItsCell)
{
    const GlyphMetrics& m = font->Atlas().metrics;
    const int c = 'A';
    font->DrawGlyph(10, 20, c, 0xFFFFFFFF, 0.5);
    const GLCallList calls = TakeRecordedGLCalls();
    // 'A' is 65, so column 1 and row 4, and 16 / 256 = 0.0625 and 64 / 256 = 0.25.
    const double u0 = 0.0625;  // cell (16, 64) of a 256 x 256 texture
    const double v0 = 0.25;
    const double u1 = u0 + m.width[c] / 256.0;
    const double v1 = v0 + m.height[c] / 256.0;
    const double x0 = 10 + m.left[c];
    // top counts upwards from the baseline while y grows downwards, so it is subtracted.
    const double y0 = 20 + 10 - m.top[c];  // baseline at 2 * 16 / 3 = 10
    const double x1 = x0 + m.width[c];
    const double y1 = y0 + m.height[c];
    // Multiplying 255 by this float repeats the rounding expected of the drawing code, which a
    // plain 1.0 might miss.
    const float k = 1.0f / 255.0f;
    const GLCallList quad = {
        {"glBegin", {GL_QUADS}},
        {"glNormal3f", {0, 0, 1}},
        {"glColor4f", {255 * k, 255 * k, 255 * k, 255 * k}},
        {"glTexCoord2d", {u0, v1}}, {"glVertex3d", {x0, y1, 0.5}},
        {"glTexCoord2d", {u1, v1}}, {"glVertex3d", {x1, y1, 0.5}},
        {"glTexCoord2d", {u1, v0}}, {"glVertex3d", {x1, y0, 0.5}},
        {"glTexCoord2d", {u0, v0}}, {"glVertex3d", {x0, y0, 0.5}},
        {"glEnd", {}},
    };
    GLCallList drawn;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(drawn), IsQuadCall);
    EXPECT_TRUE(GLCallsAre(drawn, quad));
    // Guards against a glyph without width, for which the comparison above would say little.
    EXPECT_GT(m.width[c], 0);
}

TEST_F(TextCallsTest, BlankIsSkippedButAdvancesThePen)
{
    const GlyphMetrics& m = font->Atlas().metrics;
    // The returned count includes the blank, though just two quads are drawn.
    EXPECT_EQ(font->DrawText(100, 50, String("a b"), 0xFFFFFFFF, true, 0.0), 3);
    const GLCallList calls = TakeRecordedGLCalls();
    EXPECT_EQ(CountCalls(calls, "glBegin"), 2);
    const GLCallList vertices = CallsNamed(calls, "glVertex3d");
    ASSERT_EQ(vertices.size(), 8u);
    // An advance shifted right by 10 goes from 16.16 to 26.6: nine pixels are 589824, then 576 = 9
    // * 64. The pen is summed in 64ths and cut to whole pixels at the end.
    const int32_t pen = (100 * 64 + (Advance('a') >> 10) + (Advance(' ') >> 10)) >> 6;
    // Each quad has four vertices, so index 4 is the left corner that opens the second glyph.
    EXPECT_EQ(vertices[4].args[0], pen + m.left['b']);
}

TEST_F(TextCallsTest, EmptyTextDrawsNothing)
{
    // Red differs from the cached white, so even a needless colour restore would show up here.
    EXPECT_EQ(font->DrawText(0, 0, String(""), 0xFFFF0000, false, 0.0), 0);
    EXPECT_TRUE(TakeRecordedGLCalls().empty());
}

// Texture, binding and blending are set once around a whole text: a long
// text sends no more state than a single character.
TEST_F(TextCallsTest, TextSendsItsStateOncePerText)
{
    font->DrawText(0, 0, String("x"), 0xFFFFFFFF, false, 0.0);
    const GLCallList one = TakeRecordedGLCalls();
    font->DrawText(0, 0, String("xxxxxxxxxxxx"), 0xFFFFFFFF, false, 0.0);
    const GLCallList many = TakeRecordedGLCalls();
    EXPECT_EQ(CountCalls(many, "glBegin"), 12);
    EXPECT_EQ(StateCalls(many), StateCalls(one));
    // Between the first glyph and the last nothing but quads.
    const auto first = std::find_if(many.begin(), many.end(),
                                    [](const GLCall& c) { return c.name == "glBegin"; });
    const auto last = std::find_if(many.rbegin(), many.rend(),
                                   [](const GLCall& c) { return c.name == "glEnd"; });
    // base() of the reverse iterator is one past the last glEnd, so the range runs from the first
    // glBegin through that glEnd.
    EXPECT_TRUE(std::all_of(first, last.base(), IsQuadCall));
}

// With the text's states already in place the glyphs send nothing else.
TEST_F(TextCallsTest, TextInItsOwnStateSendsOnlyQuads)
{
    // With these values in place the text's own changes alter nothing. The calls that the pushes
    // themselves cause are cleared before drawing.
    PushTexture2D(true);
    PushBoundTexture(font->Atlas().texture);
    PushGLState(S::Blend, 1);
    PushGLState(S::BlendSrc, GL_SRC_ALPHA);
    PushGLState(S::BlendDst, GL_ONE_MINUS_SRC_ALPHA);
    ClearRecordedGLCalls();
    font->DrawText(0, 0, String("Hello"), 0xFFFFFFFF, false, 0.0);
    EXPECT_EQ(StateCalls(TakeRecordedGLCalls()), 0);
    // Popped in the reverse order of the pushes, so the cache is back to its earlier state before
    // TearDown.
    PopGLState(S::BlendDst);
    PopGLState(S::BlendSrc);
    PopGLState(S::Blend);
    PopBoundTexture();
    PopTexture2D();
}

// The glyphs set OpenGL's colour directly; the text puts the cache's colour
// back so that a primitive in the cache's colour is not drawn in the
// text's.
TEST_F(TextCallsTest, ColouredTextRestoresTheCachedColour)
{
    font->DrawText(0, 0, String("Hi"), 0xFFFF0000, false, 0.0);
    const GLCallList calls = TakeRecordedGLCalls();
    ASSERT_FALSE(calls.empty());
    const GLCallList colours = CallsNamed(calls, "glColor4d");
    EXPECT_TRUE(GLCallsAre(colours, {ColourCall(0xFFFFFFFF)}));
    // The restore must come last, after the glyphs have changed OpenGL's colour behind the cache.
    EXPECT_EQ(calls.back(), ColourCall(0xFFFFFFFF));

    // White glyphs leave OpenGL at the cached colour, so no restore is sent.
    font->DrawText(0, 0, String("Hi"), 0xFFFFFFFF, false, 0.0);
    EXPECT_EQ(CountCalls(TakeRecordedGLCalls(), "glColor4d"), 0);
    // A text of blanks, unlike an empty one, still makes calls.
    font->DrawText(0, 0, String("   "), 0xFFFF0000, true, 0.0);
    EXPECT_TRUE(TakeRecordedGLCalls().size() > 0);
}

TEST_F(TextCallsTest, WidthSumsWholeAdvances)
{
    const String ab("ab");
    // The arguments after the text are the start and the count; -1 runs to the end. Fractions add
    // up before the cut to pixels: two advances of 7.5 are 480 + 480 = 960, which gives 15 and not
    // 14.
    EXPECT_EQ(font->TextWidth(ab, 0, -1), ((Advance('a') >> 10) + (Advance('b') >> 10)) >> 6);
    EXPECT_EQ(font->TextWidth(ab, 1, 1), (Advance('b') >> 10) >> 6);
    EXPECT_EQ(font->TextWidth(ab, 0, 1), (Advance('a') >> 10) >> 6);
    EXPECT_EQ(font->TextWidth(String(""), 0, -1), 0);
}

}  // namespace
