#pragma once

#include "flock_params.h"
#include "swarm_colours.h"

#include <cstdint>

class FlockLibrary;

// The words of a MakeSwarm event after its name.
struct SwarmWords {
    int32_t count;
    int32_t seed;
    int32_t size;     // x 0.001 units
    int32_t spacing;  // x 0.001 units
    int32_t speed;    // x 0.001 units per second
    int32_t separation, alignment, cohesion;  // x 0.001
    int32_t attractor[3];                     // x 0.001 units
    int32_t colours;
    int32_t trail;    // points per bird
};

// Turns the words into a flock's parameters for the swarm called name.
// False, after a line in the log, when they make no swarm (no particles);
// what is out of range but usable is brought into range, some of it with a
// line in the log.
bool ReadSwarmWords(FlockLibrary& library, const char* name, const SwarmWords& words,
                    FlockParams& params, ColourScheme& scheme);
