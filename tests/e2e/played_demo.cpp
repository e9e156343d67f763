/*
 * Polls the record that the playing demo leaves until enough frame calls are in it, then takes the
 * picture; and ends a demo by sending real pointer and key events through xdotool.
 */
#include "played_demo.h"

#include "description_parts.h"

#include <thread>

ScreenPicture CaptureAfterRecordedFrames(const DemoFixture& demo, int width, int height,
                                         size_t frames)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Matching(demo.Record(), "Effect0 phase=1").size() < frames) {
        if (std::chrono::steady_clock::now() >= deadline)
            return ScreenPicture{};
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return CaptureScreen(width, height, demo.Dir().File("screen.rgb"));
}

PlayerRun EndWithEscape(const DemoFixture& demo, RunningProgram& player,
                        std::chrono::seconds timeout)
{
    // The results of both xdotool runs are ignored; a key that never arrives shows only in what
    // Wait returns.
    RunProgram("/usr/bin/xdotool", "xdotool", {"mousemove", "10", "10"}, demo.Dir().Path());
    RunProgram("/usr/bin/xdotool", "xdotool", {"key", "Escape"}, demo.Dir().Path());
    return player.Wait(timeout);
}
