#pragma once

#include "morvex_beat.h"

#include <cstdint>

// A BeatResource (morvex_beat.h) is produced by an effect library; the
// player only reads it.

constexpr uint32_t kMaxBeatIntervals = MORVEX_BEAT_MAX_INTERVALS;

// The beat value of beat at demo time t, a real number (not truncated).
//
// The interval that holds t is found by walking the interval boundaries from
// the beat's start, each boundary truncated to a whole millisecond. The walk
// goes on from where the last one for the same resource (the same address,
// start, count and intervals) stopped when t has not gone back, so that
// playing forward does not walk from the start every time.
double BeatValue(const BeatResource& beat, uint32_t t);

// An interval of a beat: its index, and where it starts, a whole millisecond.
struct BeatInterval {
    uint32_t index;
    double start;
};

// The beat value at t in the interval of beat that holds t: what BeatValue
// gives once it has found the interval.
double BeatValueIn(const BeatResource& beat, const BeatInterval& interval, uint32_t t);
