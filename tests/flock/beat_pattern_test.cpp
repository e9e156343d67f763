#include "beat_pattern.h"
#include "beat_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

struct TempoCase {
    double firstBeat;
    double period;  // ms
    int accents;
};

void PrintTo(const TempoCase& c, std::ostream* out)
{
    *out << "first " << c.firstBeat << " period " << c.period << " accents " << c.accents;
}

BeatPattern PatternOf(const TempoCase& c)
{
    BeatPattern pattern;
    pattern.firstBeat = c.firstBeat;
    pattern.period = c.period;
    pattern.length = 200000;
    pattern.accents.clear();
    for (int k = 0; k < c.accents; ++k)
        pattern.accents.push_back(1.0 - 0.05 * k);
    return pattern;
}

class BeatTableTest : public testing::TestWithParam<TempoCase> {};

// Read back through the player's own beat evaluation: every beat starts
// (the value jumps to the beat's accent) within half a millisecond of its
// exact time in the table's first round, and each later round adds no more
// than the table's own rounding, which is kept small: over three minutes
// the beats stay within a few milliseconds (a typed beat of 468.75 ms read
// as whole milliseconds would be 140 ms late by then).
TEST_P(BeatTableTest, EveryBeatStartsOnTimeForThreeMinutes)
{
    const TempoCase& c = GetParam();
    const BeatPattern pattern = PatternOf(c);
    BeatResource beat;
    WriteBeatTable(pattern, beat);
    ASSERT_LE(beat.count, 128u);
    EXPECT_EQ(beat.count % 2, 1u);
    const uint32_t tableBeats = (beat.count - 1) / 2;
    EXPECT_EQ(tableBeats % c.accents, 0u);
    double round = 0;
    for (uint32_t i = 0; i < beat.count; ++i) {
        EXPECT_EQ(beat.intervals[i], std::floor(beat.intervals[i])) << i;
        round += beat.intervals[i];
    }
    const double drift = std::fabs(round - tableBeats * c.period);
    EXPECT_LE(drift, 0.5);

    for (uint32_t k = 0; c.firstBeat + k * c.period < 180000; ++k) {
        const double exact = c.firstBeat + k * c.period;
        const double accent = pattern.accents[k % c.accents];
        // The first millisecond at which the value is the accent.
        uint32_t t = exact < 3 ? 0 : static_cast<uint32_t>(std::floor(exact)) - 3;
        while (BeatValue(beat, t) != accent && t < exact + 3)
            ++t;
        // The exact time's own fraction, and the rounds' drift.
        ASSERT_LE(std::fabs(t - exact), 0.5 + 1.0 + (k / tableBeats) * drift) << "beat " << k;
        ASSERT_LE(std::fabs(t - exact), 10.0) << "beat " << k;
        EXPECT_NEAR(BeatValue(beat, t + static_cast<uint32_t>(c.period / 2)), accent / 2,
                    accent * 0.02 + 1e-9)
            << "beat " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Tempos, BeatTableTest,
                         testing::Values(TempoCase{0, 468.75, 1},      // 128 BPM
                                         TempoCase{1000, 500, 4},       // 120 BPM
                                         TempoCase{750, 6000000.0 / 13333, 3},
                                         TempoCase{123.4, 6000000.0 / 17777, 16},
                                         TempoCase{40, 6000000.0 / 9001, 7}));

TEST(BeatTable, WholeMillisecondIntervalsSpreadTheFraction)
{
    BeatPattern pattern;
    pattern.period = 468.75;
    pattern.length = 60000;
    BeatResource beat;
    WriteBeatTable(pattern, beat);
    // 64 beats of 468.75 ms are exactly 30000 ms: no drift at all.
    EXPECT_EQ(beat.count, 2 * 60u + 1);
    EXPECT_EQ(beat.intervals[0], 0);
    EXPECT_EQ(beat.intervals[1], 469);
    EXPECT_EQ(beat.intervals[3], 469);
    EXPECT_EQ(beat.intervals[5], 468);
    EXPECT_EQ(beat.intervals[7], 469);
    double sum = 0;
    for (uint32_t i = 0; i < beat.count; ++i)
        sum += beat.intervals[i];
    EXPECT_EQ(sum, 60 * 468.75);
}

// Straight: the value falls from the accent to 0 along a line. Smooth: it
// leaves the accent and reaches 0 flat, and is past the line's half at a
// quarter of the beat.
TEST(BeatTable, PulsesFallStraightOrSmoothly)
{
    BeatPattern pattern;
    pattern.firstBeat = 1000;
    pattern.period = 400;
    pattern.length = 100000;
    pattern.accents = {0.8, 0.4};
    BeatResource straight, smooth;
    WriteBeatTable(pattern, straight);
    pattern.smooth = true;
    WriteBeatTable(pattern, smooth);

    EXPECT_EQ(BeatValue(straight, 999), 0);
    EXPECT_DOUBLE_EQ(BeatValue(straight, 1000), 0.8);
    EXPECT_DOUBLE_EQ(BeatValue(straight, 1100), 0.6);
    EXPECT_DOUBLE_EQ(BeatValue(straight, 1400), 0.4);
    EXPECT_DOUBLE_EQ(BeatValue(straight, 1500), 0.3);
    EXPECT_DOUBLE_EQ(BeatValue(straight, 1800), 0.8);

    EXPECT_DOUBLE_EQ(BeatValue(smooth, 1000), 0.8);
    EXPECT_GT(BeatValue(smooth, 1100), 0.6);
    EXPECT_NEAR(BeatValue(smooth, 1200), 0.4, 1e-9);
    EXPECT_LT(BeatValue(smooth, 1300), 0.2);
    EXPECT_LT(BeatValue(smooth, 1399), 0.001);
    // The last beat of the table ends as flat as the others.
    const uint32_t beats = (smooth.count - 1) / 2;
    const uint32_t last = 1000 + 400 * (beats - 1);
    EXPECT_LT(BeatValue(smooth, last + 399), 0.001);
    EXPECT_DOUBLE_EQ(BeatValue(smooth, last + 400), 0.8);
}

TEST(BeatTable, NothingBeforeTheFirstBeatOrAfterTheLength)
{
    BeatPattern pattern;
    pattern.firstBeat = 2000;
    pattern.period = 500;
    pattern.length = 3000;
    BeatResource beat;
    WriteBeatTable(pattern, beat);
    EXPECT_EQ(beat.start, 2000u);
    EXPECT_EQ(beat.length, 3000u);
    EXPECT_EQ(BeatValue(beat, 1999), 0);
    EXPECT_EQ(BeatValue(beat, 2000), 1);
    EXPECT_EQ(BeatValue(beat, 5001), 0);
}

}  // namespace
