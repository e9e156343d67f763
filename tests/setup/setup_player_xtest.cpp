// The real player with its setup window under Xvfb, driven through X with
// xdotool as a person would: what the choices do to the demo (the window X
// shows, the viewport a library sees, the music's level through SDL's disk
// audio, the gamma ramps SDL is given), the ways the window ends, the ways it
// cannot be shown, and what it looks like.
#include "audio_analysis.h"
#include "demo_fixture.h"
#include "description_parts.h"
#include "screen_capture.h"
#include "setup_window_driver.h"
#include "x_windows.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace SetupLayout;

const char kCannotOpen[] =
    "We couldn't initialize the setup window. We'll just continue with the settings in the "
    "SDL.ini file, and hope we can initialize a window for the demo...\n";

// The line the gamma recorder writes for the ramp of gamma: its red entries
// 1, 64, 128 and 255, each (i / 256) ^ (1 / gamma) of 65535.
std::string RampLine(double gamma)
{
    std::string line = "ramp";
    for (int i : {1, 64, 128, 255})
        line += " " + std::to_string(static_cast<int>(std::pow(i / 256.0, 1.0 / gamma) * 65535.0));
    return line + " grey";
}

// The tone of DemoFixture::MakeToneMusic at full volume peaks at 0.8 of full
// scale; SDL_mixer scales it by the volume (0 to 128, more is 128).
constexpr int kFullTone = 26214;

struct Played {
    PlayerRun run;
    PlayerWindow window;  // while the demo played
    std::vector<std::string> viewport;
    std::vector<std::string> ramps;
    int peak = -1;
    std::string log;
};

// A 4:3 demo of the viewport library, which records the viewport as it
// sees it and every frame, with two seconds of a tone as its music.
class SetupDemo {
public:
    explicit SetupDemo(int runningTime = 1500)
    {
        demo.AddLibrary("viewport");
        demo.AddSetupFont();
        demo.MakeToneMusic("ogg", 0);
        demo.WriteDescription("<Library FileName=\"viewport.so\"><F Name=\"Effect0\"/></Library>",
                              Settings(runningTime, true, "music.ogg",
                                       "AspectRatioX=\"4\" AspectRatioY=\"3\""),
                              Track(Event("viewport.so", "Effect0", 0, 100000)));
    }

    // Music to a file, gamma ramps recorded.
    std::vector<std::string> Environment() const
    {
        return {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + demo.Dir().File("audio.raw"),
                "SDL_DISKAUDIODELAY=10", "LD_PRELOAD=" GAMMA_RECORDER,
                "MORVEX_GAMMA_FILE=" + demo.Dir().File("gamma.txt")};
    }

    // Starts the player with arguments, lets hand make its choices in the
    // setup window, presses "Start Demo", looks at the window once the demo
    // draws and waits for the end.
    Played Play(const std::vector<std::string>& arguments, const std::function<void()>& hand)
    {
        Played played;
        auto player = demo.StartWithSetupWindow(arguments, Environment());
        EXPECT_TRUE(WaitForSetupWindow()) << "no setup window";
        hand();
        EXPECT_TRUE(PressStartDemo());
        if (demo.WaitForRecord("viewport Effect0 phase=1"))
            played.window = FindPlayerWindow();
        played.run = player->Wait(std::chrono::seconds(60));
        played.viewport = Matching(demo.Record(), "viewport viewport");
        played.ramps = SplitLines(demo.Dir().Read("gamma.txt"));
        played.peak = PeakAmplitude(demo.Dir().Read("audio.raw"));
        played.log = demo.Log();
        return played;
    }

    DemoFixture demo;
};

// Nothing touched: full screen at 1280 x 1024, aspect 4/3, and the volume
// and gamma of the command line.
TEST(SetupWindowPlayer, StartWithoutTouchingAnythingGivesTheDefaults)
{
    SetupDemo demo;
    const Played played = demo.Play({"0", "64", "1.3"}, [] {});
    EXPECT_EQ(played.run.exitCode, 0);
    EXPECT_EQ(played.log, "");
    EXPECT_TRUE(played.window.found);
    EXPECT_TRUE(played.window.fullscreen) << played.window;
    EXPECT_EQ(played.window.width, 1280);
    EXPECT_EQ(played.window.height, 1024);
    EXPECT_EQ(played.viewport, std::vector<std::string>{"viewport viewport 0 0 1280 1024"});
    // The gamma went through single precision, then back at the end.
    EXPECT_EQ(played.ramps,
              (std::vector<std::string>{RampLine(static_cast<double>(1.3f)), RampLine(1.0)}));
    EXPECT_GT(played.peak, kFullTone * 64 / 128 * 9 / 10);
    EXPECT_LT(played.peak, kFullTone * 64 / 128 * 11 / 10);
}

