// Kaleidoscopes, swarm groups, group copies and ribbons in the real player
// under Xvfb, with Kelvane.so and the test 'SWRM' producer swarms.so.
//
// With the first camera (near 5, frustum 2 x 1.5 at the near distance) a
// point (x, y) at z = -10 shows at window pixel (320 + 160 x, 240 - 160 y).
#include "description_parts.h"
#include "kelvane_demo.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

const ScreenColor kClear{0, 0, 80};
const ScreenColor kRed{255, 0, 0};
const ScreenColor kGreen{0, 255, 0};
constexpr float kPi = 3.14159265f;

struct Pixel {
    int x;
    int y;
};

Pixel OnScreen(float x, float y)
{
    return Pixel{static_cast<int>(std::lround(320 + 160 * x)),
                 static_cast<int>(std::lround(240 - 160 * y))};
}

// A red square 0.4 units wide at (x, y) in group.
RectWords SmallSquare(int32_t group, int32_t x = 0, int32_t y = 0)
{
    RectWords rect{group};
    rect.x = x;
    rect.y = y;
    rect.z = 0;
    rect.scale = 20000;
    return rect;
}

// Pixels are clamped into the window, where a copy at its edge still shows.
ScreenColor At(const ScreenPicture& picture, Pixel pixel)
{
    const int x = std::min(std::max(pixel.x, 0), KelvaneDemo::kWidth - 1);
    const int y = std::min(std::max(pixel.y, 10), KelvaneDemo::kHeight - 11);
    return picture.At(x, y);
}

struct KaleidoCase {
    const char* name;
    int32_t copies;
    int32_t offset;
    std::vector<int> shown;   // degrees
    std::vector<int> absent;  // degrees
};

void PrintTo(const KaleidoCase& c, std::ostream* out)
{
    *out << c.name;
}

class KaleidoscopePixels : public ::testing::TestWithParam<KaleidoCase> {};

