// The frame times Ctrl+Left and Ctrl+Right step to: those of a 60 fps
// capture from 0, round(n * 1000 / 60).
#include "tool_requests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>

namespace {

// A time with the frame times on both sides. Neither equals t, even when t is a frame time itself:
// 17 goes to 33 and 0. Only at 0 does previous stay where it is.
struct FrameStepCase {
    uint32_t t;
    uint32_t next;
    uint32_t previous;
};

void PrintTo(const FrameStepCase& c, std::ostream* out)
{
    *out << "t=" << c.t;
}

class FrameStepTest : public testing::TestWithParam<FrameStepCase> {};

TEST_P(FrameStepTest, StepsToTheNeighbouringCaptureFrames)
{
    const FrameStepCase& c = GetParam();
    EXPECT_EQ(NextFrameTime(c.t), c.next);
    EXPECT_EQ(PreviousFrameTime(c.t), c.previous);
}

// Frame n is at 16.67 n ms: 0, 17, 33, 50, ... 983, 1000, 1017, ... 59983, 60000.
INSTANTIATE_TEST_SUITE_P(Tool, FrameStepTest,
                         testing::Values(FrameStepCase{0, 17, 0}, FrameStepCase{1, 17, 0},
                                         FrameStepCase{16, 17, 0}, FrameStepCase{17, 33, 0},
                                         FrameStepCase{18, 33, 17}, FrameStepCase{33, 50, 17},
                                         FrameStepCase{34, 50, 33}, FrameStepCase{50, 67, 33},
                                         FrameStepCase{999, 1000, 983},
                                         FrameStepCase{1000, 1017, 983},
                                         FrameStepCase{59999, 60000, 59983},
                                         FrameStepCase{60000, 60017, 59983},
                                         FrameStepCase{3600000, 3600017, 3599983}));

// The frame times as a capture counts them, in floating point.
uint32_t CaptureFrame(int64_t n)
{
    // n * 1000 / 60 is n * 50 / 3, whose fraction is 0, 1/3 or 2/3, so there is never a half to
    // round: frame 1 is 17 and frame 2 is 33.
    return static_cast<uint32_t>(std::lround(static_cast<double>(n) * 1000.0 / 60.0));
}

TEST(FrameStepTest, NoCaptureFrameLiesBetweenATimeAndItsNeighbours)
{
    // Kept from one t to the next, since it can only grow; the whole test walks the frames once.
    int64_t n = 0;  // the first capture frame after t
    for (uint32_t t = 0; t <= 120000; ++t) {
        while (CaptureFrame(n) <= t)
            ++n;
        ASSERT_EQ(NextFrameTime(t), CaptureFrame(n)) << "t=" << t;
        // After the loop n - 1 is the last frame at or before t. If it is t itself, the previous
        // one is a frame further back: t = 17 has n = 2 and goes to frame 0, t = 18 goes to frame
        // 1. At t = 0 this gives -1, for which 0 is expected.
        const int64_t before = CaptureFrame(n - 1) == t ? n - 2 : n - 1;
        ASSERT_EQ(PreviousFrameTime(t), before < 0 ? 0 : CaptureFrame(before)) << "t=" << t;
    }
}

}  // namespace
