#include "smooth_segment.h"

#include <cmath>

namespace {

constexpr double kThird = 0.3333333333333333;

struct ControlPoints {
    double c1;
    double c2;
};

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

}  // namespace

double SmoothSegmentValue(const SmoothSegment& segment, double u)
{
    const double p0 = segment.startValue;
    const double p3 = segment.endValue;
    if (p0 == p3)
        return p0;
    const ControlPoints points = ChooseControlPoints(segment);
    const double v = 1 - u;
    return v * v * v * p0 + 3 * u * v * v * points.c1 + 3 * u * u * v * points.c2 +
           u * u * u * p3;
}
