/*
 * Converts an event's integer words, mostly thousandths, into the flock's parameters. Only a count
 * below 1 refuses the swarm, before params or scheme is written; other words out of range are
 * brought into range, and the log tells of a cut count, a cut trail or an unknown colour scheme.
 */
#include "swarm_words.h"

#include "flock_library.h"

#include <algorithm>

namespace {

constexpr float kMilli = 0.001f;
// Steering weights above this make no further difference: the speed bounds
// hold the birds anyway.
constexpr int32_t kHeaviestWeight = 100000;

float Length(int32_t word)
{
    // At least 0.001, so neither size nor spacing can be zero or negative.
    return static_cast<float>(std::max(word, 1)) * kMilli;
}

float Weight(int32_t word)
{
    // A word of 1500 gives 1.5; the range is 0 to 100.
    return static_cast<float>(std::clamp(word, 0, kHeaviestWeight)) * kMilli;
}

}  // namespace

bool ReadSwarmWords(FlockLibrary& library, const char* name, const SwarmWords& words,
                    FlockParams& params, ColourScheme& scheme)
{
    if (words.count < 1) {
        library.Log("MakeSwarm: %d particles for the swarm %s; give 1 to %d\n", words.count,
                    name, kMaxSwarmParticles);
        return false;
    }
    params.count = words.count;
    if (words.count > kMaxSwarmParticles) {
        library.Log("MakeSwarm: %d particles for the swarm %s; it gets the most, %d\n",
                    words.count, name, kMaxSwarmParticles);
        params.count = kMaxSwarmParticles;
    }
    // Negative seeds wrap round: -1 becomes 4294967295.
    params.seed = static_cast<uint32_t>(words.seed);
    params.size = Length(words.size);
    params.spacing = Length(words.spacing);
    params.speed = static_cast<float>(std::max(words.speed, 0)) * kMilli;
    params.separation = Weight(words.separation);
    params.alignment = Weight(words.alignment);
    params.cohesion = Weight(words.cohesion);
    for (int axis = 0; axis < 3; ++axis)
        params.attractor[axis] = static_cast<float>(words.attractor[axis]) * kMilli;
    params.trail = std::clamp(words.trail, 1, kLongestTrail);
    // Divides by the capped count, which leaves at least 20000 / 10000 = 2 points, so this never
    // brings the trail to 0. With 3000 birds a trail of 32 becomes 6.
    params.trail = std::min(params.trail, kMostSwarmPoints / params.count);
    // A trail word below 1 was raised to 1, which is not logged.
    if (params.trail < words.trail) {
        library.Log("MakeSwarm: a trail of %d points for the swarm %s; it gets %d (at most %d, "
                    "and %d points in all)\n",
                    words.trail, name, params.trail, kLongestTrail, kMostSwarmPoints);
    }
    scheme = ColourScheme::White;
    // The range is tested before the cast, so scheme always holds one of the named values.
    if (words.colours >= 0 && words.colours < kColourSchemeCount) {
        scheme = static_cast<ColourScheme>(words.colours);
    } else {
        library.Log("MakeSwarm: unknown colour scheme %d for the swarm %s; it is drawn white\n",
                    words.colours, name);
    }
    return true;
}
