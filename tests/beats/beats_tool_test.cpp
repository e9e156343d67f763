// morvex-beats run as a demo maker runs it: the real binary on click tracks
// made by sox at a known tempo from a known first beat, its printed values
// read back, and its picture checked for grid lines on the true beats.
#include "beat_picture_layout.h"
#include "music_script.h"
#include "player_process.h"
#include "png_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct BeatsRun {
    PlayerRun run;
    std::string out;     // standard output
    std::string errors;  // standard error
};

// "morvex-beats ARGUMENTS..." in dir.
BeatsRun RunBeats(const ScratchDirectory& dir, const std::vector<std::string>& arguments)
{
    std::vector<std::string> shellArguments{
        "-c", "exec \"$0\" \"$@\" > beats-out.txt 2> beats-err.txt", BEATS_BINARY};
    shellArguments.insert(shellArguments.end(), arguments.begin(), arguments.end());
    BeatsRun beats;
    beats.run = RunProgram("/bin/sh", "sh", shellArguments, dir.Path());
    beats.out = dir.Read("beats-out.txt");
    beats.errors = dir.Read("beats-err.txt");
    return beats;
}

// The text after label on the printed line that starts with it.
std::string ValueOf(const std::string& out, const std::string& label)
{
    const size_t at = out.find("\n" + label + " ");
    if (at == std::string::npos)
        return "";
    const size_t start = out.find_first_not_of(' ', at + 1 + label.size());
    return out.substr(start, out.find('\n', start) - start);
}

double NumberOf(const std::string& out, const std::string& label)
{
    return std::atof(ValueOf(out, label).c_str());
}

// The picture's pixel at time ms, height y of its row.
bool IsColour(const RgbPicture& picture, double ms, int dx, int y, PictureColour colour)
{
    const int row = static_cast<int>(ms / kPictureRowMs);
    const int x = static_cast<int>((ms - row * kPictureRowMs) / kPictureMsPerPixel) + dx;
    if (x < 0 || x >= picture.width)
        return false;
    const uint8_t* pixel = picture.At(x, row * kPictureRowHeight + y);
    return pixel[0] == colour.red && pixel[1] == colour.green && pixel[2] == colour.blue;
}

// A grid line above the bars within a pixel of time ms.
bool GridLineNear(const RgbPicture& picture, double ms)
{
    for (int dx = -1; dx <= 1; ++dx) {
        if (IsColour(picture, ms, dx, 0, kPictureGrid))
            return true;
    }
    return false;
}

// An onset bar at least half as high as the highest bar within a pixel of
// ms.
bool TallOnsetNear(const RgbPicture& picture, double ms)
{
    for (int dx = -1; dx <= 1; ++dx) {
        if (IsColour(picture, ms, dx, kPictureGridHeight - kPictureBarsHeight / 2,
                     kPictureOnset))
            return true;
    }
    return false;
}

struct ClickCase {
    int bpm;
    int firstBeatMs;
};

void PrintTo(const ClickCase& c, std::ostream* out)
{
    *out << c.bpm << " BPM from " << c.firstBeatMs << " ms";
}

class BeatsOfAClickTrack : public testing::TestWithParam<ClickCase> {};

TEST_P(BeatsOfAClickTrack, ArePrintedAndDrawnOnTheClicks)
{
    const ClickCase& c = GetParam();
    constexpr int kSeconds = 24;
    ScratchDirectory dir;
    ASSERT_TRUE(MakeMusic({dir.File("click.ogg"), std::to_string(kSeconds),
                           "click" + std::to_string(c.bpm), std::to_string(c.firstBeatMs)}));
    const BeatsRun beats = RunBeats(dir, {"click.ogg", "--png", "beats.png"});
    ASSERT_EQ(beats.run.exitCode, 0) << beats.out << beats.errors;
    // Only the tool's own lines: FFmpeg's notes on decoding are kept quiet.
    EXPECT_EQ(beats.errors, "");
    const std::string& out = beats.out;
    EXPECT_EQ(out.substr(0, out.find('\n')), "music       click.ogg");
    EXPECT_NEAR(NumberOf(out, "length"), kSeconds, 0.05) << out;
    // The tempo and first beat that Flock's analysis finds in a click track
    // (its own tests hold it to these bounds), printed.
    const double truePeriod = 60000.0 / c.bpm;
    EXPECT_NEAR(NumberOf(out, "tempo"), c.bpm, c.bpm * 0.005) << out;
    const std::string tempo = ValueOf(out, "tempo");
    const size_t every = tempo.find(" BPM, a beat every ");
    ASSERT_NE(every, std::string::npos) << out;
    const double period = std::atof(tempo.c_str() + every + 19);
    EXPECT_NEAR(60000 / period, NumberOf(out, "tempo"), 0.01) << out;
    const double firstBeat = NumberOf(out, "first beat");
    EXPECT_NEAR(firstBeat, c.firstBeatMs, 15) << out;
    // "N of N beats heard lie within 20 ms of the grid, half within X ms".
    int near = 0, heard = 0;
    double half = 99;
    ASSERT_EQ(std::sscanf(ValueOf(out, "steadiness").c_str(),
                          "%d of %d beats heard lie within 20 ms of the grid, half within %lf",
                          &near, &heard, &half),
              3)
        << out;
    EXPECT_GE(heard, 4);
    EXPECT_EQ(near, heard);
    EXPECT_LT(half, 10);

    const RgbPicture picture = ReadPng(dir.File("beats.png"));
    EXPECT_EQ(picture.width, kPictureWidth);
    EXPECT_EQ(picture.height, (kSeconds * 1000 + kPictureRowMs - 1) / kPictureRowMs *
                                  kPictureRowHeight);
    // A grid line on every beat of the printed grid and none half-way; a
    // click's onset on every true beat and none half-way.
    for (double beat = firstBeat; beat < kSeconds * 1000 - period; beat += period) {
        EXPECT_TRUE(GridLineNear(picture, beat)) << "no grid line at " << beat << " ms";
        EXPECT_FALSE(GridLineNear(picture, beat + period / 2))
            << "a grid line at " << beat + period / 2 << " ms";
    }
    for (double beat = c.firstBeatMs; beat < kSeconds * 1000 - truePeriod; beat += truePeriod) {
        EXPECT_TRUE(TallOnsetNear(picture, beat)) << "no onset at " << beat << " ms";
        EXPECT_FALSE(TallOnsetNear(picture, beat + truePeriod / 2))
            << "an onset at " << beat + truePeriod / 2 << " ms";
    }
}

