/*
 * 'BEAT' resources: beat curves that one effect library produces and the
 * player reads for the parameters of type "beat".
 *
 * A producer registers for MORVEX_KIND_BEAT in its Morvex_Init and hands out
 * a BeatResource record by name. The record stays the producer's; the
 * player reads it at every evaluation of a beat parameter and keeps nothing
 * of it but its address, with a copy of what it checks the address against.
 *
 * The beat value at demo time t: 0 outside [start, start + length] or when
 * count is 0. Otherwise the intervals are laid end to end from start, used
 * cyclically, each boundary truncated to a whole millisecond; in interval j
 * the value runs from values[j] to values[j + 1], straight or smooth.
 */
#ifndef MORVEX_BEAT_H
#define MORVEX_BEAT_H

#include <stddef.h>
#include <stdint.h>

#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define MORVEX_BEAT_MAX_INTERVALS 128

typedef struct BeatResource {
    uint32_t start;  /* demo time of the first beat, ms */
    uint32_t length; /* span covered, ms; outside it the beat value is 0 */
    uint32_t count;  /* number of intervals, 1 to 128; 0 makes the beat value 0 */
    double intervals[MORVEX_BEAT_MAX_INTERVALS + 1]; /* interval lengths in ms, used cyclically */
    double values[MORVEX_BEAT_MAX_INTERVALS + 2];    /* values[j] at the start of interval j,
                                                        values[count] at the end of the last */
    bool smooth;     /* false: straight between values; true: smooth */
} BeatResource;

#ifdef __cplusplus
}
#define MORVEX_BEAT_ASSERT(condition, text) static_assert(condition, text)
#else
#define MORVEX_BEAT_ASSERT(condition, text) _Static_assert(condition, text)
#endif

/* The layout every producer and reader agrees on: x86-64, natural alignment. */
MORVEX_BEAT_ASSERT(offsetof(BeatResource, start) == 0, "BeatResource.start at 0");
MORVEX_BEAT_ASSERT(offsetof(BeatResource, length) == 4, "BeatResource.length at 4");
MORVEX_BEAT_ASSERT(offsetof(BeatResource, count) == 8, "BeatResource.count at 8");
MORVEX_BEAT_ASSERT(offsetof(BeatResource, intervals) == 16, "BeatResource.intervals at 16");
MORVEX_BEAT_ASSERT(offsetof(BeatResource, values) == 1048, "BeatResource.values at 1048");
MORVEX_BEAT_ASSERT(offsetof(BeatResource, smooth) == 2088, "BeatResource.smooth at 2088");
MORVEX_BEAT_ASSERT(sizeof(BeatResource) == 2096, "BeatResource is 2096 bytes");

#undef MORVEX_BEAT_ASSERT

#endif /* MORVEX_BEAT_H */
