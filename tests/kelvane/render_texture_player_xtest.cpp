// Kelvane's render texture in the real player under Xvfb, read by a second
// effect library through the registry: sharing works across libraries.
#include "demo_fixture.h"
#include "description_parts.h"
#include "played_demo.h"
#include "repeat_count.h"
#include "screen_capture.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Texts: 0 unused, 1 "theWorld", 2 the texture name DrawTexture asks for.
// Tracks, called from the last: Clear3D, a red rectangle in the upper half
// of the view, Show3D into "Render1" over 320 x 240 with a green clear,
// then the second library's DrawTexture over the whole window.
void WriteSharingDemo(DemoFixture& demo, const std::string& asked)
{
    demo.LinkFile(KELVANE_MODULE, "Kelvane.so");
    demo.AddLibrary("texture_reader");
    demo.AddLibrary("recorder");
    demo.WriteDisplayConfig("[video]\nwidth = 640\nheight = 480\n[audio]\nenabled = no\n");
    const std::string libraries =
        "<Library FileName=\"Kelvane.so\">" + FunctionDeclaration("Clear3D", 0) +
        FunctionDeclaration("Show3D", 8) + FunctionDeclaration("Rectangle3D", 18) +
        "</Library><Library FileName=\"texture_reader.so\">" +
        FunctionDeclaration("DrawTexture", 1) + "</Library>" + kRecorderLibrary;
    auto kelvane = [](const char* function, const std::string& params) {
        return Track(Event("Kelvane.so", function, 0, 100000, params));
    };
    // 2 x 1 units at z -10, 0.75 up: rows 20..99 and columns 80..239 of the
    // 320 x 240 picture, rows 40..199 and columns 160..479 of the window.
    const std::string rectangle =
        Consts({4, 2, 255, 0, 0, 0, 750, -10000, 0, 0, 0, 0, 255, GL_ONE, GL_ZERO, 50000, 1, 0});
    const std::string tracks =
        Track(Event("recorder.so", "Effect0", 0, 100000)) +
        Track(Event("texture_reader.so", "DrawTexture", 0, 100000, Consts({2}))) +
        kelvane("Show3D", Consts({1, 3, 320, 240, 1, 0, 255, 0})) +
        kelvane("Rectangle3D", rectangle) + kelvane("Clear3D", "") +
        "<Texts><Text>unused</Text><Text>theWorld</Text><Text>" + asked +
        "</Text><Text>Render1</Text></Texts>";
    demo.WriteDescription(libraries, Settings(100000, true, "none.ogg",
                                              "AspectRatioX=\"4\" AspectRatioY=\"3\""),
                          tracks);
}

// Plays until the recorder has seen a few frames, takes the picture and
// ends the demo with Esc.
ScreenPicture PlayAndCapture(DemoFixture& demo)
{
    auto player = demo.Start();
    const ScreenPicture picture = CaptureAfterRecordedFrames(demo, kWidth, kHeight);
    const PlayerRun run = EndWithEscape(demo, *player);
    EXPECT_FALSE(picture.Empty()) << "no frame was drawn; log: " << demo.Log();
    EXPECT_EQ(run.exitCode, 0) << demo.Log();
    return picture;
}

TEST(KelvaneRenderTextureShared, ASecondLibraryDrawsRender1)
{
    DemoFixture demo;
    WriteSharingDemo(demo, "Render1");
    const ScreenPicture picture = PlayAndCapture(demo);
    ASSERT_FALSE(picture.Empty());
    const ScreenColor red{255, 0, 0}, green{0, 255, 0};
    EXPECT_EQ(picture.At(320, 120), red);
    EXPECT_EQ(picture.At(170, 50), red);
    EXPECT_EQ(picture.At(320, 20), green);
    EXPECT_EQ(picture.At(320, 300), green);
    EXPECT_EQ(picture.At(600, 120), green);
    EXPECT_EQ(picture.At(5, 470), green);
    EXPECT_EQ(demo.Log(), "");
}

TEST(KelvaneRenderTextureShared, LowerCaseNameIsRefusedWithTheRegistrysWarning)
{
    DemoFixture demo;
    WriteSharingDemo(demo, "render1");
    PlayAndCapture(demo);
    // Asked every frame: the registry's line once, and their count.
    EXPECT_TRUE(RepeatsInLog(demo.Log(), "DrawTexture could not find the texture named render1",
                             "DrawTexture", 1, 0))
        << demo.Log();
}

}  // namespace
