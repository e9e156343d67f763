#pragma once

// Measures of a flock's shape, for the tests and the benchmarks.

#include <cstdint>

// The mean over the particles of the distance to the nearest other one.
double MeanNearestDistance(const float* positions, int32_t count);

// The mean over the particles of how well their heading agrees with that of
// the others within radius (1: all fly the same way; about 0: at random).
double MeanLocalAlignment(const float* positions, const float* velocities, int32_t count,
                          float radius);
