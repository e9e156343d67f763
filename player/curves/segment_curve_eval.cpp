#include "segment_curve_eval.h"

#include "int32_arithmetic.h"
#include "smooth_segment.h"

namespace {

// A segment's duration as a divisor.
double DurationOrOne(const SegmentCurve& curve, uint32_t index)
{
    const uint32_t duration = curve.durations[index];
    return duration == 0 ? 1.0 : static_cast<double>(duration);
}

// The slope of segment index, its rise taken as a wrapping 32-bit difference.
double SegmentSlope(const SegmentCurve& curve, uint32_t index)
{
    const int32_t rise = WrappingSubtract(curve.values[index + 1], curve.values[index]);
    return rise / DurationOrOne(curve, index);
}

double LinearValue(const SegmentCurve& curve, uint32_t index, uint32_t elapsed)
{
    const int32_t rise = WrappingSubtract(curve.values[index + 1], curve.values[index]);
    // A zero duration only gets here when t lies before the segment (a
    // wrapped time); dividing by 1 then keeps the result defined.
    return static_cast<double>(rise) * elapsed / DurationOrOne(curve, index) +
           curve.values[index];
}

double SmoothValue(const SegmentCurve& curve, uint32_t index, uint32_t elapsed)
{
    const int32_t* values = curve.values.get();
    SmoothSegment segment;
    segment.startValue = values[index];
    segment.endValue = values[index + 1];
    segment.slope = SegmentSlope(curve, index);
    if (index > 0) {
        segment.hasPrevious = true;
        segment.previousValue = values[index - 1];
        segment.previousSlope = SegmentSlope(curve, index - 1);
    }
    if (index + 1 < curve.count) {
        segment.hasNext = true;
        segment.nextValue = values[index + 2];
        segment.nextSlope = SegmentSlope(curve, index + 1);
    }
    return SmoothSegmentValue(segment, elapsed / DurationOrOne(curve, index));
}

}  // namespace

int32_t EvaluateSegments(uint32_t t, uint32_t eventStart, const SegmentCurve& curve)
{
    uint32_t segmentStart = eventStart;
    uint32_t index = 0;
    // Unsigned sums, wrapping like the times they are.
    while (index < curve.count && segmentStart + curve.durations[index] <= t) {
        segmentStart += curve.durations[index];
        ++index;
    }
    if (index == curve.count)
        return curve.values[curve.count];
    const uint32_t elapsed = t - segmentStart;
    const double value = curve.smooth != 0 ? SmoothValue(curve, index, elapsed)
                                           : LinearValue(curve, index, elapsed);
    return TruncateToInt32(value);
}
