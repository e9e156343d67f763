// Kelvane.so in the real player under Xvfb: what the window shows and what
// the log says. The recording test library shares each demo and tells when
// frames are being drawn; the picture is taken from the X display.
#include "description_parts.h"
#include "kelvane_demo.h"
#include "repeat_count.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Red is also the default colour of RectWords, so the tests below leave it unset. The clear colour
// is not black, so a window that was never cleared fails the probes.
const ScreenColor kRed{255, 0, 0};
const ScreenColor kClear{0, 0, 80};

std::string ShowTrack()
{
    return ::ShowTrack(kClear);
}

TEST(KelvanePixels, RectangleTwoByTwoAtTenCoversTheMiddleHalf)
{
    KelvaneDemo demo;
    // The tracks are written in the reverse of the order in which GroupedRectangles calls a frame:
    // show, rectangles, groups, clear.
    demo.Write(ShowTrack() + RectTrack(RectWords{KelvaneDemo::kWorld}) + ClearTrack());
    // At ten units the picture has 160 pixels to a unit, so two units around the centre (320, 240)
    // fill columns 160 to 479 and rows 80 to 399. The probes sit on both sides of each edge.
    ExpectProbes(demo.PlayAndCapture(),
                 {{160, 80, kRed}, {479, 399, kRed}, {320, 240, kRed}, {160, 399, kRed},
                  {159, 240, kClear}, {480, 240, kClear}, {320, 79, kClear}, {320, 400, kClear},
                  {5, 5, kClear}});
    EXPECT_EQ(demo.Log(), "");
}

TEST(KelvanePixels, GroupXWordOfAThousandMovesItRightBy160)
{
    KelvaneDemo demo;
    GroupWords group{demo.Name("moved")};
    // Position words are thousandths of a unit, so this is one unit, or 160 pixels: the columns
    // move from 160-479 to 320-639 and the rows stay.
    group.x = 1000;
    demo.Write(ShowTrack() + RectTrack(RectWords{group.name}) + GroupTrack(group) + ClearTrack());
    ExpectProbes(demo.PlayAndCapture(), {{320, 80, kRed}, {639, 399, kRed}, {319, 240, kClear},
                                         {200, 240, kClear}, {480, 79, kClear}});
    EXPECT_EQ(demo.Log(), "");
}

TEST(KelvanePixels, QuarterTurnQuaternionStandsAWideRectangleUpright)
{
    KelvaneDemo demo;
    RectWords rect{KelvaneDemo::kWorld};
    rect.width = 4;
    // Equal z and w with no x or y are a 90 degree turn about z. The quaternion is not of unit
    // length, so the expected picture also needs it normalised.
    rect.qz = 100000;
    rect.qw = 100000;
    demo.Write(ShowTrack() + RectTrack(rect) + ClearTrack());
    // Four units high now, reaching past the window's edges; two wide.
    ExpectProbes(demo.PlayAndCapture(), {{160, 240, kRed}, {479, 240, kRed}, {320, 2, kRed},
                                         {320, 477, kRed}, {159, 240, kClear}, {480, 240, kClear},
                                         {100, 240, kClear}});
}

TEST(KelvanePixels, NearDistanceOfTenDoublesARectangleAtTwenty)
{
    KelvaneDemo demo;
    RectWords rect{KelvaneDemo::kWorld};
    rect.z = -20000;
    CameraWords camera;
    // Size on screen goes with near distance over depth: 10 / 20 equals the default 5 / 10, so the
    // edges are those of the first test. With a near distance of 5 the rectangle would be half as
    // wide.
    camera.nearDistance = 10;
    demo.Write(ShowTrack() + RectTrack(rect) + CameraTrack(camera) + ClearTrack());
    ExpectProbes(demo.PlayAndCapture(), {{160, 80, kRed}, {479, 399, kRed}, {159, 240, kClear},
                                         {480, 240, kClear}, {320, 79, kClear}, {320, 400, kClear}});
    EXPECT_EQ(demo.Log(), "");
}

