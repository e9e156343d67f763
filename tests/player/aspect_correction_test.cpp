#include "aspect_correction.h"

#include <gtest/gtest.h>

#include <ostream>

struct AspectCase {
    int32_t width, height;
    float screenRatio;
    int32_t demoX, demoY;
    bool corrected;
    ViewportRect expected;
};

void PrintTo(const AspectCase& c, std::ostream* out)
{
    *out << c.width << "x" << c.height << " screen " << c.screenRatio << " demo " << c.demoX
         << ":" << c.demoY;
}

class AspectCorrection : public ::testing::TestWithParam<AspectCase> {};

TEST_P(AspectCorrection, CentresTheDemoWithBars)
{
    const AspectCase& c = GetParam();
    const auto viewport =
        AspectCorrectedViewport(c.width, c.height, c.screenRatio, c.demoX, c.demoY);
    ASSERT_EQ(viewport.has_value(), c.corrected);
    if (!c.corrected)
        return;
    EXPECT_EQ(viewport->x, c.expected.x);
    EXPECT_EQ(viewport->y, c.expected.y);
    EXPECT_EQ(viewport->width, c.expected.width);
    EXPECT_EQ(viewport->height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AspectCorrection,
    ::testing::Values(
        // A wide screen: bars left and right.
        AspectCase{1280, 720, 16.0f / 9.0f, 4, 3, true, {160, 0, 960, 720}},
        // A taller screen: bars at top and bottom. 16/9 as a float is a hair
        // above 16/9, so the height truncates to 719, not 720.
        AspectCase{1280, 1024, 5.0f / 4.0f, 16, 9, true, {0, 152, 1280, 719}},
        // The same ratio: nothing to do.
        AspectCase{800, 600, 4.0f / 3.0f, 4, 3, false, {}},
        // Within 0.01 either way: nothing to do.
        AspectCase{800, 600, 4.0f / 3.0f + 0.0099f, 4, 3, false, {}},
        AspectCase{800, 600, 4.0f / 3.0f - 0.0099f, 4, 3, false, {}},
        // Just beyond 0.01: corrected.
        AspectCase{800, 600, 4.0f / 3.0f + 0.02f, 4, 3, true, {6, 0, 788, 600}}));