struct ChoiceCase {
    const char* name;
    std::function<void()> hand;
    PlayerWindow window;  // found, fullscreen, width, height
    const char* viewport;
    std::vector<std::string> ramps;
    bool silent;
};

void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.name;
}

class SetupChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SetupChoice, ReachesTheDemo)
{
    const ChoiceCase& c = GetParam();
    SetupDemo demo;
    const Played played = demo.Play({}, c.hand);
    EXPECT_EQ(played.run.exitCode, 0);
    EXPECT_EQ(played.log, "");
    EXPECT_TRUE(played.window.found);
    EXPECT_EQ(played.window.fullscreen, c.window.fullscreen) << played.window;
    EXPECT_EQ(played.window.width, c.window.width) << played.window;
    EXPECT_EQ(played.window.height, c.window.height) << played.window;
    EXPECT_EQ(played.viewport, std::vector<std::string>{std::string("viewport viewport ") + c.viewport});
    EXPECT_EQ(played.ramps, c.ramps);
    if (c.silent)
        EXPECT_EQ(played.peak, 0);
    else
        EXPECT_GT(played.peak, kFullTone * 9 / 10);  // the command line's 255: full volume
}

PlayerWindow FullScreen(int width, int height)
{
    return PlayerWindow{true, true, width, height, 1280, 1024};
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SetupChoice,
    ::testing::Values(
        // 1280 x 720 with bars left and right for the 4:3 demo.
        ChoiceCase{"SixteenNineScreen", [] { ChooseInComboBox(kAspectBoxX, kAspectBoxY, 2); },
                   FullScreen(1280, 720), "160 0 960 720", {}, false},
        // 1280 x 1024 at 5/4: bars at the top and the bottom, 959 high
        // since 4/3 is held in single precision.
        ChoiceCase{"FiveFourScreen", [] { ChooseInComboBox(kAspectBoxX, kAspectBoxY, 0); },
                   FullScreen(1280, 1024), "0 33 1280 959", {}, false},
        ChoiceCase{"SixFortyByFourEightyInAWindow",
                   [] {
                       ChooseInComboBox(kResolutionBoxX, kResolutionBoxY, 0);
                       ToggleFullscreen();
                   },
                   PlayerWindow{true, false, 640, 480, 640, 480}, "0 0 640 480", {}, false},
        ChoiceCase{"VolumeSliderAtItsLeftEnd", [] { SetVolumeSlider(0); }, FullScreen(1280, 1024),
                   "0 0 1280 1024", {}, true},
        ChoiceCase{"GammaForCRTs", [] { ChooseInComboBox(kGammaBoxX, kGammaBoxY, 2); },
                   FullScreen(1280, 1024), "0 0 1280 1024",
                   {RampLine(static_cast<double>(1.1f)), RampLine(1.0)}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A demo whose own settings say where it plays when the window does not
// come: 320 x 240, no audio.
class NoSetupWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        demo.AddLibrary("viewport");
        demo.WriteDescription("<Library FileName=\"viewport.so\"><F Name=\"Effect0\"/></Library>",
                              Settings(300), Track(Event("viewport.so", "Effect0", 0, 300)));
    }

    PlayerRun Play(const std::vector<std::string>& environment = {})
    {
        return demo.StartWithSetupWindow({}, environment)->Wait(std::chrono::seconds(60));
    }

    DemoFixture demo;
};

TEST_F(NoSetupWindow, MissingFontIsLoggedAndTheDemoPlaysWithSDLIni)
{
    demo.WriteDisplayConfig(kSmallWindow);
    const PlayerRun run = Play();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(demo.Log(), "Error 1 during opening of font FreeSerif.ttf!\n");
    EXPECT_EQ(Matching(demo.Record(), "viewport viewport"),
              std::vector<std::string>{"viewport viewport 0 0 320 240"});
}

// The dummy video driver has no OpenGL, so the setup window cannot open;
// the demo's "SDL.ini" names the X driver.
TEST_F(NoSetupWindow, WindowThatCannotOpenIsLoggedAndTheDemoPlaysWithSDLIni)
{
    demo.AddSetupFont();
    demo.WriteDisplayConfig("[video]\nwidth = 320\nheight = 240\ndriver = x11\n"
                            "[audio]\nenabled = no\n");
    const PlayerRun run = Play({"SDL_VIDEODRIVER=dummy"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(demo.Log(), std::string("Couldn't open the window: OpenGL not available\n") +
                              kCannotOpen);
    EXPECT_EQ(Matching(demo.Record(), "viewport viewport"),
              std::vector<std::string>{"viewport viewport 0 0 320 240"});
}

// GLEW that fails in the setup window's context: the window closes without
// a word, and the demo plays with "SDL.ini" (its own glewInit succeeds).
TEST_F(NoSetupWindow, GlewFailureIsSilentAndTheDemoPlaysWithSDLIni)
{
    demo.AddSetupFont();
    demo.WriteDisplayConfig(kSmallWindow);
    const PlayerRun run = Play({"LD_PRELOAD=" FIRST_GLEW_INIT_FAILS});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(demo.Log(), "");
    EXPECT_EQ(Matching(demo.Record(), "viewport viewport"),
              std::vector<std::string>{"viewport viewport 0 0 320 240"});
}

struct PlayerEndCase {
    const char* name;
    std::function<void(int pid)> end;
};

void PrintTo(const PlayerEndCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlayerSetupWindowEnd : public ::testing::TestWithParam<PlayerEndCase> {};

// Cancelled or closed: the player ends at once with 1, and loads nothing.
TEST_P(PlayerSetupWindowEnd, EndsThePlayerWithOneAndNothingLoaded)
{
    DemoFixture demo;
    demo.AddLibrary("recorder");
    demo.AddSetupFont();
    demo.WriteDisplayConfig(kSmallWindow);
    demo.WriteDescription(kRecorderLibrary, Settings(60000),
                          Track(Event("recorder.so", "Effect0", 0, 60000)));
    auto player = demo.StartWithSetupWindow();
    ASSERT_TRUE(WaitForSetupWindow());
    GetParam().end(player->Pid());
    const PlayerRun run = player->Wait(std::chrono::seconds(30));
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, 0) << "the player should end by itself";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(demo.Record().empty()) << "a library was loaded";
    EXPECT_EQ(demo.Log(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PlayerSetupWindowEnd,
    ::testing::Values(PlayerEndCase{"Cancel", [](int) { PressCancel(); }},
                      // SDL turns SIGTERM into the request to close.
                      PlayerEndCase{"CloseWindow", [](int pid) { kill(pid, SIGTERM); }}),
    [](const auto& info) { return std::string(info.param.name); });

bool Near(const ScreenColor& c, uint32_t rgb, int tolerance = 2)
{
    return std::abs(c.r - static_cast<int>((rgb >> 16) & 0xFF)) <= tolerance &&
           std::abs(c.g - static_cast<int>((rgb >> 8) & 0xFF)) <= tolerance &&
           std::abs(c.b - static_cast<int>(rgb & 0xFF)) <= tolerance;
}

// A line on a pixel boundary may land on either side: look one pixel around
// (within the picture).
bool NearAround(const ScreenPicture& picture, int x, int y, uint32_t rgb)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            if (px >= 0 && py >= 0 && px < picture.width && py < picture.height &&
                Near(picture.At(px, py), rgb))
                return true;
        }
    return false;
}

int WhitePixels(const ScreenPicture& picture, int left, int top, int right, int bottom)
{
    int white = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const ScreenColor c = picture.At(x, y);
            white += c.r > 200 && c.g > 200 && c.b > 200 ? 1 : 0;
        }
    return white;
}

// The window as drawn: waits until its panel shows.
ScreenPicture CaptureSetupWindow(const DemoFixture& demo)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    ScreenPicture picture;
    while (std::chrono::steady_clock::now() < deadline) {
        picture = CaptureScreen(kSetupWidth, kSetupHeight, demo.Dir().File("setup.rgb"));
        if (!picture.Empty() && Near(picture.At(160, 180), 0x303030))
            return picture;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return picture;
}

struct PixelCase {
    const char* what;
    int x;
    int y;
    uint32_t rgb;
};

TEST(SetupWindowPicture, ShowsItsPanelBoxesButtonsAndTexts)
{
    DemoFixture demo;
    demo.AddSetupFont();
    demo.WriteDisplayConfig(kSmallWindow);
    demo.WriteDescription("", Settings(100), "");
    auto player = demo.StartWithSetupWindow();
    ASSERT_TRUE(WaitForSetupWindow());
    const ScreenPicture picture = CaptureSetupWindow(demo);
    PressCancel();
    EXPECT_EQ(player->Wait(std::chrono::seconds(30)).exitCode, 1);
    ASSERT_FALSE(picture.Empty());
    const PixelCase fills[] = {
        {"panel", 160, 180, 0x303030},
        {"aspect box, right of its text", 310, 14, 0x505050},
        {"resolution box, right of its text", 311, 49, 0x505050},
        {"gamma box, right of its text", 311, 84, 0x505050},
        {"cancel button, right of its caption", 115, 204, 0x705050},
        {"start button, right of its caption", 245, 204, 0x507050},
        {"slider track", 200, 155, 0x000000},
        {"check box cross", 305, 123, 0xC0FFC0},
    };
    for (const PixelCase& c : fills)
        EXPECT_TRUE(Near(picture.At(c.x, c.y), c.rgb))
            << c.what << " at " << c.x << ", " << c.y << " is " << picture.At(c.x, c.y);
    const PixelCase lines[] = {
        {"panel frame, light top", 160, 0, 0xA0A0A0},
        {"start button, light top", 200, 200, 0xC0C0C0},
        {"start button, dark bottom", 200, 224, 0x202020},
        {"slider outline", 200, 151, 0xFFFFFF},
        {"slider marker at 255", kSliderX + 1 + 191, 155, 0xFF4040},
        {"check box, sunken top", 300, 115, 0x202020},
    };
    for (const PixelCase& c : lines)
        EXPECT_TRUE(NearAround(picture, c.x, c.y, c.rgb)) << c.what << " near " << c.x << ", " << c.y;
    // The texts: white on the first label's row and in each caption, none
    // in the empty strip above the buttons.
    EXPECT_GT(WhitePixels(picture, 10, 15, 230, 32), 150);
    EXPECT_GT(WhitePixels(picture, 155, 204, 235, 222), 60);
    EXPECT_GT(WhitePixels(picture, 55, 204, 105, 222), 40);
    EXPECT_GT(WhitePixels(picture, 268, 14, 300, 30), 15);
    EXPECT_EQ(WhitePixels(picture, 10, 170, 310, 198), 0);
}

// A demo that draws into output surface 0 plays in a window without
// OpenGL, whatever the setup window chose.
TEST(SetupWindowPlayer, DemoWithoutOpenGLShowsItsSurface)
{
    DemoFixture demo;
    demo.AddLibrary("fill");
    demo.AddSetupFont();
    demo.MakeToneMusic("ogg", 0);
    demo.WriteDescription("<Library FileName=\"fill.so\"><F Name=\"FillOutput\"/></Library>",
                          Settings(3000, false),
                          Track(Event("fill.so", "FillOutput", 0, 60000,
                                      Const(static_cast<int32_t>(0xFF20C040u)))));
    auto player = demo.StartWithSetupWindow();
    ASSERT_TRUE(WaitForSetupWindow());
    ASSERT_TRUE(PressStartDemo());
    ASSERT_TRUE(demo.WaitForRecord("FillOutput phase=1"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const ScreenPicture picture = CaptureScreen(1280, 1024, demo.Dir().File("screen.rgb"));
    const PlayerRun run = player->Wait(std::chrono::seconds(30));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(demo.Log(), "");
    ASSERT_FALSE(picture.Empty());
    EXPECT_TRUE(Near(picture.At(640, 512), 0x20C040)) << picture.At(640, 512);
    EXPECT_TRUE(Near(picture.At(100, 100), 0x20C040)) << picture.At(100, 100);
}

}  // namespace
