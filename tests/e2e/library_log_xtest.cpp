// What effect libraries write to the log through the real player: a message
// repeated every frame by one event is written once, with one line that
// counts the repeats; everything else reaches the log as it was written.
#include "demo_fixture.h"
#include "description_parts.h"
#include "repeat_count.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kChatterLibrary[] = "<Library FileName=\"chatter.so\">"
                               "<F Name=\"Say\"><P Name=\"text\"/></F>"
                               "<F Name=\"Ask\"><P Name=\"name\"/></F>"
                               "</Library>";

// Text 0 ends its line, text 1 does not, as the registry's warnings.
const char kTexts[] = "<Texts><Text>the same words\n</Text><Text>run on</Text></Texts>";

class LibraryLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        demo.AddLibrary("chatter");
        demo.AddLibrary("recorder");
        demo.WriteDisplayConfig(kSmallWindow);
    }

    // Plays tracks and expects a clean exit.
    void Play(const std::string& tracks, const std::vector<std::string>& environment = {})
    {
        demo.WriteDescription(std::string(kChatterLibrary) + kRecorderLibrary, Settings(300),
                              tracks + kTexts);
        const PlayerRun run = demo.Run({}, environment);
        ASSERT_EQ(run.exitCode, 0) << demo.Log();
    }

    // How many calls the effect received from its events that start at start.
    std::size_t Calls(const std::string& effect, int start = 0) const
    {
        return Matching(Matching(demo.Record(), "chatter " + effect + " phase="),
                        " start=" + std::to_string(start) + " ")
            .size();
    }

    DemoFixture demo;
};

}  // namespace

TEST_F(LibraryLog, AMessageRepeatedEveryFrameIsWrittenOnceWithItsCount)
{
    Play(Track(Event("chatter.so", "Say", 0, 300, Const(0))));
    const std::size_t calls = Calls("Say");
    ASSERT_GE(calls, 3u);
    EXPECT_EQ(demo.Log(), "the same words\n" + RepeatCountLine(calls - 1, "Say", 0, 0));
}

// The newcomer's flood: a registry warning carries no line break, so the
// count line begins one.
TEST_F(LibraryLog, ARepeatedRegistryWarningIsCountedOnALineOfItsOwn)
{
    Play(Track("") + Track(Event("chatter.so", "Ask", 0, 300, Const(8))));
    const std::size_t calls = Calls("Ask");
    ASSERT_GE(calls, 3u);
    EXPECT_EQ(demo.Log(), "Ask could not find the name for the thing nr 8\n" +
                              RepeatCountLine(calls - 1, "Ask", 1, 0));
}

// Two tracks that say the same every frame take turns: neither message
// repeats the one before it from the same event, so all are written.
TEST_F(LibraryLog, TheSameTextFromTwoEventsInTurnIsNotMerged)
{
    Play(Track(Event("chatter.so", "Say", 0, 300, Const(1))) +
         Track(Event("chatter.so", "Say", 0, 300, Const(1))));
    const std::size_t calls = Calls("Say");
    ASSERT_GE(calls, 6u);
    std::string expected;
    for (std::size_t i = 0; i < calls; ++i)
        expected += "run on";
    EXPECT_EQ(demo.Log(), expected);
}

// The next event of the track is another event: its message is written again.
TEST_F(LibraryLog, EachEventOfATrackHasItsOwnCount)
{
    Play(Track(Event("chatter.so", "Say", 0, 100, Const(0)) +
               Event("chatter.so", "Say", 110, 300, Const(0))));
    const std::size_t first = Calls("Say", 0);
    const std::size_t second = Calls("Say", 110);
    ASSERT_GE(first, 1u);
    ASSERT_GE(second, 1u);
    EXPECT_EQ(demo.Log(), "the same words\n" + RepeatCountLine(first - 1, "Say", 0, 0) +
                              "the same words\n" + RepeatCountLine(second - 1, "Say", 0, 1));
}

// A library's start is outside any event: its repeats are counted as such,
// and the same text from an event afterwards is written again.
TEST_F(LibraryLog, RepeatsOutsideAnyEventAreCountedApart)
{
    Play(Track(Event("chatter.so", "Say", 0, 300, Const(0))),
         {"CHATTER_AT_START=the same words\n"});
    const std::size_t calls = Calls("Say");
    ASSERT_GE(calls, 2u);
    EXPECT_EQ(demo.Log(), "the same words\n"
                          "(the message above came 1 more times, outside any event)\n"
                          "the same words\n" +
                              RepeatCountLine(calls - 1, "Say", 0, 0));
}

// The player's own message comes last, after the count it ends.
TEST_F(LibraryLog, ThePlayersOwnMessageFollowsTheCount)
{
    demo.WriteDescription(std::string(kChatterLibrary) + kRecorderLibrary, Settings(300),
                          Track(Event("recorder.so", "Effect1", 0, 300, Const(-1))) +
                              Track(Event("chatter.so", "Ask", 0, 300, Const(8))) + kTexts);
    const PlayerRun run = demo.Run();
    EXPECT_EQ(run.exitCode, 0);
    const std::size_t calls = Calls("Ask");
    ASSERT_GE(calls, 3u);
    EXPECT_EQ(demo.Log(), "Ask could not find the name for the thing nr 8\n" +
                              RepeatCountLine(calls - 1, "Ask", 1, 0) +
                              "Something went horribly wrong.  Stopped at step '9'.\n");
}
