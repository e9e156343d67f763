#pragma once

// One segment of a smooth piecewise curve, drawn as a cubic Bezier curve that
// passes through every value and is flat at every local extreme. The same
// rule serves segment curves and beat resources.
struct SmoothSegment {
    double startValue = 0;  // the value at the segment's start
    double endValue = 0;    // the value at its end
    double slope = 0;       // of this segment

    bool hasPrevious = false;  // a segment before this one exists
    double previousValue = 0;  // the value at the previous segment's start
    double previousSlope = 0;

    bool hasNext = false;  // a segment after this one exists
    double nextValue = 0;  // the value at the next segment's end
    double nextSlope = 0;
};

// The curve's value at u, the part of the segment passed (0 at its start,
// 1 at its end); not truncated.
double SmoothSegmentValue(const SmoothSegment& segment, double u);