TEST(KelvanePixels, HalfAlphaWhiteOverBlackReadsHalfGrey)
{
    KelvaneDemo demo;
    RectWords rect{KelvaneDemo::kWorld};
    rect.green = 255;
    rect.blue = 255;
    rect.alpha = 128;
    rect.blendSrc = GL_SRC_ALPHA;
    rect.blendDst = GL_ONE_MINUS_SRC_ALPHA;
    // The ShowTrack above takes no argument and hides the global one; the ScreenColor argument
    // brings the global one back through argument-dependent lookup.
    demo.Write(ShowTrack(ScreenColor{0, 0, 0}) + RectTrack(rect) + ClearTrack());
    const ScreenPicture picture = demo.PlayAndCapture();
    ASSERT_FALSE(picture.Empty());
    const ScreenColor centre = picture.At(320, 240);
    // White at alpha 128 over black gives 255 * 128 / 255 = 128 in each channel; the tolerance of
    // 2 leaves room for rounding.
    EXPECT_NEAR(centre.r, 128, 2);
    EXPECT_NEAR(centre.g, 128, 2);
    EXPECT_NEAR(centre.b, 128, 2);
    EXPECT_EQ(picture.At(100, 240), (ScreenColor{0, 0, 0}));
}

class NearHidesFar : public ::testing::TestWithParam<bool> {};

// Only a depth test gives the same picture in both orders: if the later rectangle simply painted
// over the earlier one, the middle would turn green in one of them.
TEST_P(NearHidesFar, WhateverTheTrackOrder)
{
    KelvaneDemo demo;
    RectWords nearRect{KelvaneDemo::kWorld};
    RectWords farRect{KelvaneDemo::kWorld};
    // At twenty units there are 80 pixels to a unit, so six units cover columns 80 to 559. That
    // leaves green showing at column 100, left of the near rectangle's edge at 160.
    farRect.width = 6;
    farRect.height = 6;
    farRect.z = -20000;
    farRect.red = 0;
    farRect.green = 255;
    const bool nearFirst = GetParam();
    demo.Write(ShowTrack() + (nearFirst ? RectTrack(nearRect) + RectTrack(farRect)
                                        : RectTrack(farRect) + RectTrack(nearRect)) +
               ClearTrack());
    ExpectProbes(demo.PlayAndCapture(),
                 {{320, 240, kRed}, {161, 81, kRed}, {100, 240, ScreenColor{0, 255, 0}}});
}

INSTANTIATE_TEST_SUITE_P(Orders, NearHidesFar, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "NearFirst" : "FarFirst"; });

struct UnusableTextureCase {
    const char* name;
    const char* texture;
    std::vector<std::string> environment;
    std::string log;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const UnusableTextureCase& c, std::ostream* out)
{
    *out << c.name;
}

class Show3DIntoAnUnusableTexture : public ::testing::TestWithParam<UnusableTextureCase> {};

// The Show3D into the texture draws nothing and says why once; the lower
// track's Show3D still draws the window in every frame, and the demo plays
// on with nothing more in the log.
TEST_P(Show3DIntoAnUnusableTexture, LeavesTheWindowsShow3DDrawing)
{
    const UnusableTextureCase& c = GetParam();
    KelvaneDemo demo;
    demo.SetEnvironment(c.environment);
    const int32_t texture = demo.Name(c.texture);
    demo.Write(ShowTrack() + ShowIntoTextureTrack(texture) +
               RectTrack(RectWords{KelvaneDemo::kWorld}) + ClearTrack());
    ExpectProbes(demo.PlayAndCapture(300), {{320, 240, kRed}, {5, 5, kClear}});
    // The whole log is compared, so a message repeated in a second frame would fail as well.
    EXPECT_EQ(demo.Log(), c.log);
}

