#pragma once

#include "morvex.h"

#include <cstdint>

// The particles of a swarm that can be read: none without a swarm, without
// positions or with a count below 1.
inline int32_t UsableParticleCount(const SwarmData* swarm)
{
    return swarm != nullptr && swarm->positions != nullptr && swarm->particleCount > 0
               ? swarm->particleCount
               : 0;
}
