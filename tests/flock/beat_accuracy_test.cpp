#include "beat_accuracy.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

// Music like a demo's, three minutes at each tempo (made by the test
// fixture with scripts/measure-beats.sh): three bars of silence, a pad, then
// the drums from bar 7 on, a break and a bar of silence halfway.
constexpr int kSilentBeats = 3 * 4;
constexpr int kBeatsBeforeTheKick = 7 * 4;
// Every beat of the grid, over the whole file, lies this close to a true
// beat.
constexpr double kMostOffMs = 15;

struct Tempo {
    int bpm;
};

void PrintTo(const Tempo& tempo, std::ostream* out)
{
    *out << tempo.bpm << " BPM";
}

class DemoMusic : public testing::TestWithParam<Tempo> {};

TEST_P(DemoMusic, EveryBeatLiesOnATrueBeat)
{
    const int bpm = GetParam().bpm;
    const std::string music =
        std::string(DEMO_MUSIC_DIR) + "/demo-" + std::to_string(bpm) + "bpm-180s.ogg";
    BeatAccuracy accuracy;
    std::string reason;
    ASSERT_TRUE(MeasureBeatAccuracy(music, bpm, accuracy, reason)) << reason;
    ASSERT_TRUE(accuracy.steady);
    const double period = 60000.0 / bpm;
    // The octave: neither half nor double the tempo.
    EXPECT_NEAR(accuracy.bpm, bpm, bpm * 0.001);
    EXPECT_LE(accuracy.worstMs, kMostOffMs);
    // The grid starts with the music, not in the silence before it, and by
    // the first kick at the latest.
    EXPECT_GE(accuracy.firstBeatMs, kSilentBeats * period - kMostOffMs);
    EXPECT_LE(accuracy.firstBeatMs, kBeatsBeforeTheKick * period + kMostOffMs);
    std::printf("%d BPM: %.3f BPM found, first beat %.1f ms, %d beats, farthest %.1f ms\n", bpm,
                accuracy.bpm, accuracy.firstBeatMs, accuracy.beats, accuracy.worstMs);
}

INSTANTIATE_TEST_SUITE_P(Tempi, DemoMusic,
                         testing::Values(Tempo{92}, Tempo{120}, Tempo{128}, Tempo{140},
                                         Tempo{174}));

}  // namespace