// The first case has a text that names no render texture. The second caps Mesa at OpenGL 2.1,
// where framebuffer objects are not yet core, and also takes the extension away, so neither route
// to them is left.
INSTANTIATE_TEST_SUITE_P(
    Cases, Show3DIntoAnUnusableTexture,
    ::testing::Values(
        UnusableTextureCase{"NameOtherThanRender1OrRender2",
                            "Render3",
                            {},
                            "Show3D: there is no texture Render3; the render textures are "
                            "Render1 and Render2\n"},
        UnusableTextureCase{"NoFramebufferObjects",
                            "Render1",
                            {"MESA_GL_VERSION_OVERRIDE=2.1",
                             "MESA_EXTENSION_OVERRIDE=-GL_ARB_framebuffer_object"},
                            "Kelvane: no render texture (OpenGL has no framebuffer objects), so "
                            "Show3D into Render1 or Render2 and the post-processing effects draw "
                            "nothing\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KelvaneGroups, EndingAOutOfThreeStillDrawsTheOtherTwo)
{
    KelvaneDemo demo;
    const int32_t names[3] = {demo.Name("A"), demo.Name("B"), demo.Name("C")};
    const ScreenColor colors[3] = {{255, 0, 0}, {0, 255, 0}, {255, 255, 0}};
    std::string rects, groups;
    for (int i = 0; i < 3; ++i) {
        GroupWords group{names[i]};
        // Offsets of -1500, 0 and 1500 are 240 pixels each way, which puts the centres at columns
        // 80, 320 and 560. At half scale each rectangle is 160 pixels wide, so they do not
        // overlap.
        group.x = (i - 1) * 1500;
        groups += GroupTrack(group, 0, i == 0 ? 300 : 100000);
        RectWords rect{names[i]};
        rect.scale = 50000;
        rect.red = colors[i].r;
        rect.green = colors[i].g;
        rect.blue = colors[i].b;
        rects += RectTrack(rect);
    }
    demo.Write(ShowTrack() + rects + groups + ClearTrack());
    // A's track ends at 300, before the picture asked for at 600, so its place shows the clear
    // colour while B and C keep theirs.
    ExpectProbes(demo.PlayAndCapture(600),
                 {{80, 240, kClear}, {320, 240, colors[1]}, {560, 240, colors[2]}});
    // The rectangle of A (track 2, after the recorder's and Show3D's) asks
    // for its group every frame once A has ended: the log has the
    // registry's line once, and their count.
    EXPECT_TRUE(RepeatsInLog(demo.Log(), "ShowFlatRect could not find the 3D group named A",
                             "Rectangle3D", 2, 0))
        << demo.Log();
}

TEST(KelvaneGroups, MissingParentLogsItsExactMessage)
{
    KelvaneDemo demo;
    GroupWords orphan{demo.Name("orphan")};
    // The name is in the text table but no track makes a group of it, so it is the search for the
    // group that fails.
    orphan.parent = demo.Name("ghost");
    demo.Write(ShowTrack() + GroupTrack(orphan) + ClearTrack(), 300);
    const PlayerRun run = demo.Play();
    EXPECT_EQ(run.exitCode, 0);
    // Its false result ends each frame's calls, the last frame's too, which
    // the player reports at the end.
    std::string log = demo.Log();
    const std::string last = "Something went horribly wrong.  Stopped at step '9'.\n";
    // This has to be an ASSERT: with a shorter log the unsigned subtraction below would wrap round
    // and substr would throw.
    ASSERT_GE(log.size(), last.size());
    EXPECT_EQ(log.substr(log.size() - last.size()), last);
    log.resize(log.size() - last.size());
    EXPECT_TRUE(RepeatsInLog(log, "Make3DGroup: the Parent group ghost doesn't exist!",
                             "Make3DGroup", 2, 0))
        << log;
}

TEST(KelvaneGroups, SelfParentLogsTheExceptionThrownAcrossTheBoundary)
{
    KelvaneDemo demo;
    GroupWords self{demo.Name("self")};
    self.parent = self.name;
    // The long running time gives the last check its force: a demo that played on would record
    // many frames, not at most one.
    demo.Write(ShowTrack() + GroupTrack(self) + ClearTrack(), 5000);
    const PlayerRun run = demo.Play();
    // An exception that nobody caught would abort the process with a signal, so 0 shows that it
    // was caught on the way.
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(demo.Log(), "Trying to make recursive hierarchy in GroupNode3D::AddChild!\n");
    // The demo ended at once, and Kelvane was quit.
    EXPECT_EQ(demo.Fixture().Record().back(), "recorder Morvex_Quit");
    EXPECT_LE(Matching(demo.Fixture().Record(), "Effect0 phase=1").size(), 1u);
}

TEST(KelvaneLibrary, DemoWithoutOpenGLIsRefusedWithWhatToSet)
{
    KelvaneDemo demo;
    demo.Write(ClearTrack(), 300, false);
    const PlayerRun run = demo.Play();
    // A refused library makes the player exit with 1, whereas the missing parent above still ends
    // with 0.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(demo.Log(), "Kelvane draws with OpenGL, but this demo does not use it: set "
                          "UseOpenGL=\"true\" in the Settings of its description.\n"
                          "Something went horribly wrong.  Stopped at step '5'.\n");
}

// Everything still active when the running time is over gets no end call;
// Morvex_Quit frees it (the sanitizer build's leak check sees the rest).
TEST(KelvaneLibrary, EventsActiveAtTheEndLeaveNothingBehind)
{
    KelvaneDemo demo;
    // Rectangle under inner under outer, with axes on at each level, so that a whole chain of
    // parents and children is still alive when Morvex_Quit runs.
    GroupWords outer{demo.Name("outer")}, inner{demo.Name("inner")};
    outer.axes = 1;
    inner.parent = outer.name;
    inner.axes = 1;
    RectWords rect{inner.name};
    rect.axes = 1;
    demo.Write(ShowTrack() + RectTrack(rect) + GroupTrack(inner) + GroupTrack(outer) +
                   ClearTrack(),
               400);
    const PlayerRun run = demo.Play();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(demo.Log(), "");
    EXPECT_EQ(demo.Fixture().Record().back(), "recorder Morvex_Quit");
}

}  // namespace

namespace {

// Each channel is compared by itself and the limit is included: {40, 200, 190} with a tolerance of
// 40 takes red 0 to 80, green 160 to 240 and blue 150 to 230.
bool Near(const ScreenColor& a, const ScreenColor& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Stops at the first matching pixel, so one pixel is enough. A picture with no rows or columns
// gives false.
bool Shows(const ScreenPicture& picture, const ScreenColor& color, int tolerance)
{
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (Near(picture.At(x, y), color, tolerance))
                return true;
    return false;
}

}  // namespace

// The bundled demo, from its last five seconds: its sun shines in the
// middle, its planets turn around it, and it ends by itself with an empty log.
TEST(KelvaneDemoDirectory, PlaysToItsEndShowingItsGroups)
{
    DemoFixture demo;
    demo.LinkFile(KELVANE_MODULE, "Kelvane.so");
    demo.UseBundledDescription("kelvane/kelvane.xml");
    demo.WriteDisplayConfig("[video]\nwidth = 400\nheight = 300\n[audio]\nenabled = no\n");
    auto player = demo.Start({"15000"});
    // The player runs in its own process meanwhile. The wait must leave time for its start-up and
    // still end well inside the five seconds, as the window is gone once the demo is over.
    std::this_thread::sleep_for(std::chrono::milliseconds(1800));
    const ScreenPicture picture = CaptureScreen(400, 300, demo.Dir().File("screen.rgb"));
    // Waiting comes before the checks on the picture, so a failed capture still leaves the player
    // finished and its exit code reported.
    const PlayerRun run = player->Wait(std::chrono::seconds(60));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(demo.Log(), "");
    ASSERT_FALSE(picture.Empty());
    const ScreenColor centre = picture.At(200, 150);
    // Blue is left unchecked, so anything from yellow to white passes as the sun.
    EXPECT_GT(centre.r, 200) << centre;
    EXPECT_GT(centre.g, 180) << centre;
    EXPECT_GT(DistinctColours(picture), 20u);
    const ScreenColor planets[3] = {{40, 200, 190}, {220, 60, 170}, {240, 190, 40}};
    int shown = 0;
    for (const ScreenColor& planet : planets)
        shown += Shows(picture, planet, 40) ? 1 : 0;
    // The planets move and the moment of capture is not exact, so one may be hidden or blended
    // away; finding one of the three is enough.
    EXPECT_GE(shown, 1);
}
