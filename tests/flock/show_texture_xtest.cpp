// ShowTexture in the real player under Xvfb: Kelvane draws a red rectangle
// into "Render1" over a green background and into the window over a blue
// one, and Flock.so shows Render1 as a picture in the picture, in the
// lower-right quarter of the window.
#include "demo_fixture.h"
#include "description_parts.h"
#include "played_demo.h"
#include "screen_capture.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct PictureCase {
    const char* name;
    std::vector<int32_t> tintAlphaBlend;  // red, green, blue, alpha, source, destination
    std::vector<Probe> probes;
};

std::ostream& operator<<(std::ostream& out, const PictureCase& c)
{
    return out << c.name;
}

// Texts: 0 unused, 1 "theWorld", 2 "Render1". Tracks, called from the last:
// Clear3D, the rectangle (2 x 1 units at z -10, 0.75 up), Show3D into
// Render1 over 320 x 240 with a green clear, Show3D into the window with a
// blue clear, then ShowTexture of Render1 over x 500-1000 and y 500-1000
// (thousandths of the window).
void WritePictureInPicture(DemoFixture& demo, const std::vector<int32_t>& tintAlphaBlend)
{
    std::string inset = Consts({2, 500, 500, 500, 500});
    for (int32_t word : tintAlphaBlend)
        inset += Const(word);
    demo.LinkFile(KELVANE_MODULE, "Kelvane.so");
    demo.LinkFile(FLOCK_MODULE, "Flock.so");
    demo.AddLibrary("recorder");
    demo.WriteDisplayConfig("[video]\nwidth = 640\nheight = 480\n[audio]\nenabled = no\n");
    const std::string libraries =
        "<Library FileName=\"Kelvane.so\">" + FunctionDeclaration("Clear3D", 0) +
        FunctionDeclaration("Show3D", 8) + FunctionDeclaration("Rectangle3D", 18) +
        "</Library><Library FileName=\"Flock.so\">" + FunctionDeclaration("ShowTexture", 11) +
        "</Library>" + kRecorderLibrary;
    auto kelvane = [](const char* function, const std::string& params) {
        return Track(Event("Kelvane.so", function, 0, 100000, params));
    };
    const std::string rectangle =
        Consts({4, 2, 255, 0, 0, 0, 750, -10000, 0, 0, 0, 0, 255, GL_ONE, GL_ZERO, 50000, 1, 0});
    const std::string tracks =
        Track(Event("recorder.so", "Effect0", 0, 100000)) +
        Track(Event("Flock.so", "ShowTexture", 0, 100000, inset)) +
        kelvane("Show3D", Consts({0, 0, 0, 0, 1, 0, 0, 255})) +
        kelvane("Show3D", Consts({1, 2, 320, 240, 1, 0, 255, 0})) +
        kelvane("Rectangle3D", rectangle) + kelvane("Clear3D", "") +
        "<Texts><Text>unused</Text><Text>theWorld</Text><Text>Render1</Text></Texts>";
    demo.WriteDescription(libraries, Settings(100000, true, "none.ogg",
                                              "AspectRatioX=\"4\" AspectRatioY=\"3\""),
                          tracks);
}

bool Near(const ScreenColor& a, const ScreenColor& b)
{
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

class PictureInPicture : public ::testing::TestWithParam<PictureCase> {};

// In the window, outside the inset, the window's own picture: the
// rectangle over rows 40-199 and columns 160-479, blue around it. In the
// inset (x 320-639, y 240-479) Render1's picture at half size, upright:
// the rectangle over rows 260-339 and columns 400-559.
TEST_P(PictureInPicture, ShowsRender1InTheLowerRightQuarter)
{
    DemoFixture demo;
    WritePictureInPicture(demo, GetParam().tintAlphaBlend);
    auto player = demo.Start();
    const ScreenPicture picture = CaptureAfterRecordedFrames(demo, kWidth, kHeight);
    EXPECT_EQ(EndWithEscape(demo, *player).exitCode, 0) << demo.Log();
    const ScreenColor red{255, 0, 0}, blue{0, 0, 255};
    ExpectProbes(picture, {{320, 120, red}, {170, 50, red}, {100, 100, blue}, {600, 100, blue},
                           {100, 400, blue}, {300, 300, blue}});
    for (const Probe& probe : GetParam().probes)
        EXPECT_TRUE(Near(picture.At(probe.x, probe.y), probe.color))
            << "at " << probe.x << ", " << probe.y << ": " << picture.At(probe.x, probe.y)
            << ", not " << probe.color;
    EXPECT_EQ(demo.Log(), "");
}

// Inset probes: (480, 300) and (410, 265) on the rectangle, (480, 250) above
// it, (480, 400) below it (where it would be if the picture were upside
// down), (330, 300) left of it.
INSTANTIATE_TEST_SUITE_P(
    Words, PictureInPicture,
    ::testing::Values(
        // Opaque: the picture replaces the window, its green background too.
        PictureCase{"Opaque",
                    {255, 255, 255, 255, GL_ONE, GL_ZERO},
                    {{480, 300, {255, 0, 0}}, {410, 265, {255, 0, 0}}, {480, 250, {0, 255, 0}},
                     {480, 400, {0, 255, 0}}, {330, 300, {0, 255, 0}}}},
        // Blended by alpha and tinted: the rectangle's red halved by the
        // tint; where nothing was drawn, Render1 is see-through.
        PictureCase{"TintedSeeThrough",
                    {128, 255, 255, 255, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
                    {{480, 300, {128, 0, 0}}, {410, 265, {128, 0, 0}}, {480, 250, {0, 0, 255}},
                     {480, 400, {0, 0, 255}}, {330, 300, {0, 0, 255}}}},
        // Half alpha: half the rectangle over half the window's blue.
        PictureCase{"HalfAlpha",
                    {255, 255, 255, 128, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
                    {{480, 300, {128, 0, 127}}, {480, 250, {0, 0, 255}}}}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

}  // namespace
