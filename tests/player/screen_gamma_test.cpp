/*
 * Checks the 256-entry ramp that ComputeGammaRamp fills: entry i is (i/256)^(1/gamma) * 65535, cut
 * to a whole number and held at 65535.
 */
#include "screen_gamma.h"

#include <gtest/gtest.h>

TEST(GammaRamp, OneIsNotTheIdentityBecauseTheDivisorIs256)
{
    uint16_t ramp[256];
    ComputeGammaRamp(1.0, ramp);
    EXPECT_EQ(ramp[0], 0);
    EXPECT_EQ(ramp[1], 255);      // 65535 / 256 = 255.99..., truncated
    EXPECT_EQ(ramp[128], 32767);  // 0.5 * 65535 = 32767.5
    EXPECT_EQ(ramp[255], 65279);
}

TEST(GammaRamp, TwoBrightensTheMiddle)
{
    uint16_t ramp[256];
    ComputeGammaRamp(2.0, ramp);
    EXPECT_EQ(ramp[64], 32767);  // sqrt(0.25) * 65535
    EXPECT_EQ(ramp[0], 0);
    EXPECT_EQ(ramp[255], 65406);  // sqrt(255/256) * 65535 = 65406.9
}

TEST(GammaRamp, ValuesAboveTheTopAreClamped)
{
    uint16_t ramp[256];
    // For i = 1 the power gives 256, far above what a uint16_t holds.
    ComputeGammaRamp(-1.0, ramp);  // (i/256)^-1 grows past 1
    EXPECT_EQ(ramp[1], 65535);
}
