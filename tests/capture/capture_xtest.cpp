// The real morvex-capture under Xvfb: its frame clock as an effect library
// sees it, the pictures and videos it writes, how it stops early, and how it
// fails.
#include "audio_analysis.h"
#include "capture_run.h"
#include "description_parts.h"
#include "png_image.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The demo times of the per-frame calls the recorder saw (its event starts
// at 0, so the elapsed time is the demo time).
std::vector<uint32_t> RecordedFrameTimes(const DemoFixture& demo)
{
    // The space after "phase=1" keeps longer phase numbers from matching.
    std::vector<uint32_t> times;
    for (const std::string& line : Matching(demo.Record(), "Effect0 phase=1 ")) {
        // Skips the 8 characters of "elapsed=" itself; stoul then stops at the first character
        // that is no digit.
        const std::size_t at = line.find("elapsed=") + 8;
        times.push_back(static_cast<uint32_t>(std::stoul(line.substr(at))));
    }
    return times;
}

// The names a capture of count frames must leave: numbered from 0 without a gap, padded to six
// digits. The padding makes the order of names the order of frames, so the list can be compared
// directly with the sorted one from FilesIn.
std::vector<std::string> FrameNames(uint64_t count)
{
    std::vector<std::string> names;
    for (uint64_t n = 0; n < count; ++n) {
        // Large enough for any count: 6 characters, up to 20 digits, 4 for the ending and the
        // final zero make 31.
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(n));
        names.push_back(name);
    }
    return names;
}

std::string FirstWord(const std::string& text)
{
    // Used on tools that print one number a line: takes the first and drops the line break. Empty
    // output gives an empty word, which the callers check for.
    std::istringstream words(text);
    std::string word;
    words >> word;
    return word;
}

// One capture and the demo times at which its frames must be played. The end is inclusive: a frame
// that falls exactly on it belongs to the capture.
struct ClockCase {
    const char* name;
    uint32_t fps;
    uint32_t start;
    uint32_t end;
    std::vector<uint32_t> times;
};

void PrintTo(const ClockCase& c, std::ostream* out)
{
    *out << c.name;
}

class CaptureClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(CaptureClock, EveryFrameIsPlayedAtStartPlusRoundedFrameTime)
{
    const ClockCase& c = GetParam();
    DemoFixture demo;
    // Five seconds of demo, the limit that the row with an end of 60000 runs into.
    WriteCaptureRecorderDemo(demo, 5000);
    const PlayerRun run = RunCapture(
        demo, {"--quiet", "--fps", std::to_string(c.fps), "--start", std::to_string(c.start),
               "--end", std::to_string(c.end), "demo.xml", "frames"});
    // Stops here on failure and shows the log, since the record and the pictures of a failed run
    // would say little.
    ASSERT_EQ(run.exitCode, 0) << demo.Log();
    EXPECT_EQ(demo.Log(), "");
    EXPECT_EQ(RecordedFrameTimes(demo), c.times);
    // One picture for each call the effect got, and no other file in the folder.
    EXPECT_EQ(FilesIn(demo.Dir().File("frames")), FrameNames(c.times.size()));
    const auto record = demo.Record();
    ASSERT_FALSE(record.empty());
    // The library is set up before the first frame and shut down after the last, with its outputs,
    // inputs and services all present.
    EXPECT_EQ(record.front(), "recorder Morvex_Init outputs=set inputs=set services=set");
    EXPECT_EQ(record.back(), "recorder Morvex_Quit");
}

