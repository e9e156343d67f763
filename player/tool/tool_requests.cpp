/*
 * Folds the waiting SDL events into one ToolRequests and works out the 60 fps frame times that
 * moves with Ctrl land on. Within one call a seek builds on the seek before it, a toggle pressed
 * twice cancels out, and the other flags stay set once raised. Nothing is carried out here; the
 * caller acts on the result.
 */
#include "tool_requests.h"

#include <SDL.h>

#include <algorithm>

namespace {

constexpr int64_t kStep = 1000;
constexpr int64_t kLongStep = 10000;
constexpr int64_t kFramesPerSecond = 60;

// Adding half the divisor rounds to the nearest millisecond: frame 1 is 1030 / 60 = 17, frame 2 is
// 2030 / 60 = 33.
uint32_t FrameTime(int64_t n)
{
    return static_cast<uint32_t>((n * 1000 + kFramesPerSecond / 2) / kFramesPerSecond);
}

// Takes a signed 64-bit time so that a step back past the start arrives negative and becomes 0
// instead of wrapping to a huge value.
uint32_t Clamped(int64_t t, uint32_t runningTime)
{
    return static_cast<uint32_t>(std::clamp<int64_t>(t, 0, runningTime));
}

// Left and Right move by a second, with Shift by ten, with Ctrl by a frame.
uint32_t Moved(uint32_t from, SDLKey key, SDLMod mod, uint32_t runningTime)
{
    const bool forward = key == SDLK_RIGHT;
    // Tested first, so Ctrl wins when Shift is held as well.
    if (mod & KMOD_CTRL)
        return Clamped(forward ? NextFrameTime(from) : PreviousFrameTime(from), runningTime);
    const int64_t step = (mod & KMOD_SHIFT) ? kLongStep : kStep;
    return Clamped(int64_t{from} + (forward ? step : -step), runningTime);
}

void ReadKey(const SDL_keysym& key, uint32_t now, uint32_t runningTime, ToolRequests& requests)
{
    // Starts from a seek already made in this call: Home, then Right gives 1000 in a demo at least
    // that long.
    const uint32_t from = requests.seekTo.value_or(now);
    switch (key.sym) {
    case SDLK_ESCAPE: requests.quit = true; break;
    case SDLK_SPACE: requests.togglePause = !requests.togglePause; break;
    case SDLK_LEFT:
    case SDLK_RIGHT: requests.seekTo = Moved(from, key.sym, key.mod, runningTime); break;
    case SDLK_HOME: requests.seekTo = 0; break;
    // In a demo shorter than a second the difference is negative and clamps to 0.
    case SDLK_END: requests.seekTo = Clamped(int64_t{runningTime} - kStep, runningTime); break;
    case SDLK_LEFTBRACKET: requests.markLoopStart = true; break;
    case SDLK_RIGHTBRACKET: requests.markLoopEnd = true; break;
    case SDLK_l: requests.toggleLoop = !requests.toggleLoop; break;
    case SDLK_r: requests.reload = true; break;
    case SDLK_F1:
    case SDLK_h: requests.toggleKeyList = !requests.toggleKeyList; break;
    case SDLK_F2: requests.toggleOverlay = !requests.toggleOverlay; break;
    default: break;
    }
}

}  // namespace

ToolRequests PollToolRequests(uint32_t now, uint32_t runningTime)
{
    ToolRequests requests;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            requests.quit = true;
        else if (event.type == SDL_KEYDOWN)
            ReadKey(event.key.keysym, now, runningTime, requests);
    }
    return requests;
}

uint32_t NextFrameTime(uint32_t t)
{
    // Rounded down, so this frame is never after t and the loop steps at least once: from 17, n
    // starts at 1 (17 ms) and ends at 2, giving 33.
    int64_t n = int64_t{t} * kFramesPerSecond / 1000;
    while (FrameTime(n) <= t)
        ++n;
    return FrameTime(n);
}

uint32_t PreviousFrameTime(uint32_t t)
{
    // Starts one frame further on, at or after t, and walks back: from 33, n goes from 2 to 1,
    // giving 17. From 0 it stops at n = 0.
    int64_t n = int64_t{t} * kFramesPerSecond / 1000 + 1;
    while (n > 0 && FrameTime(n) >= t)
        --n;
    return FrameTime(n);
}
