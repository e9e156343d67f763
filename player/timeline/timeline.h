#pragma once

#include "demo.h"

#include <cstdint>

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

// Plays the demo against the clock from startOffset until its running time
// is over or the user stops it, presenting every frame on screen. Returns 0
// when the last frame played ended true (or none was played), else -1.
int RunTimeline(Demo& demo, SDL_Surface* screen, uint32_t startOffset);

// Drains SDL's event queue. Returns true when the user asked to stop (window
// closed or Esc); an activation event for the application alone sets or
// clears the activation stop flag.
bool PollQuitEvents();

// The activation stop flag: set when the application was (re)activated.
bool ActivationStopRequested();
