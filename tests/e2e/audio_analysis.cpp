/*
 * Inspects raw 16-bit samples in memory, left and right interleaved, for loudness.
 */
#include "audio_analysis.h"

#include <cstdint>
#include <cstdlib>

namespace {

const int16_t* Samples(const std::string& raw)
{
    return reinterpret_cast<const int16_t*>(raw.data());
}

}  // namespace

long FirstLoudFrame(const std::string& raw, int threshold)
{
    const size_t count = raw.size() / sizeof(int16_t);
    // Halving the sample index gives the frame: samples 4 and 5 both belong to frame 2.
    for (size_t i = 0; i < count; ++i)
        if (std::abs(Samples(raw)[i]) > threshold)
            return static_cast<long>(i / 2);
    return -1;
}

int PeakAmplitude(const std::string& raw)
{
    int peak = 0;
    const size_t count = raw.size() / sizeof(int16_t);
    for (size_t i = 0; i < count; ++i) {
        // Widening to int gives -32768 the magnitude 32768.
        const int magnitude = std::abs(static_cast<int>(Samples(raw)[i]));
        if (magnitude > peak)
            peak = magnitude;
    }
    return peak;
}
