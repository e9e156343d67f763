#pragma once

// The real player in its tool mode, driven by keys through XTEST and watched
// through its log's "Tool:" lines, which it writes once the first frame
// after a seek or reload is on the screen.

#include "demo_fixture.h"
#include "png_image.h"
#include "screen_capture.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// "START 255 1.0 tool log": the switches come after the positional values.
std::vector<std::string> ToolArguments(uint32_t start = 0);

// Presses the keys (xdotool names) one after another, the pointer first
// moved into the window (without a window manager the keyboard follows it).
void PressKeys(const std::vector<std::string>& keys);

// The log's "Tool:" lines so far.
std::vector<std::string> ToolLines(const DemoFixture& demo);

// The log's lines besides its "Tool:" lines and the start-up trace that
// "log" asks for (written again at each restart of the libraries).
std::vector<std::string> OtherLogLines(const DemoFixture& demo);

// Waits until a "Tool:" line past the first `after` contains part.
bool WaitForToolLine(const DemoFixture& demo, size_t after, const std::string& part,
                     std::chrono::seconds timeout = std::chrono::seconds(60));

// Presses Home until the player answers with a seek to 0: keys sent before
// its window is open are lost.
bool WaitUntilToolAnswers(const DemoFixture& demo);

// Whether the program still runs after the given time; false as soon as it
// has exited. It is left for RunningProgram::Wait to collect.
bool RunsFor(const RunningProgram& program, std::chrono::milliseconds time);

// The window's top-left width x height pixels; empty when import failed.
ScreenPicture WindowPicture(const DemoFixture& demo, int width, int height);

// morvex-capture's frame of a fresh start at t, at width x height; empty
// (width 0) when the capture failed.
RgbPicture ReferenceFrame(const DemoFixture& demo, uint32_t t, int width, int height);

// How two pictures of the same size differ.
struct PictureDifference {
    long pixels = 0;   // pixels whose colour differs at all
    int largest = 0;   // the largest difference of one channel
    int firstX = -1;   // the first differing pixel, row by row
    int firstY = -1;
};
std::ostream& operator<<(std::ostream& out, const PictureDifference& difference);

PictureDifference Difference(const ScreenPicture& a, const RgbPicture& b);
PictureDifference Difference(const ScreenPicture& a, const ScreenPicture& b);
