#pragma once

#include "music_beats.h"

// The steady beat that fits what a tracker heard: a first beat and a
// period, both in ms.
struct BeatGrid {
    double firstBeat = 0;
    double period = 0;
};

// The fewest beats a tracker must hear for a grid to be fitted.
constexpr size_t kFewestHeardBeats = 4;

// Fits a grid of constant tempo to the heard beats: the period is measured
// from the beat times themselves (their typical spacing, then a least-squares
// line through them, numbered by whole beats, without the beats that lie off
// it). The tracker may start late, so the grid is followed back from its
// first beat while the music has an attack on each earlier beat. False when
// too few beats were heard for a steady beat.
bool FitBeatGrid(const HeardBeats& heard, BeatGrid& grid);
