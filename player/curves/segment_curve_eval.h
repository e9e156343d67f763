#pragma once

#include "param_curve.h"

#include <cstdint>

// The value of a piecewise curve at demo time t for an event starting at
// eventStart. Segments of duration 0 are passed over; after the last segment
// the curve keeps its last value.
int32_t EvaluateSegments(uint32_t t, uint32_t eventStart, const SegmentCurve& curve);
