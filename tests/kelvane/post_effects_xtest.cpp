// The post-processing effects on a real GL window and pbuffer under Xvfb:
// what they make of a picture, measured in pixels, and that both GL
// contexts still hold exactly what their caches say.
#include "gl_state_readback.h"
#include "kelvane_exports.h"
#include "kelvane_library.h"
#include "kelvane_window.h"
#include "render_texture.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

const int32_t kWorld = AddName("theWorld");

// At z -1600 the default camera shows one unit as one pixel of the
// 640 x 480 window (1600 / distance pixels a unit).
constexpr int32_t kPixelDepth = -1600000;

// A white line one pixel wide and 200 long through the middle of the
// window: across x = 320 (rows 140..339) when upright, otherwise across
// row 239 (columns 220..419). Half-scale rectangles, moved a quarter unit
// off the pixel edges.
RectWords WhiteLine(bool upright)
{
    RectWords line{kWorld};
    line.green = line.blue = 255;
    line.scale = 50000;
    line.z = kPixelDepth;
    line.width = upright ? 2 : 400;
    line.height = upright ? 400 : 2;
    (upright ? line.x : line.y) = 250;
    return line;
}

class PostEffects : public KelvaneWindow {
protected:
    void SetUp() override
    {
        KelvaneWindow::SetUp();
        RenderTexture* textures = Library()->Textures();
        ASSERT_NE(textures, nullptr) << KelvaneHost::Log();
        // The pbuffer's context keeps the errors of its creation (the cache
        // sends toggled enums that OpenGL refuses); later ones are the
        // effects'.
        textures->BeginRenderToTexture(0, textures->Size(), textures->Size());
        while (glGetError() != GL_NO_ERROR) {
        }
        textures->EndRenderToTexture();
    }

    void TearDown() override
    {
        for (size_t i = 0; i < rects.size(); ++i)
            CallRect(rects[i], -1, words[i]);
        KelvaneWindow::TearDown();
    }

    void Add(const RectWords& rect)
    {
        words.push_back(rect);
        rects.emplace_back();
        CallRect(rects.back(), 0, rect);
    }

    // One frame of the scene, shown in the window over a black clear.
    void ShowScene()
    {
        CallClear(clear, 1);
        for (size_t i = 0; i < rects.size(); ++i)
            CallRect(rects[i], 1, words[i]);
        ASSERT_TRUE(CallShow(show, 1));
    }

    // The red channel of a row of the window.
    std::vector<int> RedRow(int y)
    {
        std::vector<int> reds;
        for (const TestPixel& p : ReadPixelsFromTop(0, y, kWidth, 1))
            reds.push_back(p.r);
        return reds;
    }

    std::vector<int> RedColumn(int x)
    {
        std::vector<int> reds;
        for (const TestPixel& p : ReadPixelsFromTop(x, 0, 1, kHeight))
            reds.push_back(p.r);
        return reds;
    }

    TrackEvent clear, show, post;
    std::vector<RectWords> words;
    std::vector<TrackEvent> rects;
};

// A blurred line: how wide, where, and how much light it keeps. Fractional
// shifts sampled linearly leave ripples on the band, and a step divisor
// leaves gaps, so its width is the span from the first to the last pixel
// at a quarter of the peak or more.
struct Band {
    int width;
    double centre;
    int sum;
};

Band Measure(const std::vector<int>& values)
{
    int peak = 0, sum = 0;
    double moment = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        peak = std::max(peak, values[i]);
        sum += values[i];
        moment += (i + 0.5) * values[i];
    }
    int first = -1, last = -1;
    for (size_t i = 0; i < values.size(); ++i) {
        if (peak > 0 && 4 * values[i] >= peak) {
            last = static_cast<int>(i);
            first = first < 0 ? last : first;
        }
    }
    return Band{first < 0 ? 0 : last - first + 1, sum > 0 ? moment / sum : 0.0, sum};
}

struct BlurCase {
    int32_t width;
    int32_t step;
    bool horizontal;
};

