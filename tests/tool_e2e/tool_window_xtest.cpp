// What the tool switch changes in the player's window: always a window, a
// re-activation does not end the run, the end of the demo holds its last
// frame until Esc; and a frame without the overlay is the normal player's.
#include "capture_run.h"
#include "description_parts.h"
#include "played_demo.h"
#include "tool_player.h"
#include "x_windows.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

void Sleep(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The arguments of a run with or without the tool switch (and its log).
std::vector<std::string> Arguments(bool tool)
{
    return tool ? ToolArguments() : std::vector<std::string>{};
}

void WriteRecorderDemo(const DemoFixture& demo, int runningTime, const std::string& config)
{
    demo.AddLibrary("recorder");
    demo.AddSetupFont();
    demo.WriteDisplayConfig(config);
    demo.WriteDescription(kRecorderLibrary, Settings(runningTime),
                          Track(Event("recorder.so", "Effect0", 0, runningTime)));
}

class ToolSwitch : public ::testing::TestWithParam<bool> {
protected:
    bool Tool() const { return GetParam(); }
    DemoFixture demo;
};

std::string RunKind(const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "Tool" : "Normal";
}

TEST_P(ToolSwitch, FullScreenInSdlIniGivesAWindowOnlyInTheTool)
{
    WriteRecorderDemo(demo, 60000,
                      "[video]\nwidth = 320\nheight = 240\nfullscreen = yes\n"
                      "[audio]\nenabled = no\n");
    auto player = demo.Start(Arguments(Tool()));
    ASSERT_TRUE(demo.WaitForRecord("Effect0 phase=1"));
    const PlayerWindow window = FindPlayerWindow();
    EXPECT_EQ(EndWithEscape(demo, *player).exitCode, 0);
    ASSERT_TRUE(window.found);
    EXPECT_EQ(window.fullscreen, !Tool()) << window;
    EXPECT_EQ(window.width, kWidth);
}

// X tells a program without a window manager that its window was minimised
// and restored by unmapping and mapping it again.
TEST_P(ToolSwitch, ARestoredWindowEndsOnlyTheNormalRun)
{
    WriteRecorderDemo(demo, 60000, kSmallWindow);
    auto player = demo.Start(Arguments(Tool()));
    ASSERT_TRUE(demo.WaitForRecord("Effect0 phase=1"));
    std::string window;
    for (const std::string& line : SplitLines(Shell("xdotool search --classname '^player$'")))
        window = line;  // the last: the one SDL maps and unmaps
    ASSERT_FALSE(window.empty());
    Shell("xdotool windowunmap --sync " + window + " windowmap --sync " + window);
    if (!Tool()) {
        const PlayerRun run = player->Wait(std::chrono::seconds(10));
        EXPECT_FALSE(run.timedOut) << "the restored window did not end the run";
        EXPECT_EQ(run.exitCode, 0);
        return;
    }
    ASSERT_TRUE(RunsFor(*player, std::chrono::seconds(3))) << "the restored window ended the tool";
    // Still answering keys.
    const size_t before = ToolLines(demo).size();
    PressKeys({"Home"});
    EXPECT_TRUE(WaitForToolLine(demo, before, "seek at 0 ms")) << demo.Log();
    EXPECT_EQ(EndWithEscape(demo, *player).exitCode, 0);
}

TEST_P(ToolSwitch, TheEndOfTheDemoEndsOnlyTheNormalRun)
{
    WriteRecorderDemo(demo, 1500, kSmallWindow);
    auto player = demo.Start(Arguments(Tool()));
    ASSERT_TRUE(demo.WaitForRecord("Effect0 phase=1"));
    if (!Tool()) {
        const PlayerRun run = player->Wait(std::chrono::seconds(20));
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, 0);
        return;
    }
    ASSERT_TRUE(RunsFor(*player, std::chrono::seconds(4))) << "the tool ended with the demo";
    // Paused on the last frame: no frame is played any more.
    const size_t frames = Matching(demo.Record(), "Effect0 phase=1").size();
    Sleep(1000);
    EXPECT_EQ(Matching(demo.Record(), "Effect0 phase=1").size(), frames);
    const PlayerRun ended = EndWithEscape(demo, *player);
    EXPECT_FALSE(ended.timedOut);
    EXPECT_EQ(ended.exitCode, 0);
    EXPECT_EQ(demo.Record().back(), "recorder Morvex_Quit");
    EXPECT_EQ(OtherLogLines(demo), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Runs, ToolSwitch, ::testing::Bool(), RunKind);

// A still picture: a turned square over a grey ground, with the recording
// library to tell when frames are being drawn.
void WriteStillPicture(const DemoFixture& demo)
{
    demo.AddLibrary("shapes");
    demo.AddLibrary("recorder");
    demo.AddSetupFont();
    demo.WriteDisplayConfig(kSmallWindow);
    demo.WriteDescription(
        std::string(kRecorderLibrary) +
            "<Library FileName=\"shapes.so\"><Function Name=\"ClearScreen\"><Param Name=\"r\"/>"
            "<Param Name=\"g\"/><Param Name=\"b\"/></Function><Function Name=\"SpinQuad\">"
            "<Param Name=\"angle\"/><Param Name=\"size\"/><Param Name=\"r\"/><Param Name=\"g\"/>"
            "<Param Name=\"b\"/></Function></Library>",
        Settings(60000),
        Track(Event("shapes.so", "SpinQuad", 0, 60000, Consts({30000, 600, 250, 200, 40}))) +
            Track(Event("shapes.so", "ClearScreen", 0, 60000, Consts({60, 60, 60}))) +
            Track(Event("recorder.so", "Effect0", 0, 60000)));
}

// The overlay is the tool's alone: without it the tool's frame is the
// normal player's and the capture's, with it only its panel differs.
TEST(ToolOverlay, AFrameWithoutItIsTheNormalPlayersAndTheCapturesFrame)
{
    DemoFixture demo;
    WriteStillPicture(demo);
    auto normal = demo.Start();
    const ScreenPicture played = CaptureAfterRecordedFrames(demo, kWidth, kHeight);
    EXPECT_EQ(EndWithEscape(demo, *normal).exitCode, 0);
    ASSERT_FALSE(played.Empty());

    auto tool = demo.Start(ToolArguments(2000));
    ASSERT_TRUE(WaitUntilToolAnswers(demo)) << demo.Log();
    PressKeys({"space"});
    Sleep(500);
    const ScreenPicture withOverlay = WindowPicture(demo, kWidth, kHeight);
    PressKeys({"F2"});
    Sleep(500);
    const ScreenPicture withoutOverlay = WindowPicture(demo, kWidth, kHeight);
    EXPECT_EQ(EndWithEscape(demo, *tool).exitCode, 0);

    const PictureDifference overlay = Difference(withOverlay, played);
    EXPECT_GT(overlay.pixels, 500) << "no overlay was seen";
    EXPECT_LT(overlay.firstY, kHeight / 2) << "the overlay is a panel at the top left";
    EXPECT_EQ(Difference(withoutOverlay, played).pixels, 0) << Difference(withoutOverlay, played);

    const RgbPicture captured = ReferenceFrame(demo, 2000, kWidth, kHeight);
    ASSERT_EQ(captured.width, kWidth);
    EXPECT_EQ(Difference(played, captured).pixels, 0) << Difference(played, captured);
}

}  // namespace
