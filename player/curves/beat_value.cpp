#include "beat_resource.h"

#include "smooth_segment.h"

#include <cmath>

namespace {

// Intervals that are negative or not numbers would move the boundaries
// backwards or nowhere; a count beyond the arrays cannot be read.
bool IsReadable(const BeatResource& beat)
{
    if (beat.count == 0 || beat.count > kMaxBeatIntervals)
        return false;
    for (uint32_t i = 0; i < beat.count; ++i) {
        if (!(beat.intervals[i] >= 0))
            return false;
    }
    return true;
}

bool IsInSpan(const BeatResource& beat, uint32_t t)
{
    const uint64_t spanEnd = static_cast<uint64_t>(beat.start) + beat.length;
    return t >= beat.start && t <= spanEnd;
}

struct BeatInterval {
    uint32_t index;
    double start;  // a whole millisecond
};

// Walks the boundaries, every one truncated to a whole millisecond, up to
// the interval that holds t. Gives false when the boundaries stop advancing
// before t (a whole cycle of intervals shorter than 1 ms).
bool FindInterval(const BeatResource& beat, uint32_t t, BeatInterval& found)
{
    double start = beat.start;
    uint32_t index = 0;
    uint32_t stepsWithoutAdvance = 0;
    while (start + beat.intervals[index] <= t) {
        const double next = std::trunc(start + beat.intervals[index]);
        stepsWithoutAdvance = next > start ? 0 : stepsWithoutAdvance + 1;
        if (stepsWithoutAdvance == beat.count)
            return false;
        start = next;
        index = (index + 1) % beat.count;
    }
    found = BeatInterval{index, start};
    return true;
}

double IntervalOrOne(const BeatResource& beat, uint32_t index)
{
    const double interval = beat.intervals[index];
    return interval == 0 ? 1.0 : interval;
}

double IntervalSlope(const BeatResource& beat, uint32_t index)
{
    return (beat.values[index + 1] - beat.values[index]) / IntervalOrOne(beat, index);
}

double SmoothBeatValue(const BeatResource& beat, uint32_t index, double elapsed)
{
    SmoothSegment segment;
    segment.startValue = beat.values[index];
    segment.endValue = beat.values[index + 1];
    segment.slope = IntervalSlope(beat, index);
    if (index > 0) {
        segment.hasPrevious = true;
        segment.previousValue = beat.values[index - 1];
        segment.previousSlope = IntervalSlope(beat, index - 1);
    }
    if (index + 1 < beat.count) {
        segment.hasNext = true;
        segment.nextValue = beat.values[index + 2];
        segment.nextSlope = IntervalSlope(beat, index + 1);
    }
    return SmoothSegmentValue(segment, elapsed / IntervalOrOne(beat, index));
}

double LinearBeatValue(const BeatResource& beat, uint32_t index, double elapsed)
{
    // The search only stops in an interval that ends after t, so it is longer
    // than 0.
    return beat.values[index] +
           (beat.values[index + 1] - beat.values[index]) * elapsed / beat.intervals[index];
}

}  // namespace

double BeatValue(const BeatResource& beat, uint32_t t)
{
    if (!IsReadable(beat) || !IsInSpan(beat, t))
        return 0;
    BeatInterval interval{};
    if (!FindInterval(beat, t, interval))
        return 0;
    const double elapsed = t - interval.start;
    return beat.smooth ? SmoothBeatValue(beat, interval.index, elapsed)
                       : LinearBeatValue(beat, interval.index, elapsed);
}
