// The searches that resume where the last one stopped (segment curves,
// 'BEAT' resources) against the plain searches from the start that they
// replace: the values must be the same to the bit, whatever the order of
// the times.
#include "beat_value.h"
#include "param_curve.h"
#include "segment_curve_eval.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using Random = std::mt19937;

uint32_t Between(Random& random, uint64_t low, uint64_t high)
{
    return static_cast<uint32_t>(std::uniform_int_distribution<uint64_t>(low, high)(random));
}

// The order in which a test asks for the times of a span [first, last].
enum class Order { Rising, JumpingBack, EachTwice };

std::vector<uint32_t> Times(Random& random, Order order, uint32_t first, uint32_t last,
                            uint32_t maxStep, std::size_t count)
{
    std::vector<uint32_t> times;
    uint64_t t = first;
    while (times.size() < count && t <= last) {
        times.push_back(static_cast<uint32_t>(t));
        if (order == Order::EachTwice)
            times.push_back(static_cast<uint32_t>(t));
        t += Between(random, 0, maxStep);
    }
    if (order == Order::JumpingBack)
        std::shuffle(times.begin(), times.end(), random);
    return times;
}

const char* OrderName(Order order)
{
    switch (order) {
    case Order::Rising:
        return "Rising";
    case Order::JumpingBack:
        return "JumpingBack";
    case Order::EachTwice:
        return "EachTwice";
    }
    return "?";
}

// One table row: what is searched, and in which order of times.
template <typename Shape>
struct SearchCase {
    Shape shape;
    Order order;
};

template <typename Shape>
void PrintTo(const SearchCase<Shape>& c, std::ostream* out)
{
    *out << c.shape.name << OrderName(c.order);
}

// Every shape in every order.
template <typename Shape, std::size_t count>
std::vector<SearchCase<Shape>> EveryOrder(const Shape (&shapes)[count])
{
    std::vector<SearchCase<Shape>> cases;
    for (const Shape& shape : shapes)
        for (Order order : {Order::Rising, Order::JumpingBack, Order::EachTwice})
            cases.push_back(SearchCase<Shape>{shape, order});
    return cases;
}

template <typename Shape>
std::string CaseName(const testing::TestParamInfo<SearchCase<Shape>>& info)
{
    return std::string(info.param.shape.name) + OrderName(info.param.order);
}

// ---- Segment curves -------------------------------------------------------

// The search from the first segment, unsigned sums wrapping like the times.
int32_t PlainSegmentValue(const SegmentCurve& curve, uint32_t t, uint32_t eventStart)
{
    uint32_t start = eventStart;
    uint32_t index = 0;
    while (index < curve.count && start + curve.durations[index] <= t) {
        start += curve.durations[index];
        ++index;
    }
    return SegmentValue(curve, index, start, t);
}

struct RandomCurve {
    std::vector<uint32_t> durations;
    std::vector<int32_t> values;
    uint32_t eventStart;
};

int32_t NearALimit(Random& random)
{
    const int32_t values[] = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX - 1, INT32_MAX};
    return values[Between(random, 0, 6)];
}

struct CurveShape {
    const char* name;
    uint32_t maxSegments;
    uint32_t maxDuration;   // a duration of 0 is drawn one time in four
    bool valuesNearLimits;  // else anywhere in the int32 range
    uint32_t eventStartLow, eventStartHigh;
};

RandomCurve MakeRandomCurve(Random& random, const CurveShape& shape)
{
    RandomCurve curve;
    const uint32_t count = Between(random, 0, shape.maxSegments);
    for (uint32_t i = 0; i < count; ++i) {
        const bool zero = Between(random, 0, 3) == 0;
        curve.durations.push_back(zero ? 0 : Between(random, 1, shape.maxDuration));
    }
    for (uint32_t i = 0; i <= count; ++i)
        curve.values.push_back(shape.valuesNearLimits
                                   ? NearALimit(random)
                                   : static_cast<int32_t>(Between(random, 0, UINT32_MAX)));
    curve.eventStart = Between(random, shape.eventStartLow, shape.eventStartHigh);
    return curve;
}

uint64_t TotalDuration(const RandomCurve& curve)
{
    uint64_t total = 0;
    for (uint32_t duration : curve.durations)
        total += duration;
    return total;
}

