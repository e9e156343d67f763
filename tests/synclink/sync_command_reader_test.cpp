/*
 * Tests SyncCommandReader on byte streams built in memory, with no socket involved. A stream is
 * passed to Feed, and Drain turns what Next then gives into lines of text, so that a whole run
 * compares as one vector of strings. The same valid stream is fed at once and byte by byte, and
 * both must give the same list. The parameterised cases each break a stream in one place and
 * expect a lasting stop with a reason; the last tests cover waiting on missing input.
 */
#include "sync_command_reader.h"
#include "sync_test_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Greeting()
{
    const std::string text = "hello, demo!";
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> Joined(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Every command the reader gives until it needs more, as text to compare.
std::vector<std::string> Drain(SyncCommandReader& reader)
{
    // One SyncCommand is reused for all calls. The expected texts show zeros in fields a command
    // does not carry, so Next has to reset what the command before it left there.
    std::vector<std::string> out;
    SyncCommand c;
    for (;;) {
        switch (reader.Next(c)) {
        case SyncCommandReader::Outcome::kNeedMore: return out;
        // Has to return: a broken reader keeps answering kBroken, and the loop would never end.
        case SyncCommandReader::Outcome::kBroken: out.push_back("broken"); return out;
        case SyncCommandReader::Outcome::kGreeted: out.push_back("greeted"); break;
        case SyncCommandReader::Outcome::kCommand:
            // Each field is printed, used or not, so a stray value shows as well. std::to_string
            // gives a float six decimals, hence "-2.500000".
            out.push_back(std::to_string(int(c.code)) + " t" + std::to_string(c.track) + " r" +
                          std::to_string(c.row) + " v" + std::to_string(c.value) + " i" +
                          std::to_string(c.interpolation) + " p" + std::to_string(c.paused));
        }
    }
}

std::vector<uint8_t> EveryCommand()
{
    std::vector<uint8_t> row{3};
    // Four different bytes, so a reader that mixed up their order would not arrive at 16909060,
    // the row expected below.
    AppendNetworkWord(row, 0x01020304);
    // The parts add up to 45 bytes: 12 of greeting, then commands of 14, 9, 5, 2, 2 and 1. Pause
    // appears with both values, since its flag is the one thing that differs.
    return Joined({Greeting(), SetKeyBytes(1, 16, -2.5f, 3), DeleteKeyBytes(2, 77), row, {4, 1}, {4, 0}, {5}});
}

const std::vector<std::string> kEveryCommand = {
    "greeted",
    "0 t1 r16 v-2.500000 i3 p0",
    "1 t2 r77 v0.000000 i0 p0",
    "3 t0 r16909060 v0.000000 i0 p0",
    "4 t0 r0 v0.000000 i0 p1",
    "4 t0 r0 v0.000000 i0 p0",
    "5 t0 r0 v0.000000 i0 p0",
};

TEST(SyncCommandReader, ReadsEveryCommandOfAStreamFedAtOnce)
{
    // The argument is the number of tracks: with 3, the tracks 1 and 2 used by the stream are in
    // range.
    SyncCommandReader reader(3);
    const std::vector<uint8_t> stream = EveryCommand();
    reader.Feed(stream.data(), stream.size());
    EXPECT_EQ(Drain(reader), kEveryCommand);
}

// A half message waits for its other half, however the stream is cut.
TEST(SyncCommandReader, ReadsTheSameCommandsFedAByteAtATime)
{
    SyncCommandReader reader(3);
    const std::vector<uint8_t> stream = EveryCommand();
    std::vector<std::string> seen;
    // Draining after each byte makes the reader face each possible cut, including those inside a
    // word. Most rounds add nothing to seen.
    for (uint8_t byte : stream) {
        reader.Feed(&byte, 1);
        for (const std::string& command : Drain(reader))
            seen.push_back(command);
    }
    EXPECT_EQ(seen, kEveryCommand);
}

struct BrokenStream {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error;  // a part of the reader's reason
};

// gtest finds this by its name and the argument's type, and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const BrokenStream& stream, std::ostream* out)
{
    *out << stream.name;
}

class BrokenStreams : public testing::TestWithParam<BrokenStream> {};

TEST_P(BrokenStreams, StopTheReaderWithAReason)
{
    SyncCommandReader reader(3);
    const BrokenStream& stream = GetParam();
    reader.Feed(stream.bytes.data(), stream.bytes.size());
    const std::vector<std::string> commands = Drain(reader);
    // An assertion rather than an expectation, because back() on an empty vector is undefined.
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), "broken");
    EXPECT_NE(reader.Error().find(stream.error), std::string::npos) << reader.Error();
    // It stays stopped, whatever comes after.
    const std::vector<uint8_t> more = Joined({Greeting(), SetKeyBytes(0, 0, 1, 0)});
    reader.Feed(more.data(), more.size());
    SyncCommand command;
    EXPECT_EQ(reader.Next(command), SyncCommandReader::Outcome::kBroken);
}

