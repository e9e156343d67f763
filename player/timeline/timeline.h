#pragma once

#include "demo.h"

#include <cstdint>
#include <functional>
#include <vector>

struct SDL_Surface;

// What the timeline keeps for one track over a whole run.
struct TrackRuntime {
    // The event that has had its phase-0 call and not yet its phase -1 call.
    int32_t activeEvent = -1;
    // The track's user-data slot; effects receive its address.
    void* userData = nullptr;
    // Scratch of PlayFrame: the event found active in the frame being played.
    int32_t frameEvent = -1;
    // Where the active search may begin: every event before searchFrom ended
    // before searchTime, so for a later frame the search can skip them.
    uint32_t searchFrom = 0;
    uint32_t searchTime = 0;
};

// Plays one frame at demo time t: ends the events that stopped, begins a new
// frame in every library, starts the events that began and calls every
// active event. runtimes holds one entry per track. Returns true when every
// per-frame call of this frame returned true.
bool PlayFrame(Demo& demo, uint32_t t, TrackRuntime* runtimes);

// Ends every event that has started and not ended (phase -1 at demo time t),
// from the last track to the first, as when their events stop: before the
// libraries quit in the middle of a run.
void EndActiveEvents(Demo& demo, uint32_t t, TrackRuntime* runtimes);

// The demo time in milliseconds; the main loop reads it once per frame. The
// player plays against the wall clock; a capture of the demo can pass a
// clock that moves on by one frame per reading instead.
using DemoClock = std::function<uint32_t()>;

// The wall clock from startOffset on: startOffset plus SDL's milliseconds
// since the clock was made, wrapping like all demo times.
DemoClock WallClock(uint32_t startOffset);

// Sees every frame after it was played and before it is presented, with its
// demo time: a capture reads the picture back here. Returns false to end the
// loop after this frame.
using FrameObserver = std::function<bool(uint32_t t)>;

// Shows the frame just played: swaps an OpenGL window's buffers, or copies
// output surface 0 onto the screen.
void PresentFrame(const Demo& demo, SDL_Surface* screen);

// Plays the demo against the clock until its running time is over, the user
// stops it or the observer (when given) ends it, presenting every frame on
// screen. Returns 0 when the last frame played ended true (or none was
// played), else -1.
int RunTimeline(Demo& demo, SDL_Surface* screen, const DemoClock& clock,
                const FrameObserver& observer = nullptr);

// The same, going on from runtimes (one per track) that earlier frames left.
int RunTimeline(Demo& demo, SDL_Surface* screen, const DemoClock& clock,
                const FrameObserver& observer, std::vector<TrackRuntime>& runtimes);

// Drains SDL's event queue. Returns true when the user asked to stop (window
// closed or Esc); an activation event for the application alone sets or
// clears the activation stop flag.
bool PollQuitEvents();

// The activation stop flag: set when the application was (re)activated.
bool ActivationStopRequested();