// Times from a little before the event to a little after the curve's end,
// or anywhere when the curve reaches past the end of time.
std::vector<uint32_t> CurveTimes(Random& random, Order order, const RandomCurve& curve)
{
    const uint64_t end = curve.eventStart + TotalDuration(curve);
    if (end > UINT32_MAX)
        return Times(random, order, 0, UINT32_MAX, UINT32_MAX / 200, 400);
    const uint32_t before = std::min<uint32_t>(curve.eventStart, 1000);
    const uint32_t last = static_cast<uint32_t>(std::min<uint64_t>(end + 1000, UINT32_MAX));
    const uint32_t step = static_cast<uint32_t>((last - curve.eventStart + before) / 150 + 1);
    return Times(random, order, curve.eventStart - before, last, step, 400);
}

using SegmentCase = SearchCase<CurveShape>;

class SegmentSearchTest : public testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentSearchTest, GivesTheValuesOfThePlainSearch)
{
    const SegmentCase& c = GetParam();
    Random random(12345);
    ParamArena arena;
    for (int curveNumber = 0; curveNumber < 40; ++curveNumber) {
        const RandomCurve drawn = MakeRandomCurve(random, c.shape);
        const int32_t smooth = curveNumber % 2;
        const SegmentCurve curve = MakeSegmentCurve(arena, smooth, drawn.durations, drawn.values);
        // A curve without its index walks from the first segment every time.
        SegmentCurve bare = curve;
        bare.index = nullptr;
        for (uint32_t t : CurveTimes(random, c.order, drawn)) {
            const int32_t expected = PlainSegmentValue(curve, t, drawn.eventStart);
            ASSERT_EQ(EvaluateSegments(t, drawn.eventStart, curve), expected)
                << "curve " << curveNumber << " at t = " << t;
            ASSERT_EQ(EvaluateSegments(t, drawn.eventStart, bare), expected)
                << "bare curve " << curveNumber << " at t = " << t;
        }
    }
}

const CurveShape kShapes[] = {
    {"Short", 12, 300, false, 0, 100000},
    {"ZeroDurations", 30, 2, false, 0, 100000},
    {"ValuesNearTheLimits", 20, 500, true, 0, 100000},
    // Enough segments that a jump is bisected rather than walked.
    {"ThousandSegments", 1000, 200, false, 0, 100000},
    {"SumsThatWrap", 40, UINT32_MAX / 8, false, 0, UINT32_MAX},
    {"EventStartingNearTheEndOfTime", 40, 500, false, UINT32_MAX - 20000, UINT32_MAX},
};

INSTANTIATE_TEST_SUITE_P(Curves, SegmentSearchTest, testing::ValuesIn(EveryOrder(kShapes)),
                         CaseName<CurveShape>);

TEST(SegmentSearchTest, TwoEventStartsOfOneCurveDoNotMix)
{
    ParamArena arena;
    const SegmentCurve curve =
        MakeSegmentCurve(arena, 1, {100, 0, 300, 50, 900}, {0, 70, -20, 400, 10, -300});
    for (uint32_t step = 0; step < 1400; step += 7) {
        for (uint32_t eventStart : {1000u, 1600u}) {
            const uint32_t t = 1000 + step;
            ASSERT_EQ(EvaluateSegments(t, eventStart, curve),
                      PlainSegmentValue(curve, t, eventStart))
                << "event start " << eventStart << " at t = " << t;
        }
    }
}

// ---- 'BEAT' resources -----------------------------------------------------

// The walk over the interval boundaries from the beat's start, each boundary
// truncated to a whole millisecond.
double PlainBeatValue(const BeatResource& beat, uint32_t t)
{
    if (beat.count == 0 || t < beat.start || t > uint64_t{beat.start} + beat.length)
        return 0;
    double start = beat.start;
    uint32_t index = 0;
    uint32_t stepsWithoutAdvance = 0;
    while (start + beat.intervals[index] <= t) {
        const double next = std::trunc(start + beat.intervals[index]);
        stepsWithoutAdvance = next > start ? 0 : stepsWithoutAdvance + 1;
        if (stepsWithoutAdvance == beat.count)
            return 0;
        start = next;
        index = (index + 1) % beat.count;
    }
    return BeatValueIn(beat, BeatInterval{index, start}, t);
}

struct BeatShape {
    const char* name;
    uint32_t maxCount;
    double maxInterval;  // one interval in five is below 1 ms
    bool wholeMilliseconds;  // else the intervals have fractions
};

