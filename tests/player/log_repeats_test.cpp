// The log as the player writes it: library messages that repeat the one
// before them from the same event are counted, not written.
#include "log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One message: the player's own, or a library's from an event (effect set)
// or from outside any event.
struct Message {
    bool player = false;
    const char* text = "";
    // Null means the message is sent outside any event, and track and event then go unused.
    const char* effect = nullptr;
    int32_t track = -1;
    int32_t event = -1;
};

Message Player(const char* text)
{
    return Message{true, text};
}

Message Library(const char* text, const char* effect = nullptr, int32_t track = 0,
                int32_t event = 0)
{
    return Message{false, text, effect, track, event};
}

// The source scope covers a single library call and ends with it, so a run of repeats has to be
// recognised across separate scopes that name the same effect, track and event.
void Send(const Message& message)
{
    if (message.player) {
        LogMessage(message.text);
    } else if (message.effect) {
        const LogSourceScope source(message.effect, message.track, message.event);
        LogLibraryMessage(message.text);
    } else {
        LogLibraryMessage(message.text);
    }
}

struct LogCase {
    const char* name;
    std::vector<Message> messages;
    std::string log;  // after the log is closed
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it the
// failure output would show the raw bytes of the struct.
void PrintTo(const LogCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string ReadLog(const std::string& path)
{
    // Binary mode keeps line breaks exactly as they stand in the file, so the comparison does not
    // depend on the platform's text translation.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class LogRepeats : public ::testing::TestWithParam<LogCase> {};

TEST_P(LogRepeats, AreCountedOnceTheRunEnds)
{
    // The case name is part of the path, so cases run at the same time in separate processes do
    // not share a file.
    const std::string path = testing::TempDir() + "log_repeats_" + GetParam().name + ".txt";
    ASSERT_TRUE(OpenLog(path.c_str()));
    for (const Message& message : GetParam().messages)
        Send(message);
    // Closing has to come before reading: a run still open here, as in CountedAtClose, gets its
    // count line at this point.
    CloseLog();
    EXPECT_EQ(ReadLog(path), GetParam().log);
    std::remove(path.c_str());
}

// Four equal messages give one written text and a count of 3, since the first is not counted. The
// count needs a line of its own, so the "w" case expects a line break between its text and this
// one.
const char kCount3[] = "(the message above came 3 more times, from Show in track 2, event 5)\n";

// A different text, a different source or a message of the player ends a run. Going back to an
// earlier source starts afresh, so the same "a" from tracks 0, 1 and 0 is written three times
// without a count. The case names become part of the test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogRepeats,
    ::testing::Values(
        LogCase{"CountedAtClose",
                {Library("flat\n", "Show", 2, 5), Library("flat\n", "Show", 2, 5),
                 Library("flat\n", "Show", 2, 5), Library("flat\n", "Show", 2, 5)},
                std::string("flat\n") + kCount3},
        LogCase{"WithoutLineBreakTheCountStartsOne",
                {Library("w", "Show", 2, 5), Library("w", "Show", 2, 5),
                 Library("w", "Show", 2, 5), Library("w", "Show", 2, 5)},
                std::string("w\n") + kCount3},
        LogCase{"AnotherMessageEndsTheRun",
                {Library("a", "Show", 2, 5), Library("a", "Show", 2, 5), Library("b", "Show", 2, 5)},
                "a\n(the message above came 1 more times, from Show in track 2, event 5)\nb"},
        LogCase{"ThePlayersMessageComesAfterTheCount",
                {Library("a", "Show", 2, 5), Library("a", "Show", 2, 5), Player("stop\n")},
                "a\n(the message above came 1 more times, from Show in track 2, event 5)\nstop\n"},
        LogCase{"AfterThePlayersMessageTheSameTextIsNew",
                {Library("a\n", "Show", 2, 5), Player("p\n"), Library("a\n", "Show", 2, 5)},
                "a\np\na\n"},
        LogCase{"ThePlayersRepeatsAreAllWritten",
                {Player("p"), Player("p"), Player("p")},
                "ppp"},
        LogCase{"AnotherTrackIsAnotherSource",
                {Library("a", "Show", 0, 0), Library("a", "Show", 1, 0), Library("a", "Show", 0, 0)},
                "aaa"},
        LogCase{"AnotherEventIsAnotherSource",
                {Library("a", "Show", 0, 0), Library("a", "Show", 0, 1)},
                "aa"},
        LogCase{"OutsideAnyEventIsASourceOfItsOwn",
                {Library("a\n"), Library("a\n"), Library("a\n", "Show", 0, 0)},
                "a\n(the message above came 1 more times, outside any event)\na\n"},
        LogCase{"EmptyMessagesWriteNothing",
                {Library("", "Show", 0, 0), Library("", "Show", 0, 0), Player("p")},
                "p"}),
    [](const ::testing::TestParamInfo<LogCase>& info) { return info.param.name; });

}  // namespace
