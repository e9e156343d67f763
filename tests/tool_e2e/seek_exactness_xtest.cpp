// After any sequence of seeks in the tool mode, the paused frame at time T is
// the frame of a fresh start at T, to the pixel: the showcase (Kelvane's
// groups, kaleidoscopes, ribbons, render textures and post effects, Flock's
// flights and beats) at 320 x 240, with morvex-capture's frame as the
// reference. Where a library cannot reset itself, every library is
// unloaded and started again instead; that way must be as exact.
#include "capture_run.h"
#include "played_demo.h"
#include "showcase_demo.h"
#include "tool_player.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

enum class Variant {
    kShowcase,
    // The hand-typed pulse's MakeBeat ends at 3 s; what it made stays with
    // Flock while the flower breathes with it.
    kPulseEndsEarly,
    // A library without a reset of its own beside Kelvane and Flock.
    kWithALibraryThatCannotReset,
};

std::string Description(Variant variant)
{
    std::string text = ShowcaseDescription();
    if (variant == Variant::kPulseEndsEarly) {
        const size_t event = text.find("FunctionName=\"MakeBeat\" StartTime=\"0\" EndTime=\"60000\"");
        if (event != std::string::npos)
            text.replace(text.find("60000", event), 5, "3000");
    } else if (variant == Variant::kWithALibraryThatCannotReset) {
        text.replace(text.find("<Demo>"), 6,
                     "<Demo>\n  <Library FileName=\"shapes.so\"><Function Name=\"ClearScreen\">"
                     "<Param Name=\"r\"/><Param Name=\"g\"/><Param Name=\"b\"/></Function>"
                     "</Library>");
    }
    return text;
}

// The log's lines besides the tool's and the start-up trace. Without its
// MakeBeat the pulse is missing where the flower breathes with it, in a
// fresh start as after a seek, and Kelvane says so.
std::vector<std::string> UnexpectedLogLines(const DemoFixture& demo, Variant variant)
{
    std::vector<std::string> lines;
    for (const std::string& line : OtherLogLines(demo)) {
        const bool pulseMissing = line.find("could not find the Beat named pulse") != line.npos ||
                                  line.rfind("(the message above came", 0) == 0;
        if (!(variant == Variant::kPulseEndsEarly && pulseMissing))
            lines.push_back(line);
    }
    return lines;
}

struct SeekCase {
    const char* name;
    Variant variant;
    // xdotool key names, pressed while paused; "@wrap:T" plays until the
    // loop has gone back to its start at T, then pauses again.
    const char* keys;
    uint32_t target;
};

void PrintTo(const SeekCase& c, std::ostream* out)
{
    *out << c.name << " (" << c.keys << " -> " << c.target << " ms)";
}

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

class SeekExactness : public ::testing::TestWithParam<SeekCase> {
protected:
    // Presses the case's keys, each seek's after the frame of the one
    // before is shown: SDL takes a press that X stamps with the time of the
    // same key's release for a repeat and drops it. False when the player
    // stopped answering.
    bool Follow(const std::string& keys)
    {
        for (const std::string& key : Words(keys)) {
            const size_t before = ToolLines(demo).size();
            if (key.rfind("@wrap:", 0) == 0) {
                PressKeys({"space"});
                if (!WaitForToolLine(demo, before, "seek at " + key.substr(6) + " ms"))
                    return false;
                PressKeys({"space"});
            } else {
                PressKeys({key});
                if (IsSeek(key) && !WaitForToolLine(demo, before, "seek at "))
                    return false;
            }
        }
        return true;
    }

    static bool IsSeek(const std::string& key)
    {
        for (const char* name : {"Left", "Right", "Home", "End"})
            if (key.find(name) != std::string::npos)
                return true;
        return false;
    }

    DemoFixture demo;
};