BeatResource MakeRandomBeat(Random& random, const BeatShape& shape)
{
    BeatResource beat{};
    beat.start = Between(random, 0, 50000);
    beat.length = Between(random, 1000, 20000);
    beat.count = Between(random, 1, shape.maxCount);
    std::uniform_real_distribution<double> interval(1.0, shape.maxInterval);
    std::uniform_real_distribution<double> below(0.0, 1.0);
    std::uniform_real_distribution<double> value(-1000.0, 1000.0);
    for (uint32_t i = 0; i < beat.count; ++i) {
        beat.intervals[i] = Between(random, 0, 4) == 0 ? below(random) : interval(random);
        if (shape.wholeMilliseconds)
            beat.intervals[i] = std::floor(beat.intervals[i]);
    }
    for (uint32_t i = 0; i <= beat.count; ++i)
        beat.values[i] = value(random);
    beat.smooth = Between(random, 0, 1) == 1;
    return beat;
}

std::vector<uint32_t> BeatTimes(Random& random, Order order, const BeatResource& beat)
{
    const uint32_t before = std::min<uint32_t>(beat.start, 500);
    const uint32_t last = beat.start + beat.length + 500;
    return Times(random, order, beat.start - before, last, (last - beat.start) / 100 + 1, 200);
}

// Compares the bits, so that even a different zero would show.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

using BeatCase = SearchCase<BeatShape>;

class BeatSearchTest : public testing::TestWithParam<BeatCase> {};

TEST_P(BeatSearchTest, GivesTheValuesOfThePlainSearch)
{
    const BeatCase& c = GetParam();
    Random random(54321);
    for (int beatNumber = 0; beatNumber < 20; ++beatNumber) {
        const BeatResource beat = MakeRandomBeat(random, c.shape);
        for (uint32_t t : BeatTimes(random, c.order, beat)) {
            const double expected = PlainBeatValue(beat, t);
            const double value = BeatValue(beat, t);
            ASSERT_TRUE(SameBits(value, expected))
                << "beat " << beatNumber << " at t = " << t << ": " << value << " instead of "
                << expected;
        }
    }
}

const BeatShape kBeatShapes[] = {
    {"FewIntervals", 3, 40.0, false},
    {"ManyIntervals", 128, 15.0, false},
    {"MillisecondIntervals", 4, 1.5, false},
    // Whole cycles of them are passed at once; some are 0.
    {"WholeMilliseconds", 5, 4.0, true},
    {"ManyWholeMilliseconds", 128, 3.0, true},
};

INSTANTIATE_TEST_SUITE_P(Beats, BeatSearchTest, testing::ValuesIn(EveryOrder(kBeatShapes)),
                         CaseName<BeatShape>);

// The walk is remembered for the resource at one address; a producer may
// change the record there, or hand out another one in its place.
TEST(BeatSearchTest, ARecordChangedInPlaceIsSearchedAnew)
{
    Random random(777);
    BeatResource beat = MakeRandomBeat(random, kBeatShapes[0]);
    const std::function<void(BeatResource&)> changes[] = {
        [](BeatResource& b) { b.intervals[0] += 0.5; },
        [](BeatResource& b) { b.start += 3; },
        [](BeatResource& b) { b.count = b.count > 1 ? b.count - 1 : 2; },
        [&random](BeatResource& b) { b = MakeRandomBeat(random, kBeatShapes[1]); },
    };
    for (const auto& change : changes) {
        const uint32_t t = beat.start + beat.length / 2;
        ASSERT_TRUE(SameBits(BeatValue(beat, t), PlainBeatValue(beat, t)));
        change(beat);
        for (uint32_t later : {t, t + 1, t + 997}) {
            ASSERT_TRUE(SameBits(BeatValue(beat, later), PlainBeatValue(beat, later)))
                << "at t = " << later;
        }
    }
}

// More resources than are remembered at once, asked for in turn.
TEST(BeatSearchTest, ManyResourcesInTurn)
{
    Random random(999);
    std::vector<BeatResource> beats;
    for (int i = 0; i < 20; ++i)
        beats.push_back(MakeRandomBeat(random, kBeatShapes[0]));
    for (uint32_t t = 0; t < 80000; t += 613) {
        for (const BeatResource& beat : beats)
            ASSERT_TRUE(SameBits(BeatValue(beat, t), PlainBeatValue(beat, t))) << "at t = " << t;
    }
}

}  // namespace
