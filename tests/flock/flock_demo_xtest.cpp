// The real player with Flock.so under Xvfb: the example demo, and beats
// from a music file reaching the player's beat curves.
#include "demo_fixture.h"
#include "description_parts.h"
#include "music_script.h"
#include "screen_capture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

namespace {

long FileSize(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? static_cast<long>(status.st_size) : -1;
}

// Pixels whose colour is far from grey: the rainbow of the ribbons.
int ColourfulPixels(const ScreenPicture& picture)
{
    int colourful = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const ScreenColor c = picture.At(x, y);
            const int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
            colourful += high - low > 100 ? 1 : 0;
        }
    }
    return colourful;
}

// The screen once the ribbons show (a frame far into the flock's flight
// first flies it there, which takes a while in a sanitizer build), or the
// last picture after timeout.
ScreenPicture CaptureRibbons(const DemoFixture& demo, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    ScreenPicture picture;
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        picture = CaptureScreen(400, 300, demo.Dir().File("screen.rgb"));
    } while (ColourfulPixels(picture) <= 1000 && std::chrono::steady_clock::now() < deadline);
    return picture;
}

// The bundled demo from its tenth second, with its music made by the
// project's script and played through SDL's disk audio driver: the flock's
// ribbons fill the picture with colour, the music is written out, the
// beats are kept beside the music, and the log stays empty.
TEST(FlockDemo, PlaysWithFlockingRibbonsOnTheBeatOfItsMusic)
{
    DemoFixture demo;
    demo.LinkFile(FLOCK_MODULE, "Flock.so");
    demo.LinkFile(KELVANE_MODULE, "Kelvane.so");
    demo.UseBundledDescription("flock/flock.xml");
    ASSERT_TRUE(MakeMusic({demo.Dir().File("flock-120bpm.ogg"), "20"}));
    demo.WriteDisplayConfig("[video]\nwidth = 400\nheight = 300\n[audio]\nenabled = yes\n");
    const std::string audio = demo.Dir().File("music.raw");
    auto player = demo.Start({"10000"}, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audio,
                                         "SDL_DISKAUDIODELAY=40"});
    const ScreenPicture picture = CaptureRibbons(demo, std::chrono::seconds(8));
    const PlayerRun run = player->Wait(std::chrono::seconds(60));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(demo.Log(), "");
    ASSERT_FALSE(picture.Empty());
    EXPECT_GT(ColourfulPixels(picture), 1000);
    EXPECT_GT(DistinctColours(picture), 200u);
    const ScreenColor corner = picture.At(2, 2);
    EXPECT_LT(corner.r + corner.g + corner.b, 150) << corner;
    EXPECT_GT(FileSize(audio), 44100 * 4);
    EXPECT_NE(demo.Dir().Read("flock-120bpm.ogg.beats").find("\nsteady "), std::string::npos);
}

// A click track at 128 beats per minute from its first second: Flock.so
// finds its beats at start-up, and the recording library's beat parameter
// (0 between beats, 1000 on a beat, falling straight in between) follows
// them frame by frame, as the player evaluates it.
TEST(FlockDemo, BeatsOfTheMusicReachTheBeatCurves)
{
    DemoFixture demo;
    demo.AddLibrary("recorder");
    demo.LinkFile(FLOCK_MODULE, "Flock.so");
    ASSERT_TRUE(MakeMusic({demo.Dir().File("click.ogg"), "12", "click128", "1000"}));
    demo.WriteDisplayConfig(kSmallWindow);
    demo.WriteDescription(
        std::string(kRecorderLibrary) + "<Library FileName=\"Flock.so\"/>",
        Settings(4000, true, "click.ogg"),
        Track(Event("recorder.so", "Effect1", 0, 4000,
                    "<param type=\"beat\" ID=\"1\" min=\"0\" max=\"1000\"/>")) +
            "<Texts><Text>zero</Text><Text>beats:click.ogg</Text></Texts>");
    const PlayerRun run = demo.Run();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(demo.Log(), "");
    const double first = 1000, period = 60000.0 / 128;
    int checked = 0;
    for (const std::string& line : Matching(demo.Record(), "Effect1 phase=1 ")) {
        const long elapsed = std::stol(line.substr(line.find("elapsed=") + 8));
        const long value = std::stol(line.substr(line.find("params=") + 7));
        if (elapsed < first - 10) {
            EXPECT_EQ(value, 0) << line;
            continue;
        }
        const double into = std::fmod(elapsed - first, period);
        // Frames within 1% of the first beat's time from a beat may fall on
        // either side of it.
        if (into < 10 || into > period - 10)
            continue;
        EXPECT_NEAR(value, 1000 * (1 - into / period), 25) << line;
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

}  // namespace