// Times are start + frame * 1000 / fps, rounded to the nearest millisecond from the frame number,
// so errors do not add up. At 16 fps frame 1 falls on 62.5 and becomes 63, frame 3 on 187.5 and
// becomes 188. At 7 fps from 333, frame 4 is 333 + 571.4, so 904, and frame 5 would be 1047, past
// the end of 1000.
INSTANTIATE_TEST_SUITE_P(
    Rows, CaptureClock,
    ::testing::Values(
        ClockCase{"SixtyFps", 60, 1000, 1100, {1000, 1017, 1033, 1050, 1067, 1083, 1100}},
        ClockCase{"SixteenFpsRoundsHalvesUp", 16, 0, 250, {0, 63, 125, 188, 250}},
        ClockCase{"SevenFpsFromAnOddStart", 7, 333, 1000, {333, 476, 619, 762, 904}},
        ClockCase{"OneFrame", 30, 4000, 4000, {4000}},
        ClockCase{"EndBeyondTheRunningTimeStopsThere", 2, 3900, 60000, {3900, 4400, 4900}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Capture, OpensNoAudioDeviceAndPlaysNoMusic)
{
    DemoFixture demo;
    demo.AddLibrary("recorder");
    // Audio is switched on explicitly, so a silent capture cannot be explained by the
    // configuration.
    demo.WriteDisplayConfig("[video]\nwidth = 64\nheight = 48\n[audio]\nenabled = yes\n");
    demo.MakeToneMusic("ogg", 0);
    demo.WriteDescription(kRecorderLibrary, Settings(200),
                          Track(Event("recorder.so", "Effect0", 0, 200)));
    // SDL's disk driver writes the sound to this file in place of a device, so the file's
    // existence shows whether audio was opened.
    const std::string sound = demo.Dir().File("sound.raw");
    ASSERT_EQ(RunCapture(demo, {"--quiet", "demo.xml", "frames"},
                         {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + sound})
                  .exitCode,
              0);
    EXPECT_FALSE(fs::exists(sound)) << "the disk audio driver was opened";
    EXPECT_EQ(demo.Log(), "");
    // The player opens that device with the same SDL.ini.
    ASSERT_EQ(demo.Run({}, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + sound}).exitCode, 0);
    // The counterpart of the check above: with the same settings the player does create the file,
    // so its absence after the capture means something.
    EXPECT_TRUE(fs::exists(sound));
}

TEST(Capture, TheLogSwitchWritesThePlayersTrace)
{
    DemoFixture demo;
    WriteCaptureRecorderDemo(demo, 50);
    // Both switches together: --quiet does not hold back the trace that --log asks for.
    ASSERT_EQ(RunCapture(demo, {"--quiet", "--log", "demo.xml", "frames"}).exitCode, 0);
    // The whole log is compared, down to the spaces before the line breaks.
    EXPECT_EQ(demo.Log(), "Initializing openGL state \n"
                          "Setting warning function\n"
                          "Setting viewport to correct aspect ratio \n"
                          "Initialising libraries: \n"
                          "Initializing lib recorder.so ... \n");
}

// Two runs of the same demo write the same bytes, frame by frame.
TEST(Capture, IsRepeatableToTheByte)
{
    DemoFixture demo;
    PrepareGoldenDemo(demo);
    // Four frames a second up to 3000 ms are one every 250 ms, 0 and 3000 included: 13 pictures.
    const std::vector<std::string> common{"--quiet", "--size", "200x150", "--fps", "4",
                                          "--end", "3000", "golden.xml"};
    // The output is the last argument and the one thing in which the two runs differ.
    auto withOutput = [&](const std::string& output) {
        std::vector<std::string> arguments = common;
        arguments.push_back(output);
        return arguments;
    };
    ASSERT_EQ(RunCapture(demo, withOutput("first")).exitCode, 0) << demo.Log();
    ASSERT_EQ(RunCapture(demo, withOutput("second")).exitCode, 0) << demo.Log();
    const auto names = FilesIn(demo.Dir().File("first"));
    ASSERT_EQ(names, FrameNames(13));
    EXPECT_EQ(FilesIn(demo.Dir().File("second")), names);
    // Guards against an empty success: a capture that wrote one picture 13 times would be
    // repeatable as well.
    std::set<std::string> distinct;
    for (const std::string& name : names) {
        const std::string first = demo.Dir().Read("first/" + name);
        EXPECT_EQ(first, demo.Dir().Read("second/" + name)) << name << " differs";
        distinct.insert(first);
    }
    EXPECT_EQ(distinct.size(), names.size()) << "the demo moves: every frame is another picture";
}

// What the capture writes is what a viewer sees: the top of the picture
// first, the colours as drawn, in pictures and (within what its lossy
// encoding changes) in a video.
class CaptureUpright : public ::testing::TestWithParam<const char*> {};

TEST_P(CaptureUpright, PicturesAreUprightWithTheirColours)
{
    DemoFixture demo;
    PrepareGoldenDemo(demo);
    const std::string output = GetParam();
    // Start and end are equal, which gives exactly one frame, the one at 1000 ms.
    ASSERT_EQ(RunCapture(demo, {"--quiet", "--size", "160x120", "--start", "1000", "--end",
                                "1000", "golden.xml", output})
                  .exitCode,
              0);
    std::string picturePath = demo.Dir().File("frames/frame-000000.png");
    // Pictures must match exactly; the video gets some room below.
    int tolerance = 0;
    if (output == "demo.mp4") {
        picturePath = demo.Dir().File("decoded.png");
        // Takes the first frame out of the video as a PNG, so both outputs go through the same
        // checks.
        Shell("ffmpeg -nostdin -v error -i '" + demo.Dir().File("demo.mp4") +
              "' -frames:v 1 '" + picturePath + "'");
        tolerance = 12;
    }
    const RgbPicture picture = ReadPng(picturePath);
    // The points tested below are worked out for this size, so another size ends the test before
    // any pixel is read.
    ASSERT_EQ(picture.width, 160);
    ASSERT_EQ(picture.height, 120);
    // True if red, green and blue are each within the tolerance; one channel that is off is enough
    // to fail.
    auto near = [&](int x, int y, std::vector<int> rgb) {
        const uint8_t* p = picture.At(x, y);
        for (int c = 0; c < 3; ++c)
            if (std::abs(p[c] - rgb[c]) > tolerance)
                return false;
        return true;
    };
    // The camera sees 8 x 6 units at the depth of 20 where the red square
    // (x -1, y 1.2 at 1000 ms) and the white dot (x 2.5, y -1.85) lie:
    // 20 pixels a unit from the centre (80, 60), y up.
    EXPECT_TRUE(near(60, 36, {230, 40, 40})) << "the red square, top left";
    // 80 + 2.5 * 20 = 130 across and 60 + 1.85 * 20 = 97 down; the red square's point is 80 - 20 =
    // 60 and 60 - 24 = 36 in the same way.
    EXPECT_TRUE(near(130, 97, {255, 255, 255})) << "the white dot, bottom right";
    // Row 83 is where the square would be if the rows were written bottom first.
    EXPECT_FALSE(near(60, 120 - 1 - 36, {230, 40, 40})) << "not mirrored";
    EXPECT_TRUE(near(4, 4, {10, 10, 40})) << "the clear colour";
}

INSTANTIATE_TEST_SUITE_P(Outputs, CaptureUpright, ::testing::Values("frames", "demo.mp4"),
                         [](const auto& info) {
                             // The output cannot serve as the test's name itself, because
                             // "demo.mp4" contains a dot.
                             return std::string(info.param) == "frames" ? "Pictures" : "Video";
                         });

TEST(Capture, ADemoWithoutOpenGLIsReadFromOutputSurfaceZero)
{
    DemoFixture demo;
    demo.AddLibrary("fill");
    demo.WriteDisplayConfig(kSmallWindow);
    // The fill colour has its top byte set and so does not fit a positive 32-bit integer, hence
    // the cast to a signed constant. The lower three bytes are red 0x20, green 0xC0 and blue 0x40,
    // as checked below.
    demo.WriteDescription("<Library FileName=\"fill.so\"><F Name=\"FillOutput\"/></Library>",
                          Settings(100, false),
                          Track(Event("fill.so", "FillOutput", 0, 100,
                                      Const(static_cast<int32_t>(0xFF20C040u)))));
    ASSERT_EQ(RunCapture(demo, {"--quiet", "--fps", "10", "demo.xml", "frames"}).exitCode, 0);
    EXPECT_EQ(demo.Log(), "");
    const auto names = FilesIn(demo.Dir().File("frames"));
    // At 10 fps a demo of 100 ms has frames at 0 and at 100.
    ASSERT_EQ(names, FrameNames(2));
    for (const std::string& name : names) {
        const RgbPicture picture = ReadPng(demo.Dir().File("frames/" + name));
        ASSERT_EQ(picture.width, 320);
        // Two opposite corners and a point between them: a picture that is shifted or filled in
        // part would miss one.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{319, 239}, std::pair{100, 50}}) {
            const uint8_t* p = picture.At(x, y);
            // Compared as vectors, so that a failure prints all three channels at once.
            EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{0x20, 0xC0, 0x40}))
                << name << " at " << x << ", " << y;
        }
    }
}

