// The real player plays track parameters from a sync editor's saved file,
// seen through the recording library's words and the log.
#include "demo_fixture.h"
#include "description_parts.h"
#include "played_demo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A row every 10 ms.
const char kSyncSettings[] = "SyncRowsPerMinute=\"6000\" SyncFile=\"demo.rocket\"";

// Rows 0 to 100 (0 to 1000 ms) go linearly from 0 to 2, then a step down
// to -0.25; "other" is not the demo's.
const char kSavedTracks[] = R"(<?xml version="1.0" encoding="utf-8"?>
<sync rows="256">
<tracks>
<track name="other" folded="0"><key row="0" value="9" interpolation="0"/></track>
<track name="fade" folded="0" muteKeyCount="0" color="ff7474b2">
<key row="0" value="0" interpolation="1"/>
<key row="100" value="2" interpolation="0"/>
<key row="150" value="-0.25" interpolation="0"/>
</track>
</tracks>
</sync>
)";

// The value that kSavedTracks gives "fade" at t ms, before the parameter's scale; the two must be
// changed together. 500 ms is row 50 and gives 1, 1200 ms is row 120 and gives 2, and from 1500 ms
// on it is -0.25.
double Fade(double t)
{
    const double row = t / 10;
    return row >= 150 ? -0.25 : row >= 100 ? 2 : 2 * row / 100;
}

// One call of Effect2 as recorded: its time and words.
struct Call {
    // In milliseconds.
    long elapsed;
    bool constant;
    std::vector<long> words;
};

std::vector<Call> FrameCalls(const std::vector<std::string>& record)
{
    std::vector<Call> calls;
    // Only the lines with phase=1 are taken; the search text leaves out phase=0 and phase=-1.
    for (const std::string& line : Matching(record, "recorder Effect2 phase=1 ")) {
        Call call;
        // 8 is the length of "elapsed=", as 7 below is that of "params=".
        call.elapsed = std::atol(line.c_str() + line.find("elapsed=") + 8);
        call.constant = line.find("constant=1") != std::string::npos;
        const char* word = line.c_str() + line.find("params=") + 7;
        // strtol leaves end on the character after the number. For "params=500,0" the first pass
        // stores 500 and stops at the comma, the second starts behind it, stores 0 and leaves the
        // loop because no comma follows.
        for (char* end = nullptr;; word = end + 1) {
            call.words.push_back(std::strtol(word, &end, 10));
            if (*end != ',')
                break;
        }
        calls.push_back(call);
    }
    return calls;
}

// A saved file whose track "fade" holds value from row 0 on.
std::string SavedConstant(const std::string& value)
{
    return R"(<sync rows="128"><tracks><track name="fade"><key row="0" value=")" + value +
           R"(" interpolation="1"/></track></tracks></sync>)";
}

// The sync file is not written here: a test that wants one puts demo.rocket in place before it
// starts the player.
class SyncFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        demo.AddLibrary("recorder");
        demo.WriteDisplayConfig(kSmallWindow);
        WriteDescription(2000);
    }

    // The event lasts as long as the demo. Its second parameter names a track that neither
    // kSavedTracks nor SavedConstant contains, so it must read 0 and be named in the log.
    void WriteDescription(int runningTime)
    {
        demo.WriteDescription(
            "<Library FileName=\"recorder.so\">" + FunctionDeclaration("Effect2", 2) +
                "</Library>",
            Settings(runningTime, true, "music.ogg", kSyncSettings),
            Track(Event("recorder.so", "Effect2", 0, runningTime,
                        "<param type=\"track\" name=\"fade\" scale=\"1000\"/>"
                        "<param type=\"track\" name=\"missing\" scale=\"5\"/>")));
    }

    DemoFixture demo;
};

}  // namespace

TEST_F(SyncFile, TrackParametersPlayTheSavedKeys)
{
    demo.Dir().Write("demo.rocket", kSavedTracks);
    const PlayerRun run = demo.Run();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(demo.Log(), "The sync file demo.rocket has no track \"missing\": it reads 0\n");
    const std::vector<Call> calls = FrameCalls(demo.Record());
    // Keeps the loop from passing on a handful of frames.
    ASSERT_GE(calls.size(), 10u);
    bool sawRamp = false;
    bool sawStep = false;
    for (const Call& call : calls) {
        SCOPED_TRACE("elapsed " + std::to_string(call.elapsed));
        ASSERT_EQ(call.words.size(), 2u);
        // Rows count with their fraction: 373 ms is row 37.3, which gives 0.746 and the word 746.
        EXPECT_EQ(call.words[0], std::lround(Fade(call.elapsed) * 1000));
        EXPECT_EQ(call.words[1], 0);
        EXPECT_FALSE(call.constant);
        // The two flags make sure that the run really met the ramp and the step down at 1500 ms;
        // otherwise frames from one stretch alone could pass.
        sawRamp = sawRamp || (call.words[0] > 0 && call.words[0] < 2000);
        sawStep = sawStep || call.words[0] == -250;
    }
    EXPECT_TRUE(sawRamp);
    EXPECT_TRUE(sawStep);
}

TEST_F(SyncFile, WithoutItTheTracksReadZeroAfterOneLine)
{
    const PlayerRun run = demo.Run();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(demo.Log(), "The sync file could not be read, so its tracks read 0: "
                          "demo.rocket: No such file or directory\n");
    const std::vector<Call> calls = FrameCalls(demo.Record());
    ASSERT_FALSE(calls.empty());
    for (const Call& call : calls)
        EXPECT_EQ(call.words, (std::vector<long>{0, 0}));
}

// The tool mode reloads a saved description, and with it the sync file as
// it is now.
TEST_F(SyncFile, TheToolModesReloadReadsTheFileAgain)
{
    // A minute of running time, so that the demo doesn't end while the test waits for the reload.
    WriteDescription(60000);
    demo.Dir().Write("demo.rocket", SavedConstant("0.5"));
    const auto player = demo.Start({"tool"});
    ASSERT_TRUE(demo.WaitForRecord("params=500,0")) << demo.Log();
    // The sync file has to be replaced before the description is written again, because that
    // second write starts the reload, which would otherwise find the old key.
    demo.Dir().Write("demo.rocket", SavedConstant("-1.25"));
    WriteDescription(60000);
    EXPECT_TRUE(demo.WaitForRecord("params=-1250,0")) << demo.Log();
    EXPECT_EQ(EndWithEscape(demo, *player).exitCode, 0);
    // One line from the start and one from the reload, which shows that the file was read twice.
    EXPECT_EQ(Matching(SplitLines(demo.Log()), "has no track \"missing\"").size(), 2u)
        << demo.Log();
}
