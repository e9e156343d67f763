#pragma once

// A demo that the real player plays in the background (DemoFixture::Start),
// watched and ended as a person would.

#include "demo_fixture.h"
#include "screen_capture.h"

#include <chrono>
#include <cstddef>

// Waits until the recording library has seen `frames` frame calls of
// Effect0 (for at most 30 s) and then takes a picture of the window's
// width x height pixels; an empty picture when the frames did not come.
ScreenPicture CaptureAfterRecordedFrames(const DemoFixture& demo, int width, int height,
                                         size_t frames = 4);

// Ends the demo with Esc, the pointer first moved into the window (without
// a window manager the keyboard follows the pointer), and waits for the
// player to exit.
PlayerRun EndWithEscape(const DemoFixture& demo, RunningProgram& player,
                        std::chrono::seconds timeout = std::chrono::seconds(30));