std::ostream& operator<<(std::ostream& out, const BlurCase& c)
{
    return out << "width " << c.width << " step " << c.step
               << (c.horizontal ? " across x" : " across y");
}

class PreciseBlurOfALine : public PostEffects, public ::testing::WithParamInterface<BlurCase> {};

// A line one pixel wide becomes a band as wide as asked, centred on it
// within a pixel, keeping its light within 8%, and spreading along no other
// axis.
TEST_P(PreciseBlurOfALine, BecomesABandAsWideAsAsked)
{
    const BlurCase c = GetParam();
    Add(WhiteLine(c.horizontal));
    ShowScene();
    ASSERT_TRUE(PostBlurPrecise(post.Phase(1), &post.slot, c.horizontal ? c.width : 1,
                                c.horizontal ? 1 : c.width, c.step));
    EXPECT_EQ(post.state.result, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const Band band = Measure(c.horizontal ? RedRow(240) : RedColumn(320));
    EXPECT_NEAR(band.width, c.width, 1);
    EXPECT_NEAR(band.centre, c.horizontal ? 320.5 : 239.5, 1.0);
    EXPECT_NEAR(band.sum, 255, 255 * 0.08);
    // Beyond the line's ends nothing was spread.
    const std::vector<int> past = c.horizontal ? RedRow(130) : RedColumn(210);
    for (size_t i = 0; i < past.size(); ++i)
        ASSERT_EQ(past[i], 0) << "at " << i;
    ExpectOpenGLHoldsTheCache(cache, "PostBlurPrecise");
}

INSTANTIATE_TEST_SUITE_P(Widths, PreciseBlurOfALine,
                         ::testing::Values(BlurCase{2, 1, true}, BlurCase{3, 1, true},
                                           BlurCase{9, 1, true}, BlurCase{9, 1, false},
                                           BlurCase{30, 1, true}, BlurCase{30, 3, false}));

// Fills the window and the whole of both render texture buffers, past the
// window's area too, with one grey.
void FillWindowAndBuffers(RenderTexture& textures, uint32_t grey)
{
    const uint32_t colour = 0xFF000000u | grey << 16 | grey << 8 | grey;
    auto fill = [colour] {
        PushGLState(GLStateId::ClearColor, colour);
        glClear(GL_COLOR_BUFFER_BIT);
        PopGLState(GLStateId::ClearColor);
    };
    fill();
    for (int32_t buffer : {0, 1}) {
        textures.BeginRenderToTexture(buffer, textures.Size(), textures.Size());
        fill();
        textures.EndRenderToTexture();
    }
}

struct BlurWidths {
    int32_t x;
    int32_t y;
    int32_t step;
};

std::ostream& operator<<(std::ostream& out, const BlurWidths& c)
{
    return out << "widths " << c.x << " x " << c.y << " step " << c.step;
}

class PreciseBlurAfterOtherPictures : public PostEffects,
                                      public ::testing::WithParamInterface<BlurWidths> {};

// Whatever the window and the render texture held before, to their edges
// and beyond the window's area, the blurred frame is the same: the passes'
// shifted copies read nothing left from before, and the strips that the
// re-centred picture leaves uncovered show what lies beyond its edges.
TEST_P(PreciseBlurAfterOtherPictures, MakeNoDifference)
{
    const BlurWidths c = GetParam();
    RectWords rect{kWorld};
    rect.z = -10000;
    Add(rect);
    RenderTexture& textures = *Library()->Textures();
    auto blurredAfter = [&](uint32_t grey) {
        FillWindowAndBuffers(textures, grey);
        CallClear(clear, 1);
        CallRect(rects[0], 1, rect);
        PostBlurPrecise(post.Phase(1), &post.slot, c.x, c.y, c.step);
        return ReadPixelsFromTop(0, 0, kWidth, kHeight);
    };
    const std::vector<TestPixel> afterBlack = blurredAfter(0);
    const std::vector<TestPixel> afterWhite = blurredAfter(255);
    int differing = 0;
    for (size_t i = 0; i < afterBlack.size(); ++i) {
        const TestPixel& a = afterBlack[i];
        const TestPixel& b = afterWhite[i];
        if ((a.r != b.r || a.g != b.g || a.b != b.b) && differing++ < 5)
            ADD_FAILURE() << "pixel " << i % kWidth << ", " << i / kWidth << ": " << a.r << " "
                          << a.g << " " << a.b << " after black, " << b.r << " " << b.g << " "
                          << b.b << " after white";
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ExpectOpenGLHoldsTheCache(cache, "PostBlurPrecise");
}

// The showcase's widest blur re-centres its picture up and to the left,
// leaving strips at the right and bottom edges; widths of 5 and 10 leave
// them at the left and top.
INSTANTIATE_TEST_SUITE_P(Widths, PreciseBlurAfterOtherPictures,
                         ::testing::Values(BlurWidths{19, 13, 2}, BlurWidths{5, 10, 1}));

// Only what is brighter than the threshold glows: a white square gets a
// halo, a grey one of 100 under a threshold of 128 none.
TEST_F(PostEffects, GlareMakesOnlyTheBrightObjectGlow)
{
    RectWords white{kWorld};
    white.green = white.blue = 255;
    white.scale = 25000;  // 80 pixels: columns 120..199, rows 200..279
    white.x = -1000;
    white.z = -10000;
    RectWords grey = white;
    grey.red = grey.green = grey.blue = 100;
    grey.x = 1000;  // columns 440..519
    Add(white);
    Add(grey);
    ShowScene();
    ASSERT_TRUE(PostGlare(post.Phase(1), &post.slot, 128, 15, 0));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const std::vector<int> row = RedRow(240);
    EXPECT_EQ(row[160], 255);
    EXPECT_EQ(row[480], 100);
    EXPECT_GT(row[203], 20) << "no glow beside the white square";
    EXPECT_GT(row[116], 20) << "no glow beside the white square";
    EXPECT_EQ(row[230], 0);
    for (int x = 420; x < 440; ++x)
        EXPECT_EQ(row[x], 0) << "glow beside the grey square at " << x;
    for (int x = 520; x < 540; ++x)
        EXPECT_EQ(row[x], 0) << "glow beside the grey square at " << x;
    ExpectOpenGLHoldsTheCache(cache, "PostGlare");
}

TEST_F(PostEffects, InvertColorsGivesTheComplementEverywhereEdgesIncluded)
{
    RectWords rect{kWorld};
    rect.green = 90;
    rect.blue = 200;
    rect.width = 6;  // reaching past the left and right edges
    Add(rect);
    CallClear(clear, 1);
    CallRect(rects[0], 1, rect);
    ASSERT_TRUE(CallShow(show, 1, 1, 10, 20, 30));
    const std::vector<TestPixel> before = ReadPixelsFromTop(0, 0, kWidth, kHeight);
    ASSERT_TRUE(InvertColors(post.Phase(1), &post.slot));
    const std::vector<TestPixel> after = ReadPixelsFromTop(0, 0, kWidth, kHeight);
    int wrong = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        const bool inverted = after[i].r == 255 - before[i].r &&
                              after[i].g == 255 - before[i].g && after[i].b == 255 - before[i].b;
        if (!inverted && wrong++ < 5)
            ADD_FAILURE() << "pixel " << i % kWidth << ", " << i / kWidth << " was "
                          << before[i].r << " " << before[i].g << " " << before[i].b << ", is "
                          << after[i].r << " " << after[i].g << " " << after[i].b;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(after[0].r, 245);  // the clear colour in the corner
    EXPECT_EQ(after[240 * kWidth].g, 255 - 90);  // the rectangle in column 0
    ExpectOpenGLHoldsTheCache(cache, "InvertColors");
}

// Divisors below 1 count as 1: full-resolution renders, added at half
// intensity each, the second shifted by about a pixel.
TEST_F(PostEffects, BlurUglyCountsDivisorsBelowOneAsOne)
{
    RectWords rect{kWorld};
    rect.z = -10000;
    Add(rect);
    auto picture = [&](int32_t divX, int32_t divY) {
        ShowScene();
        PostBlurUgly(post.Phase(1), &post.slot, divX, divY);
        return ReadPixelsFromTop(0, 0, kWidth, kHeight);
    };
    const std::vector<TestPixel> one = picture(1, 1);
    // The window was cleared to black: inside the rectangle the two halves
    // add up to red, outside nothing was added.
    EXPECT_GE(one[240 * kWidth + 320].r, 254);
    EXPECT_EQ(one[240 * kWidth + 100].r, 0);
    for (auto divisors : {std::pair{0, 0}, std::pair{-3, 0}}) {
        const std::vector<TestPixel> other = picture(divisors.first, divisors.second);
        size_t differing = 0;
        for (size_t i = 0; i < one.size(); ++i)
            differing += one[i].r != other[i].r ? 1 : 0;
        EXPECT_EQ(differing, 0u) << divisors.first << ", " << divisors.second;
    }
    // Lower resolutions blur the edge over several pixels.
    const std::vector<TestPixel> coarse = picture(8, 8);
    int between = 0;
    for (int x = 150; x < 170; ++x) {
        const int r = coarse[240 * kWidth + x].r;
        between += r > 10 && r < 245 ? 1 : 0;
    }
    EXPECT_GE(between, 4);
    ExpectOpenGLHoldsTheCache(cache, "PostBlurUgly");
}

// After each effect, and after Show3D into a texture, both contexts hold
// exactly what their caches say, and no GL error was raised.
struct NamedEffect {
    const char* name;
    std::function<bool(TrackEvent&)> call;
};

void PrintTo(const NamedEffect& effect, std::ostream* out)
{
    *out << effect.name;
}

class EveryEffect : public PostEffects, public ::testing::WithParamInterface<NamedEffect> {};

TEST_P(EveryEffect, LeavesBothContextsHoldingTheirCaches)
{
    RectWords rect{kWorld};
    rect.blendSrc = GL_SRC_ALPHA;
    rect.blendDst = GL_ONE_MINUS_SRC_ALPHA;
    rect.alpha = 200;
    Add(rect);
    ShowScene();
    // The quads' colours go to OpenGL directly; the cache's own must be
    // back afterwards.
    SetGLState(GLStateId::Color, 0x80336699u);
    ASSERT_TRUE(GetParam().call(post));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ExpectOpenGLHoldsTheCache(cache, GetParam().name);
    RenderTexture& textures = *Library()->Textures();
    const ViewportEntry viewport =
        textures.PbufferCache().viewport[textures.PbufferCache().viewportTop];
    textures.BeginRenderToTexture(0, viewport.width, viewport.height);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ExpectOpenGLHoldsTheCache(textures.PbufferCache(), std::string(GetParam().name) + ", pbuffer");
    textures.EndRenderToTexture();
}

const int32_t kRender1 = AddName("Render1");

INSTANTIATE_TEST_SUITE_P(
    Effects, EveryEffect,
    ::testing::Values(
        NamedEffect{"PostBlurUgly",
                    [](TrackEvent& e) { return PostBlurUgly(e.Phase(1), &e.slot, 2, 3); }},
        NamedEffect{"PostBlurPrecise",
                    [](TrackEvent& e) { return PostBlurPrecise(e.Phase(1), &e.slot, 12, 7, 2); }},
        NamedEffect{"PostGlare",
                    [](TrackEvent& e) { return PostGlare(e.Phase(1), &e.slot, 40, 9, 3); }},
        NamedEffect{"InvertColors",
                    [](TrackEvent& e) { return InvertColors(e.Phase(1), &e.slot); }},
        NamedEffect{"Show3D",
                    [](TrackEvent& e) {
                        return CallShowIntoTexture(e, 1, kRender1, 300, 200, 1, 5, 6, 7);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