struct VideoCase {
    const char* name;
    const char* size;
    int width;
    int height;  // of the video: odd sides get one more line
};

void PrintTo(const VideoCase& c, std::ostream* out)
{
    *out << c.name;
}

class CaptureVideo : public ::testing::TestWithParam<VideoCase> {};

// One second and a half of frames from 500 ms on, with music whose tone
// begins at one second: in the video it begins half a second in.
TEST_P(CaptureVideo, HasEveryFrameTheSizeAndTheMusicFromTheStart)
{
    const VideoCase& c = GetParam();
    DemoFixture demo;
    WriteCaptureRecorderDemo(demo, 5000);
    demo.MakeToneMusic("ogg", 1);
    // Starts at 500 ms, not 0, so that music laid in without regard to the start would be noticed.
    ASSERT_EQ(RunCapture(demo, {"--quiet", "--size", c.size, "--fps", "30", "--start", "500",
                                "--end", "2000", "demo.xml", "demo.mp4"})
                  .exitCode,
              0)
        << demo.Log();
    EXPECT_EQ(demo.Log(), "");
    const std::string video = demo.Dir().File("demo.mp4");
    const MediaInfo info = ProbeMedia(video);
    ASSERT_TRUE(info.read);
    // 1500 ms at 30 fps are 45 steps, and the frame at the end itself makes 46.
    EXPECT_EQ(info.videoFrames, 46);  // FrameCount(500, 2000, 30)
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    // The last frame is shown for a thirtieth of a second too, so the video lasts 1.533 s, not
    // 1.5.
    EXPECT_NEAR(info.videoSeconds, 46 / 30.0, 0.001);
    ASSERT_TRUE(info.audio);
    EXPECT_NEAR(info.audioSeconds, info.videoSeconds, 0.1);
    const long tone = FirstLoudFrame(DecodedSound(video, 22050));
    // Half a second is sample frame 11025, give or take 661, about 30 ms. Music laid in from its
    // own beginning would have its tone near 22050 and fail.
    EXPECT_NEAR(tone, 22050 / 2, 22050 * 0.03) << "the music is in at the start offset";
}

