/*
 * Scores a flock by comparing all pairs of particles, so the time grows with the square of the
 * count. Vectors are packed as x, y, z, with particle i at 3 * i.
 */
#include "flock_measures.h"

#include <cmath>
#include <limits>

namespace {

double Distance(const float* a, const float* b)
{
    const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double Cosine(const float* a, const float* b)
{
    const double dot = double{a[0]} * b[0] + double{a[1]} * b[1] + double{a[2]} * b[2];
    const float origin[3] = {0, 0, 0};
    const double lengths = Distance(a, origin) * Distance(b, origin);
    // A particle at rest has no heading, so it scores 0 instead of dividing by zero.
    return lengths > 0 ? dot / lengths : 0;
}

}  // namespace

double MeanNearestDistance(const float* positions, int32_t count)
{
    double sum = 0;
    for (int32_t i = 0; i < count; ++i) {
        // With a single particle this stays infinite, and so does the mean. The count must be
        // above 0.
        double nearest = std::numeric_limits<double>::infinity();
        for (int32_t j = 0; j < count; ++j) {
            if (j != i)
                nearest = std::fmin(nearest, Distance(positions + 3 * i, positions + 3 * j));
        }
        sum += nearest;
    }
    return sum / count;
}

double MeanLocalAlignment(const float* positions, const float* velocities, int32_t count,
                          float radius)
{
    double sum = 0;
    int32_t counted = 0;
    for (int32_t i = 0; i < count; ++i) {
        double agreement = 0;
        int32_t neighbours = 0;
        for (int32_t j = 0; j < count; ++j) {
            if (j == i || Distance(positions + 3 * i, positions + 3 * j) >= radius)
                continue;
            agreement += Cosine(velocities + 3 * i, velocities + 3 * j);
            ++neighbours;
        }
        // Particles with nobody in range are left out of the mean, not counted as 0.
        if (neighbours > 0) {
            sum += agreement / neighbours;
            ++counted;
        }
    }
    return counted > 0 ? sum / counted : 0;
}
