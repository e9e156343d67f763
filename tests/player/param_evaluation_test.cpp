/*
 * Checks the integer values that parameter curves give at a demo time, and whether they are
 * reported as constant. Small builders pair a curve record with its kind, and two helpers pass the
 * pair to EvaluateParam, one returning the value and the other the constant flag. Segment and
 * combined curves take their storage from one shared arena. Beat curves are looked up by name in
 * process-wide tables, so their fixture resets the registry around each test, while the beat
 * formula is also tested directly on plain resources.
 */
#include "beat_value.h"
#include "demo.h"
#include "int32_arithmetic.h"
#include "morvex.h"
#include "param_curve.h"
#include "param_evaluation.h"
#include "resource_registry.h"
#include "resource_warning.h"
#include "sync_tracks.h"
#include "text_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using Param = KindedCurve;

// The arrays of the curves built here; they live as long as the tests.
ParamArena arena;

// Kind and record are stored side by side and have to agree, which the builders here ensure by
// setting both together.
Param Constant(int32_t value)
{
    return {ParamKind::Constant, ParamCurve{ConstantCurve{value}}};
}

Param Sine(int32_t amplitude, int32_t period, int32_t offset, int32_t height)
{
    return {ParamKind::Sine, ParamCurve{SineCurve{amplitude, period, offset, height}}};
}

// There is one value more than there are durations: segment i runs from values[i] to values[i +
// 1]. With no durations the single value is the whole curve.
Param Segments(int32_t smooth, const std::vector<uint32_t>& durations,
               const std::vector<int32_t>& values)
{
    return {ParamKind::Segments, ParamCurve{MakeSegmentCurve(arena, smooth, durations, values)}};
}

Param Linear(const std::vector<uint32_t>& durations, const std::vector<int32_t>& values)
{
    return Segments(0, durations, values);
}

Param Smooth(const std::vector<uint32_t>& durations, const std::vector<int32_t>& values)
{
    return Segments(1, durations, values);
}

// Op 0 adds the operands and op 1 multiplies them and divides by 10000, so an operand of 10000
// acts as a factor of one. Other ops give 0.
Param Combi(int32_t op, const Param& a, const Param& b)
{
    return {ParamKind::Combi, ParamCurve{MakeCombiCurve(arena, op, a, b)}};
}

// The result is min plus max times the beat value, so max is the height above min and not the
// upper end: with 10 and 100, a beat value of 0.5 gives 60.
Param Beat(int32_t nameIndex, int32_t min, int32_t max)
{
    return {ParamKind::Beat, ParamCurve{BeatCurve{nameIndex, min, max}}};
}

// The event start comes first here but second in EvaluateParam. Both are uint32_t, so the compiler
// would not notice a swap.
int32_t ValueAt(const Param& param, uint32_t eventStart, uint32_t t)
{
    bool constant = false;
    return EvaluateParam(t, eventStart, param.kind, param.curve, constant);
}

bool IsConstant(const Param& param)
{
    // Starts as false, so a true result can only have been set by the evaluation.
    bool constant = false;
    EvaluateParam(1234, 1000, param.kind, param.curve, constant);
    return constant;
}

struct TimedValue {
    uint32_t t;
    int32_t expected;
};

// Uses a non-fatal check, so one wrong value does not hide the later ones, and names the time of
// each failure.
void ExpectValues(const Param& param, uint32_t eventStart, const std::vector<TimedValue>& cases)
{
    for (const TimedValue& c : cases)
        EXPECT_EQ(c.expected, ValueAt(param, eventStart, c.t)) << "at t = " << c.t;
}

TEST(SegmentCurveTest, ARampRunsOverTheEventAndKeepsItsEndValue)
{
    ExpectValues(Linear({1000}, {0, 1000}), 1000,
                 {{1000, 0}, {1500, 500}, {1999, 999}, {2000, 1000}, {90000, 1000}});
}

// A segment of no length has no time at which its start value could show: at 1000 the first curve
// is already at 7, never at 5. Halfway through the next segment it is at 7 + 2 * 50 / 100 = 8.
TEST(SegmentCurveTest, AZeroDurationSegmentIsPassedOver)
{
    ExpectValues(Linear({0, 100}, {5, 7, 9}), 1000, {{1000, 7}, {1050, 8}, {1100, 9}});
    // An event whose start and end coincide: its ramp is at its end at once.
    ExpectValues(Linear({0}, {3, 4}), 1000, {{1000, 4}});
}