// The odd row asks for 161x121 and must come out as 162x122.
INSTANTIATE_TEST_SUITE_P(Sizes, CaptureVideo,
                         ::testing::Values(VideoCase{"Even", "320x240", 320, 240},
                                           VideoCase{"Odd", "161x121", 162, 122}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CaptureVideoMusic, MusicLongerThanTheFramesIsCutAndShorterMusicPaddedWithSilence)
{
    DemoFixture demo;
    WriteCaptureRecorderDemo(demo, 5000);
    demo.MakeToneMusic("ogg", 0);  // two seconds
    // The picture outlasts the music here: frames up to 3000 ms against two seconds of tone.
    ASSERT_EQ(RunCapture(demo, {"--quiet", "--size", "64x48", "--fps", "25", "--end", "3000",
                                "demo.xml", "long.mp4"})
                  .exitCode,
              0);
    const MediaInfo info = ProbeMedia(demo.Dir().File("long.mp4"));
    // 3000 ms at 25 fps are 75 steps and the first frame.
    EXPECT_EQ(info.videoFrames, 76);
    EXPECT_NEAR(info.audioSeconds, info.videoSeconds, 0.1) << "padded to the picture's end";
    ASSERT_EQ(RunCapture(demo, {"--quiet", "--size", "64x48", "--fps", "25", "--end", "500",
                                "demo.xml", "short.mp4"})
                  .exitCode,
              0);
    const MediaInfo shortInfo = ProbeMedia(demo.Dir().File("short.mp4"));
    // Frames are 40 ms apart: frame 12 is at 480 ms, the next would be at 520, past the end of
    // 500. That makes 13 frames, or 0.52 s of picture against two seconds of music.
    EXPECT_EQ(shortInfo.videoFrames, 13);
    EXPECT_NEAR(shortInfo.audioSeconds, shortInfo.videoSeconds, 0.1) << "cut at the picture's end";
}

// Music that ffmpeg cannot take sound from, and what the log says of it.
struct BadMusicCase {
    const char* name;
    const char* file;
    // Puts the unusable file into the demo's directory, or does nothing where the file is to be
    // missing. A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*make)(const DemoFixture& demo, const std::string& file);
    const char* reason;
};

void PrintTo(const BadMusicCase& c, std::ostream* out)
{
    *out << c.name;
}

class CaptureBadMusic : public ::testing::TestWithParam<BadMusicCase> {};

TEST_P(CaptureBadMusic, GivesAVideoWithoutSoundAndALogLine)
{
    const BadMusicCase& c = GetParam();
    DemoFixture demo;
    WriteCaptureRecorderDemo(demo, 200, c.file);
    // Must come before the capture runs; the description written above holds just the file's name.
    c.make(demo, c.file);
    // Unusable music is no failure: the exit code stays 0 and the video is still made.
    ASSERT_EQ(RunCapture(demo, {"--quiet", "--fps", "10", "demo.xml", "demo.mp4"}).exitCode, 0)
        << demo.Log();
    EXPECT_EQ(demo.Log(), "Couldn't load the music " + std::string(c.file) + ": " + c.reason +
                              "; the video has no sound\n");
    const MediaInfo info = ProbeMedia(demo.Dir().File("demo.mp4"));
    // Frames at 0, 100 and 200 ms: the picture is complete although the sound is missing.
    EXPECT_EQ(info.videoFrames, 3);
    EXPECT_FALSE(info.audio);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CaptureBadMusic,
    ::testing::Values(
        BadMusicCase{"Missing", "gone.ogg", [](const DemoFixture&, const std::string&) {},
                     "No such file or directory"},
        BadMusicCase{"NotMusic", "noise.ogg",
                     [](const DemoFixture& demo, const std::string& file) {
                         std::string text;
                         for (int i = 0; i < 200; ++i)
                             text += "these words are no music\n";
                         demo.Dir().Write(file, text);
                     },
                     "ffprobe cannot read it: file:noise.ogg: End of file"},
        BadMusicCase{"APicture", "cover.png",
                     [](const DemoFixture& demo, const std::string& file) {
                         // A valid picture, so ffprobe can read the file and the complaint is
                         // about the absent sound, unlike in the row before.
                         Frame frame;
                         frame.Resize(4, 4);
                         WritePng(demo.Dir().File(file), frame);
                     },
                     "ffprobe finds no sound in it"}),
    [](const auto& info) { return std::string(info.param.name); });

// How a capture is stopped early, and into what.
struct StopCase {
    const char* name;
    const char* output;
    bool byKey;  // Esc in the window, else SIGINT as Ctrl-C sends it
};

void PrintTo(const StopCase& c, std::ostream* out)
{
    *out << c.name;
}

class CaptureStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(CaptureStop, EndsCleanlyWithAPlayableResult)
{
    const StopCase& c = GetParam();
    DemoFixture demo;
    // A minute of demo, 3601 frames at the default 60 fps, leaves the capture plenty to do when
    // the stop arrives.
    WriteCaptureRecorderDemo(demo, 60000);
    demo.MakeToneMusic("ogg", 0);
    auto capture = StartCapture(demo, {"--quiet", "demo.xml", c.output});
    // Waits until frames are really being played, so the stop does not hit the start-up. The space
    // after 100 keeps times such as 1000 from matching.
    ASSERT_TRUE(demo.WaitForRecord("Effect0 phase=1 elapsed=100 "));
    if (c.byKey) {
        // Puts the pointer over the window first: without a window manager, the key goes to the
        // window under the pointer.
        RunProgram("/usr/bin/xdotool", "xdotool", {"mousemove", "10", "10"}, ".");
        RunProgram("/usr/bin/xdotool", "xdotool", {"key", "Escape"}, ".");
    } else {
        kill(capture->Pid(), SIGINT);
    }
    const PlayerRun run = capture->Wait(std::chrono::seconds(60));
    // Checked first, since the exit code and the files of a capture that had to be given up on are
    // no result.
    ASSERT_FALSE(run.timedOut) << "the capture went on";
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(demo.Log(), "");
    EXPECT_EQ(demo.Record().back(), "recorder Morvex_Quit") << "the start-up was undone";
    const long played = static_cast<long>(RecordedFrameTimes(demo).size());
    // The frame at 100 ms is frame 6, so at least 7 were played before the stop. All 3601 would
    // mean that the capture ran to its end and ignored it.
    EXPECT_GE(played, 7);
    EXPECT_LT(played, 3601);
    const std::string output = demo.Dir().File(c.output);
    if (std::string(c.output).find(".mp4") != std::string::npos) {
        const MediaInfo info = ProbeMedia(output);
        // The recorder counts the frames played and ffprobe those encoded: a frame lost on the way
        // to ffmpeg would show as a difference.
        EXPECT_EQ(info.videoFrames, played) << "every frame played is in the video";
        EXPECT_TRUE(info.audio);
        EXPECT_TRUE(DecodesCleanly(output));
    } else {
        const auto names = FilesIn(output);
        EXPECT_EQ(names, FrameNames(played)) << "every frame played, and no half-written file";
        // The last picture is the one a stop could have cut short, so it is read in full.
        EXPECT_EQ(ReadPng(output + "/" + names.back()).width, 320);
    }
}

// Both ways of stopping, each into both kinds of output.
INSTANTIATE_TEST_SUITE_P(
    Ways, CaptureStop,
    ::testing::Values(StopCase{"EscIntoAVideo", "demo.mp4", true},
                      StopCase{"InterruptIntoAVideo", "demo.mp4", false},
                      StopCase{"EscIntoPictures", "frames", true},
                      StopCase{"InterruptIntoPictures", "frames", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Minimising and restoring the window, as X tells a program without a
// window manager (unmapped, mapped again), ends the player but not a
// capture, which writes every frame. The capture is held still meanwhile, so
// that both events reach it while it has frames left.
TEST(CaptureActivation, AMinimisedAndRestoredWindowDoesNotEndIt)
{
    DemoFixture demo;
    WriteCaptureRecorderDemo(demo, 5000);
    auto capture = StartCapture(demo, {"--quiet", "--fps", "60", "demo.xml", "frames"});
    ASSERT_TRUE(demo.WaitForRecord("Effect0 phase=1 elapsed=100 "));
    // From here the capture cannot play another frame, so the count taken next stays true until
    // SIGCONT.
    kill(capture->Pid(), SIGSTOP);
    const std::size_t before = RecordedFrameTimes(demo).size();
    // The anchors make the pattern match the whole class name, not any window that contains it.
    const std::string window = FirstWord(Shell("xdotool search --classname '^morvex-capture$'"));
    // --sync waits until each change has taken effect, so both have happened before the capture
    // goes on.
    Shell("xdotool windowunmap --sync " + window + " windowmap --sync " + window);
    kill(capture->Pid(), SIGCONT);
    // These two checks come after SIGCONT on purpose: a failing ASSERT leaves the test at once and
    // would otherwise leave the capture stopped.
    ASSERT_LT(before, 301u) << "the capture was over before the window was minimised";
    ASSERT_FALSE(window.empty()) << "no window of morvex-capture";
    const PlayerRun run = capture->Wait(std::chrono::seconds(60));
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(demo.Log(), "");
    EXPECT_EQ(RecordedFrameTimes(demo).size(), 301u);  // FrameCount(0, 5000, 60)
    EXPECT_EQ(FilesIn(demo.Dir().File("frames")), FrameNames(301));
}

// ffmpeg killed halfway: the failure names the signal, and the video an
// earlier capture made under the same name is left as it was.
TEST(CaptureFailures, AKilledEncoderIsNamedAndLeavesTheEarlierVideo)
{
    DemoFixture demo;
    WriteCaptureRecorderDemo(demo, 60000);
    // The earlier video: 500 ms at 10 fps, 6 frames, kept below byte for byte for the comparison.
    ASSERT_EQ(RunCapture(demo, {"--quiet", "--fps", "10", "--end", "500", "demo.xml",
                                "demo.mp4"})
                  .exitCode,
              0);
    const std::string earlier = demo.Dir().Read("demo.mp4");
    ASSERT_EQ(ProbeMedia(demo.Dir().File("demo.mp4")).videoFrames, 6);
    // The first run also played a frame at 100 ms. With its record left in place, the wait below
    // would return before the second capture had played anything.
    fs::remove(demo.Dir().File("record.txt"));  // what the recorder saw of the first run
    auto capture = StartCapture(demo, {"--quiet", "demo.xml", "demo.mp4"});
    ASSERT_TRUE(demo.WaitForRecord("Effect0 phase=1 elapsed=100 "));
    // Looks among the children of this capture alone, for exactly that name, so an ffmpeg of
    // another test is not hit.
    const std::string encoder =
        FirstWord(Shell("pgrep -P " + std::to_string(capture->Pid()) + " -x ffmpeg"));
    ASSERT_FALSE(encoder.empty()) << "no ffmpeg under the capture";
    // SIGKILL cannot be caught, so the encoder has no chance to finish its file or report
    // anything: the message has to come from the capture.
    kill(std::stoi(encoder), SIGKILL);
    const PlayerRun run = capture->Wait(std::chrono::seconds(60));
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 1);
    const std::string log = demo.Log();
    // Searched in pieces, as the log may hold more text around them.
    EXPECT_NE(log.find("Couldn't write the capture to demo.mp4: "), std::string::npos) << log;
    EXPECT_NE(log.find("was killed by signal 9 (Killed)"), std::string::npos) << log;
    // Not EXPECT_EQ, which would print both videos' bytes on a failure.
    EXPECT_TRUE(demo.Dir().Read("demo.mp4") == earlier) << "the earlier video was changed";
    for (const std::string& name : FilesIn(demo.Dir().Path()))
        EXPECT_EQ(name.find(".part"), std::string::npos) << name << " is left behind";
}

// One way to fail before any output exists. Beyond the shared demo of 1000 ms, a row sets the
// configuration, arguments and environment that bring the failure about.
struct FailureCase {
    const char* name;
    const char* displayConfig;  // null: none
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    // Compared with the end of the log, so whatever was logged before it does not matter.
    const char* logEnd;  // the last text of the log
    const char* output;  // what must not be left behind
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class CaptureFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CaptureFailure, LogsWhyAndExitsWithOne)
{
    const FailureCase& c = GetParam();
    DemoFixture demo;
    demo.AddLibrary("recorder");
    // Without this call the directory has no SDL.ini, which is the failure of the first row.
    if (c.displayConfig)
        demo.WriteDisplayConfig(c.displayConfig);
    demo.WriteDescription(kRecorderLibrary, Settings(1000),
                          Track(Event("recorder.so", "Effect0", 0, 1000)));
    std::vector<std::string> arguments{"--quiet"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const PlayerRun run = RunCapture(demo, arguments, c.environment);
    // 1 is the code of a capture that failed; a command line that cannot be read gives 2, as the
    // last test shows.
    EXPECT_EQ(run.exitCode, 1);
    const std::string log = demo.Log();
    const std::string end = c.logEnd;
    // A log shorter than the expected end would make the subtraction below wrap around.
    ASSERT_GE(log.size(), end.size()) << log;
    EXPECT_EQ(log.substr(log.size() - end.size()), end) << log;
    EXPECT_FALSE(fs::exists(demo.Dir().File(c.output)));
}

// The start of 1010 ms lies just past the demo's 1000 ms. A PATH without any programs makes
// starting ffmpeg itself fail, which is reported as an output that cannot be opened.
INSTANTIATE_TEST_SUITE_P(
    Rows, CaptureFailure,
    ::testing::Values(
        FailureCase{"NoDisplayConfig", nullptr, {"demo.xml", "frames"}, {},
                    "Couldn't read the display configuration: cannot open SDL.ini\n"
                    "Something went horribly wrong.  Stopped at step '1'.\n",
                    "frames"},
        FailureCase{"MissingDemo", kSmallWindow, {"gone.xml", "frames"}, {},
                    "Couldn't load the demo gone.xml, does this file exists?", "frames"},
        FailureCase{"StartAfterTheEnd", kSmallWindow, {"--start", "1010", "demo.xml", "frames"},
                    {}, "Nothing to capture: the demo ends at 1000 ms, before the start at "
                        "1010 ms\n",
                    "frames"},
        FailureCase{"NoFfmpeg", kSmallWindow, {"demo.xml", "demo.mp4"}, {"PATH=/nonexistent"},
                    "Couldn't open the capture's output: cannot start ffmpeg: No such file or "
                    "directory\n",
                    "demo.mp4"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CaptureFailures, AnOutputThatCannotBeMadeIsLogged)
{
    DemoFixture demo;
    WriteCaptureRecorderDemo(demo, 100);
    // A plain file already has the name that the folder of pictures needs.
    demo.Dir().Write("taken", "a file, not a folder");
    EXPECT_EQ(RunCapture(demo, {"--quiet", "demo.xml", "taken"}).exitCode, 1);
    EXPECT_EQ(demo.Log(),
              "Couldn't open the capture's output: cannot make the folder taken: Not a directory\n");
    // The library was already set up when the output failed to open, so it has to be shut down on
    // this path too.
    EXPECT_EQ(demo.Record().back(), "recorder Morvex_Quit") << "the start-up was undone";
}

TEST(CaptureFailures, AFailingEncoderIsLoggedWithWhatItSaid)
{
    DemoFixture demo;
    WriteCaptureRecorderDemo(demo, 1000);
    // ffmpeg cannot write into a folder that does not exist.
    EXPECT_EQ(RunCapture(demo, {"--quiet", "demo.xml", "no/such/folder/demo.mp4"}).exitCode, 1);
    const std::string log = demo.Log();
    // Here ffmpeg starts and then fails, so the message is about writing, not about opening as
    // when the program is not found.
    const std::size_t line = log.find("Couldn't write the capture to no/such/folder/demo.mp4: ");
    ASSERT_NE(line, std::string::npos) << log;
    // Searched from that line on, so the reason has to follow the message it explains.
    EXPECT_NE(log.find("No such file or directory", line), std::string::npos) << log;
}

TEST(CaptureFailures, ABadCommandLineExitsWithTwoAndLeavesTheLogAlone)
{
    DemoFixture demo;
    WriteCaptureRecorderDemo(demo, 100);
    // Stands for the log of an earlier run, which a refused command line must neither clear nor
    // add to.
    demo.Dir().Write("Errorlog.txt", "an earlier run\n");
    EXPECT_EQ(RunCapture(demo, {"--fps", "0", "demo.xml", "frames"}).exitCode, 2);
    EXPECT_EQ(demo.Log(), "an earlier run\n");
    // An empty record shows that the library was not even set up: its first line would be the one
    // from Morvex_Init.
    EXPECT_TRUE(demo.Record().empty());
}

}  // namespace