TEST_P(SeekExactness, PausedFrameIsTheFreshStartsFrame)
{
    const SeekCase& c = GetParam();
    if (c.variant == Variant::kWithALibraryThatCannotReset && PlayerKeepsModulesLoaded())
        GTEST_SKIP() << "every module stays loaded in this build, so none can be loaded anew";
    ASSERT_TRUE(PrepareShowcase(demo, kWidth, kHeight, Description(c.variant)));
    if (c.variant == Variant::kWithALibraryThatCannotReset)
        demo.AddLibrary("shapes");

    auto player = demo.Start(ToolArguments());
    ASSERT_TRUE(WaitUntilToolAnswers(demo)) << demo.Log();
    PressKeys({"F2", "space"});
    const size_t before = ToolLines(demo).size();
    ASSERT_TRUE(Follow(c.keys)) << demo.Log();
    const std::string landed = "seek at " + std::to_string(c.target) + " ms";
    ASSERT_TRUE(WaitForToolLine(demo, before, landed)) << demo.Log();
    // A held frame is redrawn; any later move would show in the log.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const ScreenPicture shown = WindowPicture(demo, kWidth, kHeight);
    const std::vector<std::string> lines = ToolLines(demo);
    EXPECT_NE(lines.back().find(landed), std::string::npos) << demo.Log();
    const PlayerRun run = EndWithEscape(demo, *player);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(UnexpectedLogLines(demo, c.variant), std::vector<std::string>{});
    KeepShowcaseBeats(demo);

    const RgbPicture reference = ReferenceFrame(demo, c.target, kWidth, kHeight);
    ASSERT_EQ(reference.width, kWidth) << "morvex-capture failed: " << demo.Log();
    const PictureDifference difference = Difference(shown, reference);
    EXPECT_EQ(difference.pixels, 0) << difference;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, SeekExactness,
    ::testing::Values(
        SeekCase{"FlockAfterAFrameStep", Variant::kShowcase,
                 "Home shift+Right shift+Right Right Right ctrl+Right", 22017},
        SeekCase{"InsetsBackAcrossEventEnds", Variant::kShowcase,
                 "End shift+Left shift+Left shift+Left Left Left Left", 26000},
        SeekCase{"BloomWithABeatThatEnded", Variant::kPulseEndsEarly,
                 "Home shift+Right Left Left Left Left Left", 5000},
        SeekCase{"DropAfterALoopWrapped", Variant::kShowcase,
                 "Home shift+Right bracketleft Right bracketright l @wrap:10000 "
                 "Home shift+Right shift+Right shift+Right shift+Right ctrl+Left",
                 39983},
        SeekCase{"IntoTheLoopAndOut", Variant::kShowcase,
                 "Home shift+Right bracketleft Right Right bracketright l "
                 "Left shift+Right Right ctrl+Left",
                 21983},
        SeekCase{"SurePathIntoTheFlight", Variant::kWithALibraryThatCannotReset,
                 "Home shift+Right shift+Right shift+Left Right Right Right Right Right Right",
                 16000},
        SeekCase{"SurePathBackIntoTheDrop", Variant::kWithALibraryThatCannotReset,
                 "End Left shift+Left Right", 49000}),
    [](const auto& info) { return std::string(info.param.name); });

// What seeks rely on: a frame is the same whatever was played before it.
// The capture plays from the insets' last second into the breakdown, where
// the precise blur is at its widest, ten frames a second: the insets leave
// their pictures in the render texture beyond the blur's area, and the
// window is not cleared there, so the blur's edges show anything it reads
// or leaves from before.
TEST(FrameOfItsTime, ABlurredFrameAfterOthersIsTheFreshStartsFrame)
{
    DemoFixture demo;
    ASSERT_TRUE(PrepareShowcase(demo, kWidth, kHeight));
    ASSERT_EQ(RunCapture(demo, {"--quiet", "--fps", "10", "--start", "29017", "--end", "33017",
                                "--size", "320x240", "demo.xml", "played"})
                  .exitCode,
              0)
        << demo.Log();
    KeepShowcaseBeats(demo);
    const RgbPicture played = ReadPng(demo.Dir().File("played/frame-000040.png"));
    const RgbPicture fresh = ReferenceFrame(demo, 33017, kWidth, kHeight);
    ASSERT_EQ(fresh.width, kWidth);
    ScreenPicture shown;
    shown.width = played.width;
    shown.height = played.height;
    shown.rgb = played.rgb;
    const PictureDifference difference = Difference(shown, fresh);
    EXPECT_EQ(difference.pixels, 0) << difference;
}

// In the breakdown, at the precise blur's edges, whichever way the seeks
// came.
INSTANTIATE_TEST_SUITE_P(
    BlurAtTheEdges, SeekExactness,
    ::testing::Values(SeekCase{"BreakdownFromTheFlock", Variant::kShowcase,
                               "Home shift+Right shift+Right shift+Right Right Right Right "
                               "ctrl+Right",
                               33017},
                      SeekCase{"BreakdownFromTheDrop", Variant::kShowcase,
                               "End shift+Left shift+Left Left Left Left Left Left Left "
                               "ctrl+Right",
                               33017}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
