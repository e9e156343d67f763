#include "beat_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr double kHopMs = 512 * 1000.0 / 44100;

// What a tracker would hear of a steady beat: beats from the tracked one
// on, jittered by up to a hop, some missed; an attack on every true beat,
// from the first, and none elsewhere.
HeardBeats Heard(double firstBeat, double period, int firstTracked, double durationMs)
{
    HeardBeats heard;
    heard.hopMs = kHopMs;
    heard.durationMs = durationMs;
    heard.attacks.assign(static_cast<size_t>(durationMs / kHopMs) + 1, 0.0f);
    std::mt19937 random(3);
    std::uniform_real_distribution<double> jitter(-kHopMs / 2, kHopMs / 2);
    for (int k = 0; firstBeat + k * period < durationMs; ++k) {
        const double time = firstBeat + k * period;
        heard.attacks[static_cast<size_t>(time / kHopMs)] = 3.0f;
        if (k >= firstTracked && k % 7 != 3)
            heard.beats.push_back(time + jitter(random));
    }
    return heard;
}

TEST(BeatFit, FindsTheTempoAndFollowsTheAttacksBackToTheFirstBeat)
{
    struct Case {
        double firstBeat, period;
        int firstTracked;
    };
    for (const Case& c : {Case{750, 468.75, 2}, Case{0, 500, 0}, Case{1234, 600, 5},
                          Case{90, 401.3, 3}}) {
        BeatGrid grid;
        ASSERT_TRUE(FitBeatGrid(Heard(c.firstBeat, c.period, c.firstTracked, 60000), grid));
        EXPECT_NEAR(grid.period, c.period, c.period * 0.002) << c.period;
        EXPECT_NEAR(grid.firstBeat, c.firstBeat, 6) << c.firstBeat;
    }
}

// Without attacks before the tracked beats (an intro without a beat) the
// grid starts at the first tracked beat.
TEST(BeatFit, StartsAtTheFirstTrackedBeatWhenNothingBeatsBefore)
{
    HeardBeats heard = Heard(750, 500, 4, 30000);
    for (size_t h = 0; h * kHopMs < 2700; ++h)
        heard.attacks[h] = 0;
    BeatGrid grid;
    ASSERT_TRUE(FitBeatGrid(heard, grid));
    EXPECT_NEAR(grid.firstBeat, 2750, 6);
}

TEST(BeatFit, BeatsOffTheGridDoNotMoveIt)
{
    HeardBeats heard = Heard(500, 500, 0, 30000);
    heard.beats.insert(heard.beats.begin() + 10, heard.beats[10] + 180);
    heard.beats.insert(heard.beats.begin() + 30, heard.beats[30] - 230);
    BeatGrid grid;
    ASSERT_TRUE(FitBeatGrid(heard, grid));
    EXPECT_NEAR(grid.period, 500, 1);
    EXPECT_NEAR(grid.firstBeat, 500, 6);
}

TEST(BeatFit, TooFewBeatsMakeNoGrid)
{
    HeardBeats heard = Heard(500, 500, 0, 1900);
    ASSERT_EQ(heard.beats.size(), 3u);
    BeatGrid grid;
    EXPECT_FALSE(FitBeatGrid(heard, grid));
    heard.beats.clear();
    EXPECT_FALSE(FitBeatGrid(heard, grid));
    heard.beats = {100, 100, 100, 100, 100};
    EXPECT_FALSE(FitBeatGrid(heard, grid));
}

}  // namespace
