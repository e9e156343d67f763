/*
 * Checks the arithmetic that places frames in demo time: the clock, the time of a single frame,
 * and the number of frames up to a last time. Most expected values are worked out by hand; the
 * counts are compared with stepping through the frame times one by one.
 */
#include "frame_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(FrameClock, GivesStartPlusTheRoundedFrameTime)
{
    const DemoClock clock60 = FrameClock(1000, 60);
    std::vector<uint32_t> times;
    for (int n = 0; n < 7; ++n)
        times.push_back(clock60());
    EXPECT_EQ(times, (std::vector<uint32_t>{1000, 1017, 1033, 1050, 1067, 1083, 1100}));

    // 1000 / 16 = 62.5: halves round up.
    EXPECT_EQ(FrameTime(0, 16, 1), 63u);
    EXPECT_EQ(FrameTime(0, 16, 3), 188u);  // 187.5
    EXPECT_EQ(FrameTime(0, 24, 1), 42u);
    EXPECT_EQ(FrameTime(0, 24, 2), 83u);
    EXPECT_EQ(FrameTime(0, 1000, 123), 123u);
    EXPECT_EQ(FrameTime(0, 7, 1), 143u);
}

TEST(FrameClock, NeverDriftsOverLongCaptures)
{
    // An hour at 60 fps: frame 216000 is exactly 3,600,000 ms in, and frame
    // 216001 still rounds from the exact time.
    EXPECT_EQ(FrameTime(5, 60, 216000), 3600005u);
    // The exact offset is 3600016.67 ms, rounded to 3600017. Adding a rounded 17 ms for each frame
    // would be over a minute off by now.
    EXPECT_EQ(FrameTime(5, 60, 216001), 3600022u);
}

TEST(FrameClock, CountsTheFramesUpToTheLastTimeIncluded)
{
    for (const uint32_t fps : {1u, 7u, 16u, 24u, 25u, 30u, 60u, 144u, 1000u}) {
        for (const uint32_t span : {0u, 1u, 8u, 62u, 63u, 999u, 1000u, 20000u}) {
            uint64_t expected = 0;
            while (FrameTime(300, fps, expected) <= 300 + span)
                ++expected;
            EXPECT_EQ(FrameCount(300, 300 + span, fps), expected)
                << fps << " fps over " << span << " ms";
        }
    }
    EXPECT_EQ(FrameCount(300, 299, 60), 0u);
    // One frame for each millisecond, with 0 included, is one more than 32 bits can hold.
    EXPECT_EQ(FrameCount(0, UINT32_MAX, 1000), uint64_t{UINT32_MAX} + 1);
}

}  // namespace
