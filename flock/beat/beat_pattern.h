#pragma once

#include "morvex.h"

#include <cstdint>
#include <vector>

// A steady beat: where it starts, how far apart its beats are, how long it
// lasts and how strong each beat of its pattern is.
struct BeatPattern {
    double firstBeat = 0;  // ms of demo time, 0 or later
    double period = 500;   // ms from one beat to the next, 1 or more
    uint32_t length = 0;   // ms covered from the first beat
    std::vector<double> accents{1.0};  // 1 to kMostAccents, one per beat in turn
    bool smooth = false;
};

constexpr int32_t kMostAccents = 16;

// The beats a table holds before it repeats: a whole number of patterns.
// Each beat takes two intervals, and one more closes the table.
constexpr uint32_t kMostTableBeats = (MORVEX_BEAT_MAX_INTERVALS - 1) / 2;

// Writes the pattern as a beat table: on every beat the value jumps to the
// beat's accent and falls to 0 by the next beat (straight, or smooth with a
// flat top and bottom). The player truncates every interval boundary to a
// whole millisecond, so the intervals are whole milliseconds with the
// beats' fractions spread over them: each beat lies within half a
// millisecond of its exact time in the first round of the table, and the
// table's length is chosen (a whole number of patterns, up to
// kMostTableBeats beats) so that the rounds drift as little as possible.
void WriteBeatTable(const BeatPattern& pattern, BeatResource& beat);

// How many beats the table of pattern holds.
uint32_t TableBeats(const BeatPattern& pattern);
