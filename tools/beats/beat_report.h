#pragma once

#include "beat_cache.h"
#include "music_beats.h"

#include <cstddef>
#include <string>

// How well the beats the tracker heard agree with the fitted grid.
struct GridAgreement {
    size_t heard = 0;         // beats the tracker heard
    size_t near = 0;          // of them, those within kNearGridMs of a grid line
    double medianOffMs = 0;   // half of the heard beats lie at most this far off
};

// A beat this close to a grid line is on it: about the jitter of a tracker
// that works in hops of 11.6 ms.
constexpr double kNearGridMs = 20;

GridAgreement AgreementWithGrid(const HeardBeats& heard, const BeatGrid& grid);

// What morvex-beats prints for the music at path: its length, tempo, first
// beat and steadiness, a line each.
std::string DescribeBeats(const std::string& path, const HeardBeats& heard,
                          const FoundBeats& found);
