/*
 * Checks how ReadBeatWords turns a script's integer words into a BeatPattern, returning false
 * where no beat can be made. The parameterized cases compare its return value and the exact log
 * text for words at or beyond the limits. The later tests read the resulting pattern, whose period
 * is in milliseconds and whose accents are fractions of 1. Each test builds its own FlockFixture,
 * which supplies the library and the log.
 */
#include "beat_words.h"
#include "flock_library_fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

BeatWords Words(int32_t firstBeat, int32_t length, int32_t bpm, int32_t accentCount)
{
    // The trailing 0 is the smooth flag, so pulses fall straight unless a test sets it.
    BeatWords words{firstBeat, length, bpm, accentCount, {}, 0};
    // Every slot is filled whatever accentCount says, in thousandths: slot 3 holds 850, read back
    // as 0.85.
    for (int32_t k = 0; k < kMostAccents; ++k)
        words.accents[k] = 1000 - 50 * k;
    return words;
}

EventState Event(uint32_t start, uint32_t duration)
{
    EventState state{};
    state.start = start;
    state.duration = duration;
    return state;
}

struct WordsCase {
    const char* name;
    BeatWords words;
    bool made;
    const char* log;
};

void PrintTo(const WordsCase& c, std::ostream* out)
{
    *out << c.name;
}

class BadBeatWords : public testing::TestWithParam<WordsCase> {};

TEST_P(BadBeatWords, GiveALineAndNoBeatOrAClamp)
{
    const WordsCase& c = GetParam();
    FlockFixture fixture;
    BeatPattern pattern;
    EXPECT_EQ(ReadBeatWords(fixture.Library(), "kick", Event(0, 10000), c.words, pattern),
              c.made);
    // The whole log is compared, so an extra line fails a case as surely as a missing one, and
    // Plain must log nothing.
    EXPECT_EQ(FlockFixture::Log(), c.log);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadBeatWords,
    testing::Values(
        WordsCase{"NoTempo", Words(0, 0, 0, 1), false,
                  "MakeBeat: 0 hundredths of a beat per minute for the beat kick; give 1 to "
                  "6000000\n"},
        WordsCase{"NegativeTempo", Words(0, 0, -12000, 1), false,
                  "MakeBeat: -12000 hundredths of a beat per minute for the beat kick; give 1 "
                  "to 6000000\n"},
        WordsCase{"TooFast", Words(0, 0, 6000001, 1), true,
                  "MakeBeat: 6000001 hundredths of a beat per minute for the beat kick; it gets "
                  "the most, 6000000\n"},
        WordsCase{"NoAccents", Words(0, 0, 12000, 0), false,
                  "MakeBeat: 0 accents for the beat kick; give 1 to 16\n"},
        WordsCase{"TooManyAccents", Words(0, 0, 12000, 17), true,
                  "MakeBeat: 17 accents for the beat kick; it gets the most, 16\n"},
        WordsCase{"Plain", Words(0, 0, 12000, 16), true, ""}),
    [](const testing::TestParamInfo<WordsCase>& info) { return std::string(info.param.name); });

TEST(BeatWords, TempoLengthAndAccents)
{
    FlockFixture fixture;
    BeatPattern pattern;
    // 12800 hundredths are 128 beats per minute, and 60000 / 128 gives the period of 468.75 ms.
    BeatWords words = Words(1500, 20000, 12800, 3);
    words.smooth = 1;
    ASSERT_TRUE(ReadBeatWords(fixture.Library(), "kick", Event(0, 60000), words, pattern));
    EXPECT_EQ(pattern.firstBeat, 1500);
    EXPECT_EQ(pattern.period, 468.75);
    EXPECT_EQ(pattern.length, 20000u);
    EXPECT_EQ(pattern.accents, (std::vector<double>{1.0, 0.95, 0.9}));
    EXPECT_TRUE(pattern.smooth);
}

// A length of 0 or less reaches to the event's end; a first beat before 0
// moves on by whole beats, and the pattern with it.
TEST(BeatWords, OpenLengthAndAFirstBeatBeforeTheStart)
{
    FlockFixture fixture;
    BeatPattern pattern;
    ASSERT_TRUE(
        ReadBeatWords(fixture.Library(), "kick", Event(5000, 10000), Words(2000, 0, 12000, 2),
                      pattern));
    // The event ends at 5000 + 10000 = 15000, and the first beat at 2000 leaves 13000.
    EXPECT_EQ(pattern.length, 13000u);

    ASSERT_TRUE(ReadBeatWords(fixture.Library(), "kick", Event(0, 10000),
                              Words(-1100, 5000, 12000, 4), pattern));
    // Three beats of 500 ms take -1100 to 400; the length loses the same 1500, and the accents
    // start from the fourth.
    EXPECT_EQ(pattern.firstBeat, 400);
    EXPECT_EQ(pattern.length, 3500u);
    EXPECT_EQ(pattern.accents, (std::vector<double>{0.85, 1.0, 0.95, 0.9}));

    ASSERT_TRUE(ReadBeatWords(fixture.Library(), "kick", Event(0, 1000),
                              Words(5000, -1, 12000, 1), pattern));
    // The first beat lies past the event's end at 1000, so the unsigned length must stop at 0
    // instead of wrapping.
    EXPECT_EQ(pattern.length, 0u);
    EXPECT_EQ(FlockFixture::Log(), "");
}

}  // namespace
