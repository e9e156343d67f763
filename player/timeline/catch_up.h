#pragma once

// A run on a frame clock that begins at one of its later frames (one range
// of a capture split between processes) must show what the whole run shows
// there. Most of what effects keep is a function of the time alone, but not
// all: a beat that MakeBeat made stays after its event, a swarm stays where
// its flight ended, and a ribbon of a swarm that stays put keeps the shape
// it was built with on the frame the swarm stopped. Such changes happen on
// the frames where an event begins or ends, so those frames of the whole run
// are played before the first one (never shown), and the run goes on from
// the state they leave. Effects whose pictures feed on every earlier frame
// (a blur into its own last picture) are beyond this.

#include "demo.h"
#include "timeline.h"

#include <cstdint>
#include <functional>
#include <vector>

// The demo time of frame n of a run on a frame clock; it grows with n.
using FrameTimeOf = std::function<uint32_t(uint64_t n)>;

// Plays the frames before frame first on which some event had its first
// call, its last call, or its phase -1 call, in order, with runtimes (one
// per track), which then hold the events active after the last of them.
void PlayEventBoundaries(Demo& demo, const FrameTimeOf& frameTime, uint64_t first,
                         std::vector<TrackRuntime>& runtimes);