// A square 1.5 units right of the middle, copied around it in steps of 60
// degrees: its copies lie on the circle of radius 1.5 (240 pixels), and
// nothing is drawn on a circle of radius 1 or between the copies.
TEST_P(KaleidoscopePixels, CopiesLieOnTheCircleOfTheChildsDistance)
{
    const KaleidoCase& c = GetParam();
    KelvaneDemo demo;
    KaleidoWords kaleido{GroupWords{demo.Name("kaleido")}};
    kaleido.group.z = -10000;
    kaleido.copies = c.copies;
    kaleido.offset = c.offset;
    kaleido.step.qz = 50000;  // sin 30 degrees: a step of 60 degrees
    kaleido.step.qw = 86603;
    RectWords middle = SmallSquare(KelvaneDemo::kWorld);
    middle.z = -10000;
    middle.red = 0;
    middle.green = 255;
    demo.Write(ShowTrack(kClear) + RectTrack(SmallSquare(kaleido.group.name, 1500)) +
               RectTrack(middle) + KaleidoTrack(kaleido) + ClearTrack());
    const ScreenPicture picture = demo.PlayAndCapture();
    ASSERT_FALSE(picture.Empty());
    EXPECT_EQ(At(picture, OnScreen(0, 0)), kGreen) << "the picture was drawn";
    auto onCircle = [](float radius, float degrees) {
        const float angle = degrees * kPi / 180.0f;
        return OnScreen(radius * std::cos(angle), radius * std::sin(angle));
    };
    for (int degrees : c.shown) {
        EXPECT_EQ(At(picture, onCircle(1.5f, degrees)), kRed) << degrees << " degrees";
        EXPECT_EQ(At(picture, onCircle(1.0f, degrees)), kClear) << degrees << " degrees, r 1";
    }
    for (int degrees : c.absent)
        EXPECT_EQ(At(picture, onCircle(1.5f, degrees)), kClear) << degrees << " degrees";
    for (int degrees = 30; degrees < 360; degrees += 60)
        EXPECT_EQ(At(picture, onCircle(1.5f, degrees)), kClear) << degrees << " degrees";
    EXPECT_EQ(demo.Log(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Words, KaleidoscopePixels,
    ::testing::Values(KaleidoCase{"SixFromOffsetZero", 6, 0, {0, 60, 120, 180, 240, 300}, {}},
                      KaleidoCase{"ThreeFromOffsetZero", 3, 0, {0, 60, 120}, {180, 240, 300}},
                      KaleidoCase{"ThreeFromOffsetOne", 3, 1, {60, 120, 180}, {0, 240, 300}},
                      KaleidoCase{"NoCopies", 0, 0, {}, {0, 60, 120, 180, 240, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

// grid12: particle p at column p % 4 and row p / 4 of a grid one unit apart
// (x -1.5 to 1.5, y 1 to -1).
Pixel GridParticle(int p)
{
    return OnScreen(static_cast<float>(p % 4) - 1.5f, 1.0f - static_cast<float>(p / 4));
}

TEST(SwarmGroupPixels, FirstParticleTenAndFiveCopiesOfTwelveShowTenAndEleven)
{
    KelvaneDemo demo(true);
    SwarmGroupWords swarm{GroupWords{demo.Name("swarm")}, demo.Name("grid12")};
    swarm.group.z = -10000;
    swarm.firstParticle = 10;
    swarm.copyCount = 5;
    demo.Write(ShowTrack(kClear) + RectTrack(SmallSquare(swarm.group.name)) +
               SwarmGroupTrack(swarm) + ClearTrack());
    const ScreenPicture picture = demo.PlayAndCapture();
    ASSERT_FALSE(picture.Empty());
    for (int p = 0; p < 12; ++p)
        EXPECT_EQ(At(picture, GridParticle(p)), p >= 10 ? kRed : kClear) << "particle " << p;
    EXPECT_EQ(demo.Log(), "");
}

struct UnrefreshedSwarmCase {
    const char* name;
    const char* swarm;
    // The swarm's particles that lie in the window (grid12's all, line10's
    // from x -1.5 to 1.5).
    std::vector<Pixel> particles;
    // A ribbon on the same swarm that ends at 300 ms: its release frees the
    // snapshot of an unstable swarm that the group acquired last.
    bool endingRibbon;
};

void PrintTo(const UnrefreshedSwarmCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<Pixel> GridParticles()
{
    std::vector<Pixel> pixels;
    for (int p = 0; p < 12; ++p)
        pixels.push_back(GridParticle(p));
    return pixels;
}

class UnrefreshedSwarmGroup : public ::testing::TestWithParam<UnrefreshedSwarmCase> {};

// Show3D runs first in every frame, before Clear3D and the swarm group's
// event: it draws the world as the last frame left it, in which the group
// still holds the swarm that it acquired then. That swarm is not this
// frame's, so the group draws nothing, and a green square in the world shows
// that the frame was drawn. (In the sanitizer build a read of the freed
// snapshot ends the player.)
TEST_P(UnrefreshedSwarmGroup, DrawsNothing)
{
    const UnrefreshedSwarmCase& c = GetParam();
    KelvaneDemo demo(true);
    SwarmGroupWords swarm{GroupWords{demo.Name("swarm")}, demo.Name(c.swarm)};
    swarm.group.z = -10000;
    swarm.copyCount = 12;
    RectWords marker = SmallSquare(KelvaneDemo::kWorld);
    marker.z = -10000;
    marker.red = 0;
    marker.green = 255;
    RibbonWords ribbon{swarm.swarm, KelvaneDemo::kWorld};
    ribbon.z = -20000;
    const std::string ribbonTrack = c.endingRibbon ? RibbonTrack(ribbon, 0, 300) : "";
    demo.Write(RectTrack(marker) + RectTrack(SmallSquare(swarm.group.name)) + ribbonTrack +
               SwarmGroupTrack(swarm) + ClearTrack() + ShowTrack(kClear));
    const ScreenPicture picture = demo.PlayAndCapture(600);
    ASSERT_FALSE(picture.Empty());
    EXPECT_EQ(At(picture, OnScreen(0, 0)), kGreen) << "the frame was drawn";
    for (const Pixel& particle : c.particles)
        EXPECT_EQ(At(picture, particle), kClear) << particle.x << ", " << particle.y;
}

INSTANTIATE_TEST_SUITE_P(
    Swarms, UnrefreshedSwarmGroup,
    ::testing::Values(UnrefreshedSwarmCase{"Stable", "grid12", GridParticles(), false},
                      UnrefreshedSwarmCase{"FreedByARibbonsRelease",
                                           "drift10",
                                           {OnScreen(-1.5f, 0), OnScreen(-0.5f, 0),
                                            OnScreen(0.5f, 0), OnScreen(1.5f, 0)},
                                           true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CopyPixels, TwoDestinationsGiveThreeRectangles)
{
    KelvaneDemo demo;
    GroupWords source{demo.Name("source")};
    source.z = -10000;
    GroupWords left{demo.Name("left")}, right{demo.Name("right")};
    left.x = -1500;
    right.x = 1500;
    demo.Write(ShowTrack(kClear) + CopyTrack(source.name, {left.name, right.name}) +
               RectTrack(SmallSquare(source.name)) + GroupTrack(source) + GroupTrack(left) +
               GroupTrack(right) + ClearTrack());
    const ScreenPicture picture = demo.PlayAndCapture();
    ASSERT_FALSE(picture.Empty());
    for (float x : {-1.5f, 0.0f, 1.5f})
        EXPECT_EQ(At(picture, OnScreen(x, 0)), kRed) << "x " << x;
    for (float x : {-0.75f, 0.75f, -1.9f, 1.9f})
        EXPECT_EQ(At(picture, OnScreen(x, 0)), kClear) << "x " << x;
    EXPECT_EQ(demo.Log(), "");
}

// Two events copy the source into one destination: an additive grey of 100
// drawn twice reads 200. The source itself lies outside the window, the
// destination moves its copies to the middle.
TEST(CopyPixels, TwoCopyEventsAddUp)
{
    KelvaneDemo demo;
    GroupWords source{demo.Name("source")};
    source.x = 5000;
    source.z = -10000;
    GroupWords destination{demo.Name("destination")};
    destination.x = -5000;
    RectWords grey = SmallSquare(source.name);
    grey.red = grey.green = grey.blue = 100;
    grey.blendSrc = GL_ONE;
    grey.blendDst = GL_ONE;
    const ScreenColor black{0, 0, 0};
    demo.Write(ShowTrack(black) + CopyTrack(source.name, {destination.name}) +
               CopyTrack(source.name, {destination.name}) + RectTrack(grey) +
               GroupTrack(source) + GroupTrack(destination) + ClearTrack());
    const ScreenPicture picture = demo.PlayAndCapture();
    ASSERT_FALSE(picture.Empty());
    EXPECT_EQ(At(picture, OnScreen(0, 0)), (ScreenColor{200, 200, 200}));
    EXPECT_EQ(At(picture, OnScreen(1, 0)), black);
    EXPECT_EQ(demo.Log(), "");
}

bool IsClear(const ScreenColor& color)
{
    return color == kClear;
}

// line10 (stable) and drift10 (unstable) hold the same ten particles, and
// both are moved up by 2 units from 300 ms on. The stable ribbon was built
// once at the start and stays; the unstable one follows.
TEST(RibbonPixels, UnstableSwarmIsFollowedAndStableOneKept)
{
    KelvaneDemo demo(true);
    const int32_t line = demo.Name("line10");
    const int32_t drift = demo.Name("drift10");
    RibbonWords stable{line, KelvaneDemo::kWorld};
    stable.x = -1000;
    stable.segment = 10;
    stable.scale = 20000;
    RibbonWords moving = stable;
    moving.swarm = drift;
    moving.x = 1000;
    demo.Write(ShowTrack(kClear) + RibbonTrack(stable) + RibbonTrack(moving) +
               MoveSwarmTrack(line, 0, 2000, 0, 0, 300) +
               MoveSwarmTrack(drift, 0, 2000, 0, 0, 300) + ClearTrack());
    const ScreenPicture picture = demo.PlayAndCapture(600);
    ASSERT_FALSE(picture.Empty());
    // Each ribbon is 1.8 units long and 0.2 high; moved, 0.4 units up.
    EXPECT_FALSE(IsClear(At(picture, OnScreen(-1.0f, 0)))) << At(picture, OnScreen(-1.0f, 0));
    EXPECT_TRUE(IsClear(At(picture, OnScreen(-1.0f, 0.4f))));
    EXPECT_FALSE(IsClear(At(picture, OnScreen(1.0f, 0.4f)))) << At(picture, OnScreen(1.0f, 0.4f));
    EXPECT_TRUE(IsClear(At(picture, OnScreen(1.0f, 0))));
    // The particles' own colours, opaque: red grows along the ribbon.
    const ScreenColor start = At(picture, OnScreen(-1.85f, 0));
    const ScreenColor end = At(picture, OnScreen(-0.15f, 0));
    EXPECT_LT(start.r, end.r) << start << " " << end;
    EXPECT_NEAR(start.g, 0x20, 2);
    EXPECT_NEAR(end.b, 0x30, 2);
    const std::vector<std::string> record = demo.Fixture().Record();
    EXPECT_EQ(Matching(record, "swarms acquire line10").size(), 1u);
    EXPECT_GT(Matching(record, "swarms acquire drift10").size(), 5u);
    EXPECT_EQ(demo.Log(), "");
}

bool Near(const ScreenColor& a, const ScreenColor& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

int CountNear(const ScreenPicture& picture, const ScreenColor& color, int tolerance)
{
    int count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            count += Near(picture.At(x, y), color, tolerance) ? 1 : 0;
    return count;
}

// The bundled swarm demo, from its middle: swarm groups and ribbons from the
// test producer, and it ends by itself with an empty log.
TEST(SwarmDemoDirectory, PlaysToItsEndShowingSwarmsAndRibbons)
{
    DemoFixture demo;
    demo.LinkFile(KELVANE_MODULE, "Kelvane.so");
    demo.AddLibrary("swarms");
    demo.UseBundledDescription("swarms/swarms.xml");
    demo.WriteDisplayConfig("[video]\nwidth = 400\nheight = 300\n[audio]\nenabled = no\n");
    auto player = demo.Start({"9000"});
    std::this_thread::sleep_for(std::chrono::milliseconds(1800));
    const ScreenPicture picture = CaptureScreen(400, 300, demo.Dir().File("screen.rgb"));
    const PlayerRun run = player->Wait(std::chrono::seconds(60));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(demo.Log(), "");
    ASSERT_FALSE(picture.Empty());
    // The lanterns of the swarm groups and the white ring of the kaleidoscope
    // show, and the ribbons bring many colours.
    EXPECT_GT(CountNear(picture, ScreenColor{255, 200, 80}, 30), 50);
    EXPECT_GT(CountNear(picture, ScreenColor{235, 235, 255}, 20), 20);
    std::set<int> colours;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const ScreenColor c = picture.At(x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 100u);
}

}  // namespace
