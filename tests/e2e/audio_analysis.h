#pragma once

// What SDL's disk audio driver wrote: raw 16-bit stereo samples.

#include <string>

// The index (in samples of one channel pair) of the first sample louder
// than threshold, or -1.
long FirstLoudFrame(const std::string& raw, int threshold = 2000);

// The largest magnitude of any sample, 0 for silence.
int PeakAmplitude(const std::string& raw);
