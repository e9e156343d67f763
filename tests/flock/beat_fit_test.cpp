#include "beat_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr double kHopMs = 512 * 1000.0 / 44100;

// What would be heard of a steady beat with a drum on every beat and a
// weaker hi-hat halfway between: onsets within a millisecond or two of
// each, an attack on each (strong on the beats), and the tracker's beats
// from the tracked one on, every `trackedEvery` beats, jittered by up to a
// hop, some missed.
HeardBeats Heard(double firstBeat, double period, int firstTracked, double durationMs,
                 int trackedEvery = 1)
{
    HeardBeats heard;
    heard.hopMs = kHopMs;
    heard.durationMs = durationMs;
    heard.attacks.assign(static_cast<size_t>(durationMs / kHopMs) + 1, 0.0f);
    std::mt19937 random(3);
    std::uniform_real_distribution<double> jitter(-kHopMs / 2, kHopMs / 2);
    std::uniform_real_distribution<double> onsetJitter(-1.5, 1.5);
    for (int k = 0; firstBeat + k * period < durationMs; ++k) {
        const double time = firstBeat + k * period;
        heard.attacks[static_cast<size_t>(time / kHopMs)] = 3.0f;
        heard.onsets.push_back(time + onsetJitter(random));
        const double offbeat = time + period / 2;
        if (offbeat < durationMs) {
            heard.attacks[static_cast<size_t>(offbeat / kHopMs)] = 0.8f;
            heard.onsets.push_back(offbeat + onsetJitter(random));
        }
        if (k >= firstTracked && k % trackedEvery == 0 && k % 7 != 3)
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
        EXPECT_NEAR(grid.period, c.period, c.period * 0.0005) << c.period;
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
    heard.onsets.erase(heard.onsets.begin(), heard.onsets.begin() + 8);
    BeatGrid grid;
    ASSERT_TRUE(FitBeatGrid(heard, grid));
    EXPECT_NEAR(grid.firstBeat, 2750, 6);
}

TEST(BeatFit, BeatsOffTheGridDoNotMoveIt)
{
    HeardBeats heard = Heard(500, 500, 0, 30000);
    heard.beats.insert(heard.beats.begin() + 10, heard.beats[10] + 180);
    heard.beats.insert(heard.beats.begin() + 30, heard.beats[30] - 230);
    heard.onsets.insert(heard.onsets.begin() + 20, heard.onsets[20] + 20);
    heard.onsets.insert(heard.onsets.begin() + 40, heard.onsets[40] - 25);
    BeatGrid grid;
    ASSERT_TRUE(FitBeatGrid(heard, grid));
    EXPECT_NEAR(grid.period, 500, 1);
    EXPECT_NEAR(grid.firstBeat, 500, 6);
}

// A tracker that follows every other beat, or the hi-hats between the
// beats as well, still gives the drums' tempo: the attacks settle the
// octave.
TEST(BeatFit, SettlesTheOctaveOnTheStrongAttacks)
{
    struct Case {
        double period;
        int trackedEvery;
        bool trackHalfway;
    };
    for (const Case& c : {Case{345, 2, false}, Case{652, 1, true}, Case{500, 2, false}}) {
        HeardBeats heard = Heard(1000, c.period, 0, 60000, c.trackedEvery);
        if (c.trackHalfway) {
            const std::vector<double> beats = heard.beats;
            for (double beat : beats)
                heard.beats.push_back(beat + c.period / 2);
            std::sort(heard.beats.begin(), heard.beats.end());
        }
        BeatGrid grid;
        ASSERT_TRUE(FitBeatGrid(heard, grid));
        EXPECT_NEAR(grid.period, c.period, c.period * 0.001) << c.period;
        EXPECT_NEAR(grid.firstBeat, 1000, 3) << c.period;
    }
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
