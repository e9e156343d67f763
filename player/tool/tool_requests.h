#pragma once

#include <cstdint>
#include <optional>

// What the user asked of the tool mode since the last frame, read from SDL's
// event queue. Moves in time add up, so that two presses of Right move on
// two seconds with one restart of the demo.
struct ToolRequests {
    bool quit = false;
    bool togglePause = false;
    bool reload = false;
    bool toggleKeyList = false;
    bool toggleOverlay = false;
    bool toggleLoop = false;
    bool markLoopStart = false;
    bool markLoopEnd = false;
    std::optional<uint32_t> seekTo;  // demo time in ms, within the demo
};

// Drains SDL's event queue into requests. now is the demo time moves start
// from and runningTime the demo's last moment. The window's activation is
// ignored: working on a demo means switching to the editor and back.
ToolRequests PollToolRequests(uint32_t now, uint32_t runningTime);

// The frame times of a 60 fps capture from 0, round(n * 1000 / 60): the
// next one after t and the last one before t (0 when there is none).
uint32_t NextFrameTime(uint32_t t);
uint32_t PreviousFrameTime(uint32_t t);
