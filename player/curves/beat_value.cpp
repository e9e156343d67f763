#include "beat_value.h"

#include "smooth_segment.h"

#include <cmath>
#include <cstddef>
#include <cstring>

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

// Where a walk over a beat's interval boundaries stands.
struct BoundaryWalk {
    uint32_t index = 0;
    double start = 0;  // a whole millisecond
    uint32_t stepsWithoutAdvance = 0;
};

// std::trunc for a boundary, which is never negative. Below 2^52 a double
// may have a fraction, and the conversion to an integer drops it exactly as
// trunc does, without a call into the maths library; above, it is whole.
double TruncateBoundary(double boundary)
{
    constexpr double kWholeFrom = 4503599627370496.0;  // 2^52
    return boundary < kWholeFrom ? static_cast<double>(static_cast<int64_t>(boundary))
                                 : boundary;
}

// Walks on to the interval that holds t. Gives false when the boundaries
// stop advancing before t (a whole cycle of intervals shorter than 1 ms).
bool WalkBoundaries(const BeatResource& beat, uint32_t t, BoundaryWalk& walk)
{
    while (walk.start + beat.intervals[walk.index] <= t) {
        const double next = TruncateBoundary(walk.start + beat.intervals[walk.index]);
        walk.stepsWithoutAdvance = next > walk.start ? 0 : walk.stepsWithoutAdvance + 1;
        if (walk.stepsWithoutAdvance == beat.count)
            return false;
        walk.start = next;
        if (++walk.index == beat.count)
            walk.index = 0;
    }
    return true;
}

// The length of a whole cycle of intervals when they are all whole
// milliseconds (and their sum is exact); 0 otherwise. Every boundary is then
// exact, so a cycle moves a walk on by exactly this much and back to the
// same interval. A cycle of other intervals is not exactly periodic: its
// truncations depend on where it starts.
double WholeCycle(const BeatResource& beat)
{
    constexpr double kExactBelow = 4503599627370496.0;  // 2^52
    double sum = 0;
    for (uint32_t i = 0; i < beat.count; ++i) {
        if (beat.intervals[i] != TruncateBoundary(beat.intervals[i]))
            return 0;
        sum += beat.intervals[i];
    }
    return sum < kExactBelow ? sum : 0;
}

// Passes at once the whole cycles of intervals that end at or before t. The
// walk would pass every boundary in them, one by one, to the same place;
// with at least one interval longer than 0 it never stops advancing.
void PassWholeCycles(double cycle, uint32_t t, BoundaryWalk& walk)
{
    if (cycle > 0 && walk.start + cycle <= t)
        walk.start += std::floor((t - walk.start) / cycle) * cycle;
}

// The walk of one resource as it stood after its last search, with a copy
// of all the walk depends on: a producer may hand out another resource at
// the same address, or change its record.
struct RememberedWalk {
    const BeatResource* resource = nullptr;
    uint32_t start = 0;
    uint32_t count = 0;
    double intervals[kMaxBeatIntervals] = {};
    double cycle = 0;  // WholeCycle of the resource
    uint32_t time = 0;
    BoundaryWalk walk;
};

// A few resources are remembered at a time; a demo uses few beats.
constexpr std::size_t kRememberedResources = 8;
RememberedWalk rememberedWalks[kRememberedResources];
std::size_t nextToReplace = 0;

RememberedWalk& RememberedFor(const BeatResource& beat)
{
    for (RememberedWalk& remembered : rememberedWalks) {
        if (remembered.resource == &beat)
            return remembered;
    }
    RememberedWalk& replaced = rememberedWalks[nextToReplace];
    nextToReplace = (nextToReplace + 1) % kRememberedResources;
    replaced.resource = nullptr;
    return replaced;
}

bool WalksTheSame(const RememberedWalk& remembered, const BeatResource& beat)
{
    return remembered.resource == &beat && remembered.start == beat.start &&
           remembered.count == beat.count &&
           std::memcmp(remembered.intervals, beat.intervals, beat.count * sizeof(double)) == 0;
}

// Makes remembered the resource's own, when it is not yet.
void Adopt(RememberedWalk& remembered, const BeatResource& beat)
{
    if (WalksTheSame(remembered, beat))
        return;
    remembered.resource = &beat;
    remembered.start = beat.start;
    remembered.count = beat.count;
    std::memcpy(remembered.intervals, beat.intervals, beat.count * sizeof(double));
    remembered.cycle = WholeCycle(beat);
    remembered.time = 0;
    remembered.walk = BoundaryWalk{0, static_cast<double>(beat.start), 0};
}

bool FindInterval(const BeatResource& beat, uint32_t t, BeatInterval& found)
{
    RememberedWalk& remembered = RememberedFor(beat);
    Adopt(remembered, beat);
    // Every boundary passed for an earlier time is passed for t as well.
    BoundaryWalk walk = remembered.walk;
    if (t < remembered.time)
        walk = BoundaryWalk{0, static_cast<double>(beat.start), 0};
    PassWholeCycles(remembered.cycle, t, walk);
    if (!WalkBoundaries(beat, t, walk)) {
        remembered.resource = nullptr;
        return false;
    }
    remembered.time = t;
    remembered.walk = walk;
    found = BeatInterval{walk.index, walk.start};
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
    return BeatValueIn(beat, interval, t);
}

double BeatValueIn(const BeatResource& beat, const BeatInterval& interval, uint32_t t)
{
    const double elapsed = t - interval.start;
    return beat.smooth ? SmoothBeatValue(beat, interval.index, elapsed)
                       : LinearBeatValue(beat, interval.index, elapsed);
}
