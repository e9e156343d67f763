#pragma once

#include "param_curve.h"

#include <cstdint>

// The value of a piecewise curve at demo time t for an event starting at
// eventStart. Segments of duration 0 are passed over; after the last segment
// the curve keeps its last value.
//
// The segment is found as a walk from the first segment would find it, with
// unsigned sums that wrap like the times, but faster: a curve with an index
// remembers where its last evaluation stopped, with what it takes to
// evaluate there, and goes on from there when the time has not gone back for
// the same event start; otherwise, and after a long way forward, a binary
// search over the segment ends finds it, where their sums cannot wrap. A
// smooth curve keeps the control points of a segment once chosen. The values
// are the same to the bit.
int32_t EvaluateSegments(uint32_t t, uint32_t eventStart, const SegmentCurve& curve);

// The value of segment index, which starts at segmentStart, at demo time t,
// its control points chosen anew: what EvaluateSegments gives once it has
// found the segment.
int32_t SegmentValue(const SegmentCurve& curve, uint32_t index, uint32_t segmentStart, uint32_t t);