// The expected values fit a cubic Bezier curve, whose middle is (p0 + 3 * p1 + 3 * p2 + p3) / 8.
// For equal durations, an inner control point lies a third of the gentler neighbouring rise from
// its end, or level with it where the direction turns or a neighbour is flat. For 0, 100, 100 the
// first segment has p1 = 33.3 and p2 = 100, so its middle is 62.5, cut to 62.
TEST(SegmentCurveTest, SmoothSegmentsFollowTheControlPointRule)
{
    struct Case {
        const char* description;
        Param param;
        std::vector<TimedValue> values;
    };
    const Case cases[] = {
        {"ends flat into a flat segment", Smooth({100, 100}, {0, 100, 100}),
         {{1000, 0}, {1050, 62}, {1150, 100}, {1200, 100}, {5000, 100}}},
        {"the same values linear", Linear({100, 100}, {0, 100, 100}), {{1050, 50}}},
        {"starts gently before a steeper segment", Smooth({100, 100}, {0, 10, 100}),
         {{1025, 2}, {1150, 45}}},
        {"the same values linear", Linear({100, 100}, {0, 10, 100}), {{1150, 55}}},
        {"ends gently before a flatter segment", Smooth({100, 100}, {0, 90, 100}), {{1050, 55}}},
        {"flat at a local minimum", Smooth({100, 100}, {100, 0, 100}),
         {{1050, 37}, {1100, 0}, {1150, 37}}},
        {"a single smooth segment", Smooth({100}, {0, 100}), {{1050, 50}, {1100, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        ExpectValues(c.param, 1000, c.values);
    }
}

// In the second curve the rise of -4000000000 wraps to 294967296, so one hundredth of it adds
// 2949672 at t = 1, and at t = 99 the sum passes INT32_MAX. At t = 100 the segment is over and the
// end value is taken directly. In the third, a flat start would give -2147482625 at t = 150
// instead of the even middle.
TEST(SegmentCurveTest, ValueDifferencesWrapAt32Bits)
{
    // The rise from INT32_MIN to INT32_MAX wraps to -1: the ramp goes down.
    ExpectValues(Linear({100}, {INT32_MIN, INT32_MAX}), 0,
                 {{0, INT32_MIN}, {50, INT32_MIN}, {100, INT32_MAX}});
    // A wrapped rise can carry the value beyond the int32 range: it saturates.
    ExpectValues(Linear({100}, {2000000000, -2000000000}), 0,
                 {{1, 2002949672}, {99, INT32_MAX}, {100, -2000000000}});
    // The previous segment's rise wraps to +1296, so the curve does not start
    // flat although the real values turn here.
    ExpectValues(Smooth({100, 100}, {2147483000, -2147483000, -2147482000}), 0,
                 {{150, -2147482500}});
}

// At this time the event is 0x80 = 128 ms old, so a ramp with an unwrapped end would give 128
// rather than the end value 512.
TEST(SegmentCurveTest, SegmentBoundariesAreUnsignedSumsThatWrap)
{
    // 0xFFFFFF00 + 0x200 wraps to 0x100, which lies before t: the segment is
    // taken as passed.
    ExpectValues(Linear({0x200}, {0, 512}), 0xFFFFFF00u, {{0xFFFFFF80u, 512}});
}

// The flag depends on the number of segments and not on the values: a ramp from 1 to 1 never
// changes, yet it is not reported as constant.
TEST(SegmentCurveTest, OnlyACurveWithoutSegmentsIsConstant)
{
    EXPECT_TRUE(IsConstant(Linear({}, {42})));
    EXPECT_EQ(42, ValueAt(Linear({}, {42}), 1000, 1234));
    EXPECT_FALSE(IsConstant(Linear({100}, {1, 1})));
    EXPECT_FALSE(IsConstant(Smooth({100}, {1, 2})));
}

// The phase is t - start + offset, in the same unit as the period. A quarter turn of amplitude
// 1000 falls just short of 1000 and is cut toward zero, giving 999, or -999 on the negative side.
// With a height of 77 the lowest point becomes -922.99, cut to -922.
TEST(SineCurveTest, FollowsTheWaveFromTheEventStart)
{
    struct Case {
        int32_t amplitude, period, offset, height;
        uint32_t start, t;
        int32_t expected;
    };
    const Case cases[] = {
        {1000, 1000, 0, 0, 5000, 5250, 999},  // a full turn is 6.28318, not 2 pi
        {1000, 1000, 0, 0, 5000, 5000, 0},
        {1000, 1000, 250, 0, 5000, 5000, 999},
        {1000, 1000, -250, 0, 5000, 5000, -999},  // x is taken as signed
        {1000, 1000, 0, 77, 5000, 5750, -922},
        {1000, 0, 0, 42, 5000, 5250, 42},  // no period: only the height
        {INT32_MAX, 1000, 0, INT32_MAX, 0, 250, INT32_MAX},  // saturates
        {INT32_MAX, 1000, 0, INT32_MIN, 0, 750, INT32_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, ValueAt(Sine(c.amplitude, c.period, c.offset, c.height), c.start, c.t))
            << c.amplitude << " " << c.period << " " << c.offset << " " << c.height << " at "
            << c.t;
    }
    // A sine curve is not reported as constant even with a period of 0, where its value is just
    // the height.
    EXPECT_FALSE(IsConstant(Sine(1, 1000, 0, 0)));
    EXPECT_FALSE(IsConstant(Sine(1, 0, 0, 0)));
}

// The product is reduced to 32 bits before it is divided by 10000, and the division cuts toward
// zero: 7 * 7 = 49 gives 0, and 65536 * 65536 wraps to 0 beforehand. Sums wrap too, unlike segment
// and sine curves, which saturate.
TEST(CombiCurveTest, SumsOrScaledProductsOfItsOperands)
{
    struct Case {
        int32_t op;
        int32_t a, b;
        int32_t expected;
    };
    const Case cases[] = {
        {1, 300, 500, 15},
        {1, -300, 500, -15},
        {1, 7, 7, 0},
        {0, 300, 500, 800},
        {2, 300, 500, 0},
        {-1, 300, 500, 0},
        {0, INT32_MAX, 1, INT32_MIN},  // the sum wraps
        {1, 100000, 100000, 141006},   // 10^10 wraps to 1410065408 before the division
        {1, 65536, 65536, 0},
        {1, -100000, 100000, -141006},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, ValueAt(Combi(c.op, Constant(c.a), Constant(c.b)), 0, 0))
            << "op " << c.op << " of " << c.a << " and " << c.b;
    }
}

TEST(CombiCurveTest, EvaluatesItsOperandsAtTheSameTimesAndNests)
{
    // A ramp plus a nested product of a ramp and a constant.
    const Param param = Combi(0, Linear({1000}, {0, 1000}),
                              Combi(1, Linear({1000}, {0, 10000}), Constant(2000)));
    // At 1500 the outer ramp gives 500 and the inner product 5000 * 2000 / 10000 = 1000, together
    // 1500. Both ramps count from the same event start.
    ExpectValues(param, 1000, {{1000, 0}, {1500, 1500}, {2000, 3000}});
}

// The operator plays no part in the flag: ops 5 and 7 give 0 whatever the operands, but the answer
// still follows the operands alone.
TEST(CombiCurveTest, IsConstantOnlyWhenBothOperandsAre)
{
    EXPECT_TRUE(IsConstant(Combi(0, Constant(1), Constant(2))));
    EXPECT_TRUE(IsConstant(Combi(5, Constant(1), Linear({}, {2}))));
    EXPECT_FALSE(IsConstant(Combi(0, Constant(1), Sine(1, 100, 0, 0))));
    EXPECT_FALSE(IsConstant(Combi(7, Linear({10}, {0, 1}), Constant(2))));
}

// The curve keeps a pointer to the tracks, so they must outlive the returned parameter.
Param Track(const SyncTracks& tracks, int32_t track, int32_t scale, uint32_t rowsPerMinute)
{
    return {ParamKind::Track, ParamCurve{TrackCurve{&tracks, track, scale, rowsPerMinute}}};
}

// At 1024 rows a minute, row 16 is at 937.5 ms, row 64 at 3750 ms.
TEST(TrackCurveTest, TheTracksValueAtTheRowOfTheTimeTimesScaleRoundedToTheNearest)
{
    SyncTracks tracks;
    const int32_t track = tracks.Add("x");
    tracks.SetKey(track, {16, 0.0f, SyncInterpolation::kLinear});
    tracks.SetKey(track, {64, 1.5f, SyncInterpolation::kStep});
    const Param thousand = Track(tracks, track, 1000, 1024);
    // With a scale of 1 the rounding shows: the track value 0.5 at 1875 ms gives 1, while a scale
    // of 1000 gives 500 from the same value. Scaling therefore has to come before rounding.
    const Param one = Track(tracks, track, 1, 1024);
    // Times on both sides of the keys' rows and between them; the value
    // computed here from the linear formula.
    for (uint32_t t : {0u, 937u, 938u, 1875u, 1876u, 2812u, 2813u, 3749u, 3750u, 999999u}) {
        // The row comes from the demo time alone. The event start of 500 passed below does not
        // shift it, unlike in segment and sine curves.
        const double row = t * 1024.0 / 60000;
        const double value = row <= 16 ? 0 : row >= 64 ? 1.5 : 1.5 * (row - 16) / 48;
        EXPECT_EQ(ValueAt(thousand, 500, t), std::lround(value * 1000)) << "t " << t;
        EXPECT_EQ(ValueAt(one, 500, t), std::lround(value)) << "t " << t;
    }
    EXPECT_EQ(ValueAt(thousand, 0, 1875), 500);
    EXPECT_EQ(ValueAt(one, 0, 3750), 2);  // 1.5 rounds away from zero
    EXPECT_FALSE(IsConstant(thousand));
}

// At 60000 rows a minute a row lasts 1 ms, so t is the row number itself. Half of INT32_MAX is
// 1073741823.5, which rounds away from zero to -1073741824 once the sign of -0.5 is applied.
TEST(TrackCurveTest, SaturatesAtTheLimitsOfAWord)
{
    SyncTracks tracks;
    const int32_t track = tracks.Add("x");
    tracks.SetKey(track, {0, -0.5f, SyncInterpolation::kStep});
    tracks.SetKey(track, {8, 3e9f, SyncInterpolation::kStep});
    EXPECT_EQ(ValueAt(Track(tracks, track, 1, 60000), 0, 0), -1);
    EXPECT_EQ(ValueAt(Track(tracks, track, INT32_MAX, 60000), 0, 0), -1073741824);
    EXPECT_EQ(ValueAt(Track(tracks, track, INT32_MIN, 60000), 0, 0), 1073741824);
    EXPECT_EQ(ValueAt(Track(tracks, track, 1, 60000), 0, 8), INT32_MAX);
    EXPECT_EQ(ValueAt(Track(tracks, track, -1, 60000), 0, 8), INT32_MIN);
}

// The first value is the largest double below 0.5; adding 0.5 and cutting the fraction would turn
// it into 1. Values beyond the int32 range must be caught before the conversion, which is
// undefined for them in C++, and a NaN gives 0.
TEST(TrackCurveTest, RoundingGoesToTheNearestWordAndHalvesAwayFromZero)
{
    struct Case {
        double value;
        int32_t expected;
    };
    const Case cases[] = {
        {0.49999999999999994, 0}, {0.5, 1},   {-0.5, -1},  {2.5, 3},   {-2.5, -3},
        {-2.4999, -2},           {1e-300, 0}, {2147483646.5, INT32_MAX},
        {2147483647.4, INT32_MAX}, {2147483647.5, INT32_MAX}, {1e300, INT32_MAX},
        {-2147483647.5, INT32_MIN}, {-2147483648.4, INT32_MIN}, {-2147483648.5, INT32_MIN},
        {-1e300, INT32_MIN}, {std::nan(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundToInt32(c.value), c.expected) << c.value;
}

// The store is read at every evaluation: a key set between two frames shows
// in the second.
TEST(TrackCurveTest, AKeySetInTheStoreCountsAtTheNextEvaluation)
{
    SyncTracks tracks;
    tracks.Add("other");
    const int32_t track = tracks.Add("x");
    const Param param = Track(tracks, track, 100, 6000);  // a row every 10 ms
    // 200 ms is row 20 here, and a track without keys has the value 0.
    EXPECT_EQ(ValueAt(param, 0, 200), 0);
    tracks.SetKey(track, {10, 2.0f, SyncInterpolation::kLinear});
    EXPECT_EQ(ValueAt(param, 0, 200), 200);
    tracks.SetKey(track, {30, 4.0f, SyncInterpolation::kStep});
    // Row 20 lies halfway between the keys at rows 10 and 30, so the value is 3 and the result
    // 300.
    EXPECT_EQ(ValueAt(param, 0, 200), 300);
    tracks.DeleteKey(track, 10);
    // With the earlier key gone, row 20 lies before the first key and takes that key's value of 4.
    EXPECT_EQ(ValueAt(param, 0, 200), 400);
    EXPECT_EQ(ValueAt(Param{ParamKind::Track, ParamCurve{TrackCurve{}}}, 0, 200), 0);
}

// The record holds 5, so a result of 0 shows that a record which does not fit the kind is not
// used.
TEST(ParamEvaluationTest, AnUnknownKindOrAMismatchedRecordGivesAConstantZero)
{
    const Param unknown{static_cast<ParamKind>(9), ParamCurve{ConstantCurve{5}}};
    const Param mismatched{ParamKind::Sine, ParamCurve{ConstantCurve{5}}};
    for (const Param* param : {&unknown, &mismatched}) {
        EXPECT_EQ(0, ValueAt(*param, 0, 100));
        EXPECT_TRUE(IsConstant(*param));
    }
}

Event MakeEvent(uint32_t start, const std::vector<Param>& params)
{
    Event event;
    event.start = start;
    event.end = start + 1000;
    SetEventParams(event, arena, params);
    return event;
}

// Each result goes to the slot of its parameter. One curve that is not constant makes the whole
// event not constant, and an event without parameters counts as constant.
TEST(ParamEvaluationTest, EvaluatesEveryParameterInOrderAndAndsTheirFlags)
{
    std::vector<Param> params;
    params.push_back(Constant(-4));
    params.push_back(Linear({1000}, {0, 1000}));
    params.push_back(Combi(0, Constant(1), Constant(2)));
    const Event event = MakeEvent(1000, params);
    int32_t values[3] = {};
    EXPECT_FALSE(EvaluateParams(1250, event, values));
    EXPECT_EQ(-4, values[0]);
    EXPECT_EQ(250, values[1]);
    EXPECT_EQ(3, values[2]);

    std::vector<Param> constants;
    constants.push_back(Constant(1));
    constants.push_back(Linear({}, {2}));
    EXPECT_TRUE(EvaluateParams(1250, MakeEvent(1000, constants), values));
    EXPECT_TRUE(EvaluateParams(1250, MakeEvent(1000, {}), values));
}

// Beat curves read 'BEAT' resources from the process-wide registry.

std::vector<std::string> warnings;

void CaptureWarning(const char* text)
{
    warnings.emplace_back(text);
}

// Handed out by address to the registry, so it has to live beyond the single test; SetUp fills it
// anew each time.
BeatResource kick;

// Null for other names is how a test reaches the case of a missing resource.
void* ProduceKick(const char* name, void*, bool&)
{
    return std::strcmp(name, "kick") == 0 ? &kick : nullptr;
}

bool ReleaseNothing(const char*, void*)
{
    return false;
}

// The index is the count before the text is added, so the order of the two calls matters. The
// table belongs to the whole process and the fixture does not reset it, so indices depend on what
// was added earlier.
int32_t AddName(const char* text)
{
    TextTable& table = TextTable::Instance();
    const int32_t index = table.Count();
    table.AddText(text);
    return index;
}

// The value rises from 0 to 1 in 500 ms and falls back in another 500, repeated ten times within
// the span of 10000 ms. Two intervals need three values.
BeatResource TwoIntervalBeat()
{
    BeatResource beat{};
    beat.start = 0;
    beat.length = 10000;
    beat.count = 2;
    beat.intervals[0] = 500;
    beat.intervals[1] = 500;
    beat.values[0] = 0;
    beat.values[1] = 1;
    beat.values[2] = 0;
    return beat;
}

class BeatCurveTest : public ::testing::Test {
protected:
    // The reset has to come before the producer is registered, or it would remove the producer
    // again. Warnings are cleared so that each test sees just its own.
    void SetUp() override
    {
        ResetResourceRegistryForTests();
        SetResourceWarningFunction(CaptureWarning);
        warnings.clear();
        kick = TwoIntervalBeat();
        RegisterProducer(MORVEX_KIND_BEAT, ProduceKick, ReleaseNothing);
    }

    // Detaches the capture function and the producer, so that tests after this one do not run into
    // them.
    void TearDown() override
    {
        SetResourceWarningFunction(nullptr);
        ResetResourceRegistryForTests();
    }
};

TEST_F(BeatCurveTest, ScalesTheBeatValueOfTheResourceAtTheDemoTime)
{
    const Param param = Beat(AddName("kick"), 10, 100);
    // The event's start plays no part: t is the demo time itself.
    ExpectValues(param, 200,
                 {{250, 60}, {750, 60}, {1000, 10}, {1250, 60}, {10000, 10}, {10001, 10}});
    EXPECT_FALSE(IsConstant(param));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(BeatCurveTest, AMissingResourceGivesMinAfterAWarning)
{
    // Lies far enough past the end that the name added for the second case below does not fill it.
    const int32_t beyond = TextTable::Instance().Count() + 100;
    struct Case {
        int32_t nameIndex;
        std::string warning;
    };
    const Case cases[] = {
        {beyond, "MorvexEdit could not find the name for the Beat nr " + std::to_string(beyond)},
        {AddName("snare"), "MorvexEdit could not find the Beat named snare"},
    };
    for (const Case& c : cases) {
        warnings.clear();
        const Param param = Beat(c.nameIndex, -3, 100);
        EXPECT_EQ(-3, ValueAt(param, 0, 250));
        EXPECT_FALSE(IsConstant(param));
        // Checks the first warning, since the call to IsConstant evaluates the curve again and may
        // add another. If there was none, at() throws and the test fails.
        EXPECT_EQ(c.warning, warnings.at(0));
    }
}

// The reset removes the producer of kick, so a result kept from the first evaluation would still
// give 60. The second falls back to min = 10 with a single warning.
TEST_F(BeatCurveTest, EveryEvaluationAsksTheRegistryAnew)
{
    const Param param = Beat(AddName("kick"), 10, 100);
    EXPECT_EQ(60, ValueAt(param, 0, 250));
    ResetResourceRegistryForTests();
    EXPECT_EQ(10, ValueAt(param, 0, 250));
    EXPECT_EQ(1u, warnings.size());
}

// At 9999 the beat is 499 ms into the falling interval of its tenth cycle: 1 - 499 / 500 = 0.002.
// At 10001 the span is over.
TEST(BeatValueTest, LinearBetweenTheValuesOfCyclicIntervals)
{
    const BeatResource beat = TwoIntervalBeat();
    const struct {
        uint32_t t;
        double expected;
    } cases[] = {{0, 0}, {250, 0.5}, {500, 1}, {750, 0.5}, {1000, 0}, {9999, 0.002},
                 {10000, 0}, {10001, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.expected, BeatValue(beat, c.t)) << c.t;
}

TEST(BeatValueTest, ZeroOutsideTheSpanOrWithoutIntervals)
{
    BeatResource beat = TwoIntervalBeat();
    beat.start = 1000;
    EXPECT_EQ(0, BeatValue(beat, 999));
    EXPECT_DOUBLE_EQ(0.5, BeatValue(beat, 1250));
    EXPECT_EQ(0, BeatValue(beat, 11001));
    beat.count = 0;
    EXPECT_EQ(0, BeatValue(beat, 1250));
}

// The span ends at 1000 + 1250 = 2250. That is 250 ms into the second cycle, halfway from 3 to 1,
// so the last moment still gives 2 and the next one 0.
TEST(BeatValueTest, BothEdgesOfTheSpanBelongToIt)
{
    // Values that are not 0 at the edges, so that a value cut to 0 shows.
    BeatResource beat = TwoIntervalBeat();
    beat.start = 1000;
    beat.length = 1250;
    beat.values[0] = 3;
    beat.values[1] = 1;
    beat.values[2] = 2;
    const struct {
        uint32_t t;
        double expected;
    } cases[] = {{999, 0}, {1000, 3}, {1001, 3 - 2 / 500.0}, {2249, 3 - 2 * 249 / 500.0},
                 {2250, 2}, {2251, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.expected, BeatValue(beat, c.t)) << c.t;
}

// As a 32-bit sum the end would be 0x100, below t, and the beat would seem to be over. Segment
// curves do wrap in this way, so the two boundary rules must not be merged.
TEST(BeatValueTest, ASpanReachingPastTheEndOfTimeDoesNotWrap)
{
    BeatResource beat = TwoIntervalBeat();
    beat.start = 0xFFFFFF00u;
    beat.length = 0x200;
    EXPECT_DOUBLE_EQ(0.5, BeatValue(beat, 0xFFFFFF00u + 250));
}

// The position is divided by the full length of 100.7, not by the truncated one, so at 100 the
// value is still short of 1.
TEST(BeatValueTest, IntervalBoundariesAreTruncatedToWholeMilliseconds)
{
    BeatResource beat = TwoIntervalBeat();
    beat.intervals[0] = 100.7;
    beat.intervals[1] = 100.7;
    EXPECT_DOUBLE_EQ(100 / 100.7, BeatValue(beat, 100));  // the first interval ends at 100.7
    EXPECT_DOUBLE_EQ(1 - 50 / 100.7, BeatValue(beat, 150));  // the second starts at 100
}

// The same rule as for smooth segment curves. For 0, 1, 3 the second interval has control points
// at 1 + 1/3 and 3 - 2/3, so its middle is (1 + 4 + 7 + 3) / 8 = 1.875.
TEST(BeatValueTest, SmoothBeatsFollowTheControlPointRule)
{
    BeatResource beat = TwoIntervalBeat();
    beat.smooth = true;
    beat.intervals[0] = 100;
    beat.intervals[1] = 100;
    beat.values[2] = 1;
    EXPECT_DOUBLE_EQ(0.625, BeatValue(beat, 50));  // ends flat into the flat interval
    EXPECT_DOUBLE_EQ(1, BeatValue(beat, 150));
    beat.values[2] = 3;
    EXPECT_DOUBLE_EQ(0.5, BeatValue(beat, 50));  // the next interval is steeper: even
    EXPECT_DOUBLE_EQ(1.875, BeatValue(beat, 150));  // steeper than the one before
}

TEST(BeatValueTest, UsesAllOf128Intervals)
{
    BeatResource beat{};
    beat.length = 100000;
    beat.count = 128;
    for (int i = 0; i < 128; ++i) {
        beat.intervals[i] = 10;
        beat.values[i] = i;
    }
    // The last interval needs an end value of its own, at index 128. At 1275 the beat is halfway
    // from 127 to 1000, and after 1280 ms the cycle starts over at values[0].
    beat.values[128] = 1000;
    EXPECT_DOUBLE_EQ(127, BeatValue(beat, 1270));
    EXPECT_DOUBLE_EQ(127 + 873 * 0.5, BeatValue(beat, 1275));
    EXPECT_DOUBLE_EQ(0.5, BeatValue(beat, 1285));  // the intervals begin anew
}

// Lengths of 0.5 and 0.25 both truncate to 0 ms, so a boundary summed from them would never move
// on, however often the cycle repeats. The result in such cases is 0.
TEST(BeatValueTest, UnreadableResourcesGiveZero)
{
    struct Case {
        const char* description;
        uint32_t count;
        double first, second;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"more intervals than the arrays hold", 129, 500, 500},
        {"a negative interval", 2, 500, -1},
        {"an interval that is not a number", 2, nan, 500},
        {"intervals shorter than a millisecond", 2, 0.5, 0.25},
        {"intervals of 0", 2, 0, 0},
    };
    for (const Case& c : cases) {
        BeatResource beat = TwoIntervalBeat();
        beat.count = c.count;
        beat.intervals[0] = c.first;
        beat.intervals[1] = c.second;
        EXPECT_EQ(0, BeatValue(beat, 5000)) << c.description;
    }
}

// The short interval takes up no time after truncation, so a cycle lasts 100 ms and t = 50 and t =
// 150 both fall halfway from 1 to 2. At the very start the beat is still inside the short interval
// and gives its first value, 0.
TEST(BeatValueTest, IntervalsShorterThanAMillisecondAreSkippedWhenOthersAdvance)
{
    BeatResource beat = TwoIntervalBeat();
    beat.intervals[0] = 0.5;  // never moves the boundary
    beat.intervals[1] = 100;
    beat.values[2] = 2;
    EXPECT_DOUBLE_EQ(1.5, BeatValue(beat, 50));
    EXPECT_DOUBLE_EQ(1.5, BeatValue(beat, 150));
    // Before the short interval ends there is nothing to skip.
    beat.start = 1000;
    EXPECT_DOUBLE_EQ(0, BeatValue(beat, 1000));
}

}  // namespace
