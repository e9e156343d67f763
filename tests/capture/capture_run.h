#pragma once

#include "demo_fixture.h"

#include <string>
#include <vector>

// Running the real morvex-capture in a demo's directory, and looking at what
// it made.

// "morvex-capture ARGS..." in the fixture's directory, with what every
// player run gets.
PlayerRun RunCapture(const DemoFixture& demo, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment = {});
std::unique_ptr<RunningProgram> StartCapture(const DemoFixture& demo,
                                             const std::vector<std::string>& arguments,
                                             const std::vector<std::string>& environment = {});

// The morvex-capture program the tests run.
std::string CaptureBinary();

// A recording demo of runningTime ms whose one event lasts all of it.
void WriteCaptureRecorderDemo(DemoFixture& demo, int runningTime, const std::string& music = "music.ogg");

// The names of the files in folder, sorted.
std::vector<std::string> FilesIn(const std::string& folder);

// The capture's command line for the golden-frame demo, from
// tests/golden/capture-args.
std::vector<std::string> GoldenCaptureArguments();
// A directory with the golden-frame demo ("golden.xml"), its SDL.ini and
// Kelvane.so; description, when given, replaces the demo's text.
void PrepareGoldenDemo(const DemoFixture& demo, const std::string& description = "");
std::string GoldenDescription();

// What ffprobe says about a video file.
struct MediaInfo {
    bool read = false;  // ffprobe could read it
    long videoFrames = 0;
    int width = 0;
    int height = 0;
    double videoSeconds = 0.0;
    bool audio = false;
    double audioSeconds = 0.0;
};
MediaInfo ProbeMedia(const std::string& path);

// Whether ffmpeg decodes the whole file without a single complaint.
bool DecodesCleanly(const std::string& path);

// The file's sound, decoded by ffmpeg to raw 16-bit stereo at rate.
std::string DecodedSound(const std::string& path, int rate);

// The output of a shell command.
std::string Shell(const std::string& command);
