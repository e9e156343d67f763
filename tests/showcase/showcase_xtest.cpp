// The showcase played by the real player under Xvfb with Kelvane.so,
// Flock.so and its music made by the project's script: from a start offset
// in each of its scenes it draws a rich picture, ends cleanly on Esc and
// leaves the log empty. While the insets play, both render textures show.
#include "demo_fixture.h"
#include "played_demo.h"
#include "screen_capture.h"
#include "showcase_demo.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// The share of pixels whose brightest channel is above 60.
double LitShare(const ScreenPicture& picture)
{
    int lit = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const ScreenColor c = picture.At(x, y);
            lit += std::max({c.r, c.g, c.b}) > 60 ? 1 : 0;
        }
    return static_cast<double>(lit) / (picture.width * picture.height);
}

bool Rich(const ScreenPicture& picture)
{
    return !picture.Empty() && DistinctColours(picture) > 2000 && LitShare(picture) > 0.05;
}

// The share of pixels of the rectangle (thousandths of the window, as
// ShowTexture places them) that have exactly this colour, give or take 2.
double ShareOf(const ScreenPicture& picture, int left, int top, int width, int height,
               const ScreenColor& colour)
{
    int matching = 0, all = 0;
    for (int y = top * kHeight / 1000; y < (top + height) * kHeight / 1000; ++y)
        for (int x = left * kWidth / 1000; x < (left + width) * kWidth / 1000; ++x) {
            const ScreenColor c = picture.At(x, y);
            matching += std::abs(c.r - colour.r) <= 2 && std::abs(c.g - colour.g) <= 2 &&
                                std::abs(c.b - colour.b) <= 2
                            ? 1
                            : 0;
            ++all;
        }
    return static_cast<double>(matching) / all;
}

struct Scene {
    const char* name;
    int startMs;
};

std::ostream& operator<<(std::ostream& out, const Scene& scene)
{
    return out << scene.name << " from " << scene.startMs << " ms";
}

class ShowcaseScenes : public ::testing::TestWithParam<Scene> {
protected:
    // Plays the showcase from the scene's start until the picture is rich
    // (or 30 s have passed), ends it with Esc and returns the last picture.
    ScreenPicture PlayAndCapture()
    {
        if (!PrepareShowcase(demo, kWidth, kHeight)) {
            ADD_FAILURE() << "the showcase's music could not be made";
            return ScreenPicture{};
        }
        auto player = demo.Start({std::to_string(GetParam().startMs)});
        ScreenPicture picture;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            picture = CaptureScreen(kWidth, kHeight, demo.Dir().File("screen.rgb"));
        } while (!Rich(picture) && std::chrono::steady_clock::now() < deadline);
        const PlayerRun run = EndWithEscape(demo, *player, std::chrono::seconds(60));
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, 0);
        return picture;
    }

    DemoFixture demo;
};

TEST_P(ShowcaseScenes, DrawARichPictureWithAnEmptyLog)
{
    const ScreenPicture picture = PlayAndCapture();
    ASSERT_FALSE(picture.Empty());
    EXPECT_GT(DistinctColours(picture), 2000u);
    EXPECT_GT(LitShare(picture), 0.05);
    EXPECT_EQ(demo.Log(), "");
    // The beats of the music were found and kept beside it.
    EXPECT_NE(demo.Dir().Read("showcase.ogg.beats").find("\nsteady "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Offsets, ShowcaseScenes,
                         ::testing::Values(Scene{"Bloom", 4000}, Scene{"Tunnel", 10000},
                                           Scene{"Flock", 17000}, Scene{"Drop", 46000}),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                             return std::string(info.param.name);
                         });

class ShowcaseInsets : public ShowcaseScenes {};

// From 24 s both insets are in place: the camera above in Render1 at the
// upper right over its dark teal, the camera beside in Render2 at the lower
// left over its dark purple. Where the birds are not, the insets show
// exactly those clear colours.
TEST_P(ShowcaseInsets, ShowBothRenderTextures)
{
    const ScreenPicture picture = PlayAndCapture();
    ASSERT_FALSE(picture.Empty());
    EXPECT_GT(ShareOf(picture, 650, 40, 310, 310, {0, 25, 40}), 0.4);
    EXPECT_GT(ShareOf(picture, 40, 650, 310, 310, {30, 10, 40}), 0.4);
    EXPECT_LT(ShareOf(picture, 350, 350, 300, 300, {0, 25, 40}), 0.05);
    EXPECT_EQ(demo.Log(), "");
}

INSTANTIATE_TEST_SUITE_P(Offsets, ShowcaseInsets, ::testing::Values(Scene{"Insets", 24000}),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
