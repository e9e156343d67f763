#include "beat_value.h"
#include "demo.h"
#include "morvex.h"
#include "param_evaluation.h"
#include "resource_registry.h"
#include "text_table.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// The curves' arrays, for the whole run.
ParamArena arena;

SegmentCurve MakeSegments(uint32_t count, uint32_t duration, int32_t smooth)
{
    std::vector<int32_t> values(count + 1);
    for (uint32_t i = 0; i <= count; ++i)
        values[i] = static_cast<int32_t>((i * 7919u) % 2000u) - 1000;
    return MakeSegmentCurve(arena, smooth, std::vector<uint32_t>(count, duration), values);
}

template <typename Record>
KindedCurve Param(ParamKind kind, Record record)
{
    return KindedCurve{kind, ParamCurve{record}};
}

constexpr uint32_t kEventStart = 10000;
constexpr uint32_t kEventLength = 16 * 1000;

// 4 constants, 3 linear and 2 smooth curves of 16 segments, a sine and a
// combination.
Event MakeTypicalEvent()
{
    Event event;
    event.start = kEventStart;
    event.end = kEventStart + kEventLength;
    std::vector<KindedCurve> params;
    for (int32_t i = 0; i < 4; ++i)
        params.push_back(Param(ParamKind::Constant, ConstantCurve{i}));
    for (int i = 0; i < 3; ++i)
        params.push_back(Param(ParamKind::Segments, MakeSegments(16, 1000, 0)));
    for (int i = 0; i < 2; ++i)
        params.push_back(Param(ParamKind::Segments, MakeSegments(16, 1000, 1)));
    params.push_back(Param(ParamKind::Sine, SineCurve{1000, 2000, 100, 50}));
    const KindedCurve sine = Param(ParamKind::Sine, SineCurve{500, 700, 0, 0});
    const KindedCurve constant = Param(ParamKind::Constant, ConstantCurve{20000});
    params.push_back(Param(ParamKind::Combi, MakeCombiCurve(arena, 1, sine, constant)));
    SetEventParams(event, arena, params);
    return event;
}

// Evaluates the parameters of event once per iteration, at the times that
// nextTime() gives.
template <typename NextTime>
void EvaluateAtTimes(benchmark::State& state, const Event& event, NextTime nextTime)
{
    int32_t values[11];
    for (auto _ : state) {
        benchmark::DoNotOptimize(EvaluateParams(nextTime(), event, values));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_EvaluateElevenParameters(benchmark::State& state)
{
    // Times spread over the event, a prime stride apart.
    uint32_t step = 0;
    EvaluateAtTimes(state, MakeTypicalEvent(), [&step] {
        step = (step + 997) % kEventLength;
        return kEventStart + step;
    });
}
BENCHMARK(BM_EvaluateElevenParameters);

constexpr uint32_t kThousandSegments = 1000;
constexpr uint32_t kSegmentLength = 100;  // ms
constexpr uint32_t kCurveLength = kThousandSegments * kSegmentLength;

Event ThousandSegmentEvent(int32_t smooth)
{
    Event event;
    event.start = kEventStart;
    event.end = kEventStart + kCurveLength;
    const SegmentCurve curve = MakeSegments(kThousandSegments, kSegmentLength, smooth);
    SetEventParams(event, arena, {Param(ParamKind::Segments, curve)});
    return event;
}

void BM_EvaluateThousandSegmentsNearTheEnd(benchmark::State& state)
{
    uint32_t offset = 0;
    EvaluateAtTimes(state, ThousandSegmentEvent(static_cast<int32_t>(state.range(0))), [&offset] {
        offset = (offset + 7) % 100;
        return kEventStart + 99850 + offset;
    });
}
BENCHMARK(BM_EvaluateThousandSegmentsNearTheEnd)->ArgName("smooth")->Arg(0)->Arg(1);

// Playing forward: the time rises by one frame (1000 / 60 ms, kept in
// sixtieths of a millisecond) per evaluation, over the whole curve and again.
void BM_ThousandSegmentsForward(benchmark::State& state)
{
    uint64_t sixtieths = 0;
    EvaluateAtTimes(state, ThousandSegmentEvent(static_cast<int32_t>(state.range(0))),
                    [&sixtieths] {
                        sixtieths = (sixtieths + 1000) % (uint64_t{kCurveLength} * 60);
                        return kEventStart + static_cast<uint32_t>(sixtieths / 60);
                    });
}
BENCHMARK(BM_ThousandSegmentsForward)->ArgName("smooth")->Arg(0)->Arg(1);

// Seeking: every evaluation at a pseudo-random time of the curve.
void BM_ThousandSegmentsAtRandomTimes(benchmark::State& state)
{
    uint32_t random = 12345;
    EvaluateAtTimes(state, ThousandSegmentEvent(static_cast<int32_t>(state.range(0))), [&random] {
        random = random * 1664525u + 1013904223u;
        return kEventStart + (random >> 8) % kCurveLength;
    });
}
BENCHMARK(BM_ThousandSegmentsAtRandomTimes)->ArgName("smooth")->Arg(0)->Arg(1);

// A 'BEAT' resource of 1 ms intervals, played forward from ten minutes in,
// through the registry as a beat parameter asks for it. With whole
// milliseconds whole cycles of intervals are passed at once; intervals of
// 1.25 ms are walked one by one from the last evaluation on.
BeatResource millisecondBeat;

void* ProduceMillisecondBeat(const char*, void*, bool&)
{
    return &millisecondBeat;
}

bool ReleaseNothing(const char*, void*)
{
    return false;
}

void BM_BeatOfMillisecondIntervalsTenMinutesIn(benchmark::State& state)
{
    millisecondBeat = BeatResource{};
    millisecondBeat.length = 0xF0000000u;
    millisecondBeat.count = 2;
    const double interval = state.range(1) ? 1.25 : 1.0;
    millisecondBeat.intervals[0] = interval;
    millisecondBeat.intervals[1] = interval;
    millisecondBeat.values[1] = 1;
    millisecondBeat.smooth = static_cast<bool>(state.range(0));
    ResetResourceRegistryForTests();
    RegisterProducer(MORVEX_KIND_BEAT, ProduceMillisecondBeat, ReleaseNothing);
    TextTable& texts = TextTable::Instance();
    const int32_t name = texts.Count();
    texts.AddText("pulse");
    Event event;
    SetEventParams(event, arena, {Param(ParamKind::Beat, BeatCurve{name, 0, 1000})});
    // The walk from the beat's start to ten minutes in is not timed.
    uint64_t sixtieths = uint64_t{10 * 60 * 1000} * 60;
    int32_t value;
    EvaluateParams(static_cast<uint32_t>(sixtieths / 60), event, &value);
    EvaluateAtTimes(state, event, [&sixtieths] {
        sixtieths += 1000;
        return static_cast<uint32_t>(sixtieths / 60);
    });
}
BENCHMARK(BM_BeatOfMillisecondIntervalsTenMinutesIn)
    ->ArgNames({"smooth", "fraction"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1});

}  // namespace
