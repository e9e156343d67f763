#include "segment_curve_eval.h"

#include "int32_arithmetic.h"
#include "smooth_segment.h"
#include "sorted_count.h"

namespace {

// How far the search walks from where it resumes before it bisects the rest.
constexpr uint32_t kWalkBeforeBisecting = 4;

struct SegmentPosition {
    uint32_t index;
    uint32_t start;  // a sum that wraps like the times
};

// Passes the segments that end at or before t, from position on, as the walk
// from the first segment does. Gives false when it stops after limit
// segments without having reached the one that holds t.
bool Walk(const SegmentCurve& curve, uint32_t t, SegmentPosition& position, uint32_t limit)
{
    for (uint32_t passed = 0; position.index < curve.count; ++passed) {
        const uint32_t end = position.start + curve.durations[position.index];
        if (end > t)
            return true;
        if (passed == limit)
            return false;
        position.start = end;
        ++position.index;
    }
    return true;
}

// Where every segment end of the event lies below 2^32, the sums never wrap
// and the ends rise with the index: t's segment is the first that ends after
// it, from position on, since the segments before position end at or
// before t. Only called once t has passed a segment, so t >= eventStart.
SegmentPosition Bisect(const SegmentCurve& curve, uint32_t t, uint32_t eventStart,
                       uint32_t from)
{
    const uint64_t* ends = curve.index->ends;
    const auto index =
        from + static_cast<uint32_t>(CountAtOrBelow(ends + from, curve.count - from,
                                                    uint64_t{t - eventStart}));
    const uint64_t start = index == 0 ? 0 : ends[index - 1];
    return SegmentPosition{index, static_cast<uint32_t>(eventStart + start)};
}

bool SumsCannotWrap(const SegmentCurve& curve, uint32_t eventStart)
{
    return curve.index && curve.count > 0 &&
           uint64_t{eventStart} + curve.index->ends[curve.count - 1] <= UINT32_MAX;
}

// The segment of t, from position on.
SegmentPosition FindFrom(const SegmentCurve& curve, uint32_t t, uint32_t eventStart,
                         SegmentPosition position)
{
    if (!Walk(curve, t, position, kWalkBeforeBisecting)) {
        if (SumsCannotWrap(curve, eventStart))
            position = Bisect(curve, t, eventStart, position.index);
        else
            Walk(curve, t, position, UINT32_MAX);
    }
    return position;
}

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

ControlPoints SegmentControlPoints(const SegmentCurve& curve, uint32_t index)
{
    const int32_t* values = curve.values;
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
    return ChooseControlPoints(segment);
}

// The control points of segment index, chosen at its first evaluation and
// kept with the curve from then on.
ControlPoints KeptControlPoints(const SegmentCurve& curve, uint32_t index)
{
    SegmentControls* controls = curve.index ? curve.index->controls : nullptr;
    if (!controls)
        return SegmentControlPoints(curve, index);
    SegmentControls& kept = controls[index];
    if (kept.c1 != kept.c1) {  // not chosen yet
        const ControlPoints points = SegmentControlPoints(curve, index);
        kept = SegmentControls{points.c1, points.c2};
    }
    return ControlPoints{kept.c1, kept.c2};
}

// Keeps in segment what evaluating in the segment at position takes; only
// index and start for the end of the curve. Written field by field: a whole
// record built elsewhere and copied in would be read back before its
// stores have landed.
void Describe(const SegmentCurve& curve, SegmentPosition position,
              ControlPoints (*controlPoints)(const SegmentCurve&, uint32_t),
              SegmentSearch& segment)
{
    segment.index = position.index;
    segment.segmentStart = position.start;
    if (position.index == curve.count)
        return;
    const uint32_t i = position.index;
    segment.segmentEnd = position.start + curve.durations[i];
    segment.rise = WrappingSubtract(curve.values[i + 1], curve.values[i]);
    segment.startValue = curve.values[i];
    segment.endValue = curve.values[i + 1];
    segment.duration = DurationOrOne(curve, i);
    if (curve.smooth != 0) {
        const ControlPoints points = controlPoints(curve, i);
        segment.control1 = points.c1;
        segment.control2 = points.c2;
    }
}

int32_t ValueIn(const SegmentCurve& curve, const SegmentSearch& segment, uint32_t t)
{
    if (segment.index == curve.count)
        return curve.values[curve.count];
    const uint32_t elapsed = t - segment.segmentStart;
    if (curve.smooth == 0) {
        // A zero duration only gets here when t lies before the segment (a
        // wrapped time); dividing by 1 then keeps the result defined.
        return TruncateToInt32(static_cast<double>(segment.rise) * elapsed / segment.duration +
                               segment.startValue);
    }
    return TruncateToInt32(BezierValue(segment.startValue, segment.endValue,
                                       ControlPoints{segment.control1, segment.control2},
                                       elapsed / segment.duration));
}

// Whether the search kept for the curve can go on to t: the same event, and
// a time that has not gone back.
bool CanGoOn(const SegmentSearch& last, uint32_t t, uint32_t eventStart)
{
    return last.index != SegmentSearch::kNone && last.eventStart == eventStart && t >= last.time;
}

}  // namespace

int32_t EvaluateSegments(uint32_t t, uint32_t eventStart, const SegmentCurve& curve)
{
    if (!curve.index) {
        SegmentSearch segment;
        Describe(curve, FindFrom(curve, t, eventStart, {0, eventStart}), SegmentControlPoints,
                 segment);
        return ValueIn(curve, segment, t);
    }
    SegmentSearch& last = curve.index->search;
    const bool goOn = CanGoOn(last, t, eventStart);
    // Still in the segment found last: nothing else of the curve is read.
    if (!goOn || (last.index < curve.count && last.segmentEnd <= t)) {
        const SegmentPosition from =
            goOn ? SegmentPosition{last.index, last.segmentStart} : SegmentPosition{0, eventStart};
        const SegmentPosition position = FindFrom(curve, t, eventStart, from);
        if (!goOn || position.index != last.index)
            Describe(curve, position, KeptControlPoints, last);
    }
    last.time = t;
    last.eventStart = eventStart;
    return ValueIn(curve, last, t);
}

int32_t SegmentValue(const SegmentCurve& curve, uint32_t index, uint32_t segmentStart, uint32_t t)
{
    SegmentSearch segment;
    Describe(curve, SegmentPosition{index, segmentStart}, SegmentControlPoints, segment);
    return ValueIn(curve, segment, t);
}
