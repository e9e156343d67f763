#pragma once

#include <cstddef>
#include <cstdint>

// The record a 'BEAT' resource points to. Another effect library produces
// it; the player only reads it, so the layout (natural alignment, fields in
// this order) is fixed.
struct BeatResource {
    uint32_t start;   // demo time of the first beat, ms
    uint32_t length;  // span covered, ms; outside it the beat value is 0
    uint32_t count;   // number of intervals, 1 to 128; 0 makes the beat value 0
    double intervals[129];  // interval lengths in ms, used cyclically
    double values[130];     // values[j] at the start of interval j, values[count] at the end
    bool smooth;            // false: linear between values; true: smooth
};

static_assert(offsetof(BeatResource, count) == 8, "BeatResource layout");
static_assert(offsetof(BeatResource, intervals) == 16, "BeatResource layout");
static_assert(offsetof(BeatResource, values) == 16 + 129 * 8, "BeatResource layout");
static_assert(offsetof(BeatResource, smooth) == 16 + 259 * 8, "BeatResource layout");

constexpr uint32_t kMaxBeatIntervals = 128;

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