// The cases sit at the edges of what is valid. The wrong greeting is 8 bytes long and differs in
// the last, 'D' for 'd', so the reader must refuse it without waiting for all 12. Track 3 of 3 is
// the first index past 0..2, and interpolation 4 is one above the 3 that the valid stream uses.
// The closing lambda names each test after its case, so the names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    SyncCommandReader, BrokenStreams,
    testing::Values(
        BrokenStream{"WrongGreeting", {'h', 'e', 'l', 'l', 'o', ',', ' ', 'D'}, "greeting"},
        BrokenStream{"UnknownCommand", Joined({Greeting(), {6}}), "unknown command 6"},
        BrokenStream{"TrackRequestFromTheEditor", Joined({Greeting(), {2, 0, 0, 0, 1, 'x'}}),
                     "unknown command 2"},
        BrokenStream{"KeyOfATrackOutOfRange", Joined({Greeting(), SetKeyBytes(3, 0, 1, 0)}),
                     "track 3 of 3"},
        BrokenStream{"KeyOfAHugeTrackIndex",
                     Joined({Greeting(), SetKeyBytes(0xffffffffu, 0, 1, 0)}),
                     "track 4294967295 of 3"},
        BrokenStream{"DeletionOnATrackOutOfRange", Joined({Greeting(), DeleteKeyBytes(7, 0)}),
                     "track 7 of 3"},
        BrokenStream{"InterpolationFour", Joined({Greeting(), SetKeyBytes(0, 0, 1, 4)}),
                     "interpolation 4"},
        BrokenStream{"InterpolationByteFull", Joined({Greeting(), SetKeyBytes(0, 0, 1, 255)}),
                     "interpolation 255"}),
    [](const testing::TestParamInfo<BrokenStream>& info) { return std::string(info.param.name); });

// Before anything came, as at every frame before the editor answers.
TEST(SyncCommandReader, WaitsWhileNothingHasCome)
{
    // An empty feed with a null pointer must change nothing: the reader still asks for more and is
    // not broken.
    SyncCommandReader reader(1);
    SyncCommand command;
    EXPECT_EQ(reader.Next(command), SyncCommandReader::Outcome::kNeedMore);
    reader.Feed(nullptr, 0);
    EXPECT_EQ(reader.Next(command), SyncCommandReader::Outcome::kNeedMore);
}

TEST(SyncCommandReader, WaitsForTheGreetingsLastByte)
{
    SyncCommandReader reader(1);
    const std::vector<uint8_t> greeting = Greeting();
    // Eleven correct bytes of twelve must give neither "greeted" nor "broken"; the last byte alone
    // then completes the greeting.
    reader.Feed(greeting.data(), greeting.size() - 1);
    EXPECT_TRUE(Drain(reader).empty());
    reader.Feed(&greeting.back(), 1);
    EXPECT_EQ(Drain(reader), std::vector<std::string>{"greeted"});
}

}  // namespace