INSTANTIATE_TEST_SUITE_P(Tempos, BeatsOfAClickTrack,
                         testing::Values(ClickCase{120, 250}, ClickCase{95, 1300}));

// Music without a beat is read and said to have none; the picture has its
// onsets and no grid.
TEST(BeatsTool, SaysWhenThereIsNoSteadyBeat)
{
    ScratchDirectory dir;
    const std::string silence = "sox -q -n -r 44100 -c 1 " + dir.File("silence.wav") + " trim 0 5";
    ASSERT_EQ(std::system(silence.c_str()), 0);
    const BeatsRun beats = RunBeats(dir, {"silence.wav", "--png", "beats.png"});
    EXPECT_EQ(beats.run.exitCode, 0) << beats.errors;
    EXPECT_EQ(beats.out, "music       silence.wav\n"
                         "length      5.000 s\n"
                         "tempo       none: no steady beat in the 0 beats heard, so a demo gets "
                         "no beat from this file\n");
    const RgbPicture picture = ReadPng(dir.File("beats.png"));
    for (int x = 0; x < picture.width; ++x)
        EXPECT_TRUE(IsColour(picture, 0, x, 0, kPictureBackground)) << x;
}

struct FailureCase {
    std::vector<std::string> arguments;
    int exitCode;
    std::string errors;  // how standard error begins
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << testing::PrintToString(c.arguments);
}

class BeatsToolFailure : public testing::TestWithParam<FailureCase> {};

// A wrong command line, music that cannot be read, a picture that cannot be
// written: one line that says so, nothing on standard output but what was
// found, and an exit code a script can tell apart.
TEST_P(BeatsToolFailure, SaysWhyAndExitsWithItsCode)
{
    const FailureCase& c = GetParam();
    ScratchDirectory dir;
    dir.Write("not-music.ogg", "this is not music at all");
    const std::string silence = "sox -q -n -r 44100 -c 1 " + dir.File("silence.wav") + " trim 0 1";
    ASSERT_EQ(std::system(silence.c_str()), 0);
    const BeatsRun beats = RunBeats(dir, c.arguments);
    EXPECT_EQ(beats.run.exitCode, c.exitCode) << beats.errors;
    EXPECT_EQ(beats.errors.compare(0, c.errors.size(), c.errors), 0) << beats.errors;
    EXPECT_EQ(std::count(beats.errors.begin(), beats.errors.end(), '\n') > 1, c.exitCode == 2)
        << beats.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BeatsToolFailure,
    testing::Values(
        FailureCase{{}, 2, "morvex-beats: which music? give its file\nusage: morvex-beats"},
        FailureCase{{"a.ogg", "b.ogg"}, 2, "morvex-beats: one music file at a time: b.ogg"},
        FailureCase{{"a.ogg", "--png"}, 2, "morvex-beats: --png needs the name of the picture"},
        FailureCase{{"--loud", "a.ogg"}, 2, "morvex-beats: unknown option --loud"},
        FailureCase{{"missing.ogg"}, 1,
                    "morvex-beats: cannot read the music missing.ogg: "},
        FailureCase{{"not-music.ogg"}, 1, "morvex-beats: cannot read the music not-music.ogg: "},
        FailureCase{{"silence.wav", "--png", "no-such-folder/beats.png"}, 1,
                    "morvex-beats: cannot write the picture: cannot open "
                    "no-such-folder/beats.png for writing"}));

}  // namespace
