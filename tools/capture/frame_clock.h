#pragma once

#include "timeline.h"

#include <cstdint>

// The clock of a capture: frame n shows demo time start + round(n × 1000 / fps)
// (halves rounded up), however long drawing and writing it takes.

uint32_t FrameTime(uint32_t start, uint32_t fps, uint64_t n);

// How many frames a capture from start to last (ms, both included) has at
// fps: those whose time is at most last. 0 when last is before start.
uint64_t FrameCount(uint32_t start, uint32_t last, uint32_t fps);

// A demo clock that gives the time of frame first, first + 1, ..., one per
// reading.
DemoClock FrameClock(uint32_t start, uint32_t fps, uint64_t first = 0);
