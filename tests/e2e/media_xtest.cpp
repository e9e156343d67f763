// What a person sees and hears: the window's picture, the keyboard, the
// music and the viewport that libraries draw into.
#include "audio_analysis.h"
#include "demo_fixture.h"
#include "description_parts.h"
#include "played_demo.h"
#include "setup_window_driver.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs command through popen and returns what it wrote to standard output. The exit status is
// dropped and a pipe that cannot be opened gives an empty string, so callers have to judge the
// text itself.
std::string Shell(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        // fgets hands over at most 255 characters at a time, so a longer line comes in pieces that
        // join up again in output.
        while (fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}

// The elapsed time of the first phase-1 call of Effect0 in the record.
long FirstElapsed(const std::vector<std::string>& record)
{
    for (const auto& line : Matching(record, "Effect0 phase=1")) {
        const auto at = line.find("elapsed=");
        return std::stol(line.substr(at + 8));
    }
    // -1 lies below every lower bound the tests set, so a record without a frame call fails them
    // instead of passing as time zero.
    return -1;
}

// The rate is the unit of the tests' bounds on FirstLoudFrame: 22050 frames last one second.
// Changing it here means changing those bounds too.
const char kAudioConfig[] = "[video]\nwidth = 320\nheight = 240\n"
                            "[audio]\nrate = 22050\nchannels = 2\nformat = s16\nbuffer = 512\n";

class Media : public ::testing::Test {
protected:
    void SetUp() override { demo.AddLibrary("recorder"); }

    PlayerRun PlayWithDiskAudio(const std::string& music, int runningTime,
                                const std::vector<std::string>& arguments)
    {
        // The event's end lies far beyond the running times passed in (500 to 3600), so Effect0
        // covers the whole run.
        demo.WriteDescription(kRecorderLibrary, Settings(runningTime, true, music),
                              Track(Event("recorder.so", "Effect0", 0, 100000)));
        // SDL's disk driver writes the sound to a file instead of a device. 512 frames last about
        // 23 ms at 22050 Hz but the driver waits only 10 ms between buffers, so positions in
        // audio.raw are not wall-clock times.
        return demo.Run(arguments, {"SDL_AUDIODRIVER=disk",
                                    "SDL_DISKAUDIOFILE=" + demo.Dir().File("audio.raw"),
                                    "SDL_DISKAUDIODELAY=10"});
    }

    DemoFixture demo;
};

}  // namespace

TEST_F(Media, OggMusicReallyPlays)
{
    demo.WriteDisplayConfig(kAudioConfig);
    demo.MakeToneMusic("ogg", 0);
    ASSERT_EQ(PlayWithDiskAudio("music.ogg", 500, {}).exitCode, 0);
    const long loud = FirstLoudFrame(demo.Dir().Read("audio.raw"));
    EXPECT_GE(loud, 0) << "no music reached the audio device";
    // Only the silence written while the start-up finished may come first.
    EXPECT_LT(loud, 22050) << "the music should start at once";
    EXPECT_EQ(demo.Log(), "");
}

TEST_F(Media, StartOffsetPositionsOggMusicAndTheTimeline)
{
    demo.WriteDisplayConfig(kAudioConfig);
    demo.MakeToneMusic("ogg", 3);
    // The running time of 3600 leaves 600 ms after the offset of 3000. Without the skip the tone
    // would begin near frame 3 * 22050 = 66150, well past the bound below.
    ASSERT_EQ(PlayWithDiskAudio("music.ogg", 3600, {"3000"}).exitCode, 0);
    EXPECT_GE(FirstElapsed(demo.Record()), 3000);
    // The three seconds of silence were skipped.
    const long loud = FirstLoudFrame(demo.Dir().Read("audio.raw"));
    EXPECT_GE(loud, 0);
    EXPECT_LT(loud, 22050);
}

