#include "smooth_segment.h"

#include <cmath>

namespace {

constexpr double kThird = 0.3333333333333333;

}  // namespace

// Evenly spaced control points, flattened at the segment's ends where the
// curve turns there, and steepened where a neighbour is less steep.
ControlPoints ChooseControlPoints(const SmoothSegment& s)
{
    const double p0 = s.startValue;
    const double p3 = s.endValue;
    const double d = (p3 - p0) * kThird;
    ControlPoints points{p0 + d, p3 - d};
    if (s.hasPrevious) {
        if (s.previousSlope * s.slope <= 0)
            points.c1 = p0;
        else if (std::fabs(s.slope) > std::fabs(s.previousSlope))
            points.c1 = p0 + (p0 - s.previousValue) * kThird;
    }
    if (s.hasNext) {
        if (s.nextSlope * s.slope <= 0)
            points.c2 = p3;
        else if (std::fabs(s.slope) > std::fabs(s.nextSlope))
            points.c2 = p3 + (p3 - s.nextValue) * kThird;
    }
    return points;
}

double SmoothSegmentValue(const SmoothSegment& segment, double u)
{
    if (segment.startValue == segment.endValue)
        return segment.startValue;
    return BezierValue(segment.startValue, segment.endValue, ChooseControlPoints(segment), u);
}
