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

// The two inner control points of a segment's Bezier curve.
struct ControlPoints {
    double c1;
    double c2;
};

ControlPoints ChooseControlPoints(const SmoothSegment& segment);

// The curve from p0 to p3 with the given control points at u, the part of
// the segment passed (0 at its start, 1 at its end); not truncated. A
// segment whose ends are equal is flat. Inline: every frame evaluates it
// for every smooth parameter.
inline double BezierValue(double p0, double p3, const ControlPoints& points, double u)
{
    if (p0 == p3)
        return p0;
    const double v = 1 - u;
    return v * v * v * p0 + 3 * u * v * v * points.c1 + 3 * u * u * v * points.c2 +
           u * u * u * p3;
}

// BezierValue with the segment's own control points.
double SmoothSegmentValue(const SmoothSegment& segment, double u);