TEST_F(Media, MusicOfAnotherTypeStartsMusicAndTimelineAtZero)
{
    demo.WriteDisplayConfig(kAudioConfig);
    demo.MakeToneMusic("wav", 1);
    // 1500 is long enough to get past the silent second. Played from its start, the file has its
    // tone near frame 22050; entered at 1000, it would have it near 0, and the bound of 11025
    // tells the two apart.
    ASSERT_EQ(PlayWithDiskAudio("music.wav", 1500, {"1000"}).exitCode, 0);
    const long first = FirstElapsed(demo.Record());
    EXPECT_GE(first, 0);
    // A timeline that followed the argument would begin at 1000 or later.
    EXPECT_LT(first, 1000);
    // The second of silence was played, not skipped.
    EXPECT_GT(FirstLoudFrame(demo.Dir().Read("audio.raw")), 22050 / 2);
}

TEST_F(Media, WithoutAudioNoMusicIsLoadedAndTheTimelineStartsAtTheOffset)
{
    demo.WriteDisplayConfig(kSmallWindow);
    // The description names a music file that this test never creates, so an attempt to load it
    // could not succeed.
    demo.WriteDescription(kRecorderLibrary, Settings(2300, true, "missing.ogg"),
                          Track(Event("recorder.so", "Effect0", 0, 100000)));
    ASSERT_EQ(demo.Run({"2000"}).exitCode, 0);
    EXPECT_GE(FirstElapsed(demo.Record()), 2000);
    EXPECT_EQ(demo.Log(), "");  // nothing was loaded, so nothing failed to load
}

TEST_F(Media, EscapeKeyEndsTheDemo)
{
    demo.WriteDisplayConfig(kSmallWindow);
    // The demo lasts a minute, three times the 20 s allowed below, so reaching its own end cannot
    // pass for the effect of the key.
    demo.WriteDescription(kRecorderLibrary, Settings(60000),
                          Track(Event("recorder.so", "Effect0", 0, 60000)));
    auto player = demo.Start();
    // Esc is sent only once a frame call is on record, when the demo is known to be playing. This
    // also means the record is not empty when back() is called below.
    ASSERT_TRUE(demo.WaitForRecord("Effect0 phase=1"));
    const PlayerRun run = EndWithEscape(demo, *player, std::chrono::seconds(20));
    EXPECT_FALSE(run.timedOut) << "Esc did not end the demo";
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(demo.Record().back(), "recorder Morvex_Quit");
}

struct ViewportCase {
    const char* name;
    int width, height;
    int demoX, demoY;
    const char* glViewport;  // as OpenGL holds it: origin at the bottom left
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ViewportCase.
void PrintTo(const ViewportCase& c, std::ostream* out)
{
    *out << c.name;
}

class ViewportSeenByLibraries : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(ViewportSeenByLibraries, IsCorrectedToTheDemosAspectRatio)
{
    const ViewportCase& c = GetParam();
    DemoFixture demo;
    demo.AddLibrary("viewport");
    demo.WriteDisplayConfig("[video]\nwidth = " + std::to_string(c.width) + "\nheight = " +
                            std::to_string(c.height) + "\n[audio]\nenabled = no\n");
    demo.WriteDescription("<Library FileName=\"viewport.so\"/>",
                          Settings(10, true, "m.ogg",
                                   "AspectRatioX=\"" + std::to_string(c.demoX) +
                                       "\" AspectRatioY=\"" + std::to_string(c.demoY) + "\""),
                          "");
    ASSERT_EQ(demo.Run().exitCode, 0);
    // Comparing with a vector of one element also demands that the library recorded its viewport
    // exactly once.
    EXPECT_EQ(Matching(demo.Record(), "viewport viewport"),
              std::vector<std::string>{std::string("viewport viewport ") + c.glViewport});
}

// In 640 x 360 a 4:3 picture is 360 * 4 / 3 = 480 wide, with (640 - 480) / 2 = 80 left free on
// each side. In 1280 x 1024 the 16:9 case expects 719 rows with 153 below and 152 above, 1024
// together. 133:100 is 1.33 against the window's 1.3333, near enough to keep the full window.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewportSeenByLibraries,
    ::testing::Values(ViewportCase{"FourThreeInSixteenNine", 640, 360, 4, 3, "80 0 480 360"},
                      ViewportCase{"SixteenNineInFiveFour", 1280, 1024, 16, 9, "0 153 1280 719"},
                      ViewportCase{"WithinOneHundredth", 640, 480, 133, 100, "0 0 640 480"},
                      ViewportCase{"SameRatio", 640, 360, 16, 9, "0 0 640 360"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoftwareSurfaceDemo, ScreenShowsOutputSurfaceZero)
{
    DemoFixture demo;
    demo.AddLibrary("fill");
    demo.WriteDisplayConfig(kSmallWindow);
    // The low three bytes of the constant, 20 C0 40, must come back from the screen as red, green
    // and blue. The cast is there because the constant is passed as a signed 32-bit value.
    demo.WriteDescription("<Library FileName=\"fill.so\"><F Name=\"FillOutput\"/></Library>",
                          Settings(60000, false),
                          Track(Event("fill.so", "FillOutput", 0, 60000,
                                      Const(static_cast<int32_t>(0xFF20C040u)))));
    auto player = demo.Start();
    ASSERT_TRUE(demo.WaitForRecord("FillOutput phase=1"));
    // The pixel has to be read before Esc ends the demo. If import fails, its message is discarded
    // and the empty text fails the search for the colour.
    const std::string pixel =
        Shell("import -window root -crop 1x1+100+100 -depth 8 txt:- 2>/dev/null");
    EXPECT_EQ(EndWithEscape(demo, *player, std::chrono::seconds(20)).exitCode, 0);
    EXPECT_NE(pixel.find("#20C040"), std::string::npos) << pixel;
    EXPECT_EQ(demo.Log(), "");
}

// The bundled demo as a person starts it: the setup window first, and
// "Start Demo" pressed without changing anything, so that it plays full
// screen at 1280 x 1024 with its music.
TEST(BundledDemo, PlaysToItsEndShowingItsSquare)
{
    DemoFixture demo;
    demo.AddLibrary("shapes");
    demo.AddSetupFont();
    demo.UseBundledDescription("intro/intro.xml");
    ASSERT_EQ(std::system((std::string(MORVEX_SOURCE_DIR) + "/scripts/make-music.sh " +
                           demo.Dir().File("intro.ogg") + " 8")
                              .c_str()),
              0);
    auto player = demo.StartWithSetupWindow();
    ASSERT_TRUE(WaitForSetupWindow());
    ASSERT_TRUE(PressStartDemo());
    // The picture is taken a fixed 3.5 s after the press, start-up included, so the square has to
    // be on screen at that moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    const std::string centre =
        Shell("import -window root -crop 1x1+640+512 -depth 8 txt:- 2>/dev/null");
    // No key is sent: the demo must end by itself within 30 s, since a timeout leaves exitCode at
    // -1.
    const PlayerRun run = player->Wait(std::chrono::seconds(30));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(demo.Log(), "");
    // The spinning square is yellow-green over a dark blue background.
    const auto hash = centre.find('#', centre.find('\n'));  // past the header line
    ASSERT_NE(hash, std::string::npos) << centre;
    // Six hex digits follow the '#'. For example #9ACD32 gives green 0xCD = 205 and blue 0x32 =
    // 50, which meets both bounds.
    const unsigned long rgb = std::stoul(centre.substr(hash + 1, 6), nullptr, 16);
    EXPECT_GT((rgb >> 8) & 0xFF, 150u) << centre;
    EXPECT_LT(rgb & 0xFF, 100u) << centre;
}

// The description the README shows plays with the library it names.
TEST(ReadmeExample, PlaysWithItsLibrary)
{
    const std::string readme = ReadWholeFile(std::string(MORVEX_SOURCE_DIR) + "/README.md");
    const std::size_t begin = readme.find("    <Demo>");
    const std::size_t end = readme.find("    </Demo>", begin);
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    std::string description;
    // The closing line "    </Demo>" is 11 characters long, hence end + 11. Each line loses the
    // four spaces that indent it in the README; min keeps substr within a shorter line, such as an
    // empty one.
    for (const std::string& line : SplitLines(readme.substr(begin, end + 11 - begin)))
        description += line.substr(std::min<std::size_t>(4, line.size())) + "\n";
    DemoFixture demo;
    demo.AddLibrary("shapes");
    demo.Dir().Write("demo.xml", description);
    demo.WriteDisplayConfig(kSmallWindow);
    // The last fifth of a second of it.
    const PlayerRun run = demo.Run({"9800"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(demo.Log(), "");
}
