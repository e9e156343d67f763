#include "demo.h"
#include "param_evaluation.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

SegmentCurve MakeSegments(uint32_t count, uint32_t duration, int32_t smooth)
{
    SegmentCurve curve;
    curve.count = count;
    curve.smooth = smooth;
    curve.durations = std::make_unique<uint32_t[]>(count);
    curve.values = std::make_unique<int32_t[]>(count + 1);
    for (uint32_t i = 0; i < count; ++i)
        curve.durations[i] = duration;
    for (uint32_t i = 0; i <= count; ++i)
        curve.values[i] = static_cast<int32_t>((i * 7919u) % 2000u) - 1000;
    return curve;
}

template <typename Record>
void AddParam(Event& event, ParamKind kind, Record record)
{
    event.paramKinds.push_back(kind);
    event.params.push_back(ParamCurve{std::move(record)});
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
    for (int32_t i = 0; i < 4; ++i)
        AddParam(event, ParamKind::Constant, ConstantCurve{i});
    for (int i = 0; i < 3; ++i)
        AddParam(event, ParamKind::Segments, MakeSegments(16, 1000, 0));
    for (int i = 0; i < 2; ++i)
        AddParam(event, ParamKind::Segments, MakeSegments(16, 1000, 1));
    AddParam(event, ParamKind::Sine, SineCurve{1000, 2000, 100, 50});
    CombiCurve combi;
    combi.kindA = ParamKind::Sine;
    combi.operandA = std::make_unique<ParamCurve>(ParamCurve{SineCurve{500, 700, 0, 0}});
    combi.kindB = ParamKind::Constant;
    combi.operandB = std::make_unique<ParamCurve>(ParamCurve{ConstantCurve{20000}});
    combi.op = 1;
    AddParam(event, ParamKind::Combi, std::move(combi));
    return event;
}

void BM_EvaluateElevenParameters(benchmark::State& state)
{
    const Event event = MakeTypicalEvent();
    int32_t values[11];
    uint32_t step = 0;
    for (auto _ : state) {
        // Times spread over the event, a prime stride apart.
        step = (step + 997) % kEventLength;
        benchmark::DoNotOptimize(EvaluateParams(kEventStart + step, event, values));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateElevenParameters);

void BM_EvaluateThousandSegmentsNearTheEnd(benchmark::State& state)
{
    Event event;
    event.start = kEventStart;
    AddParam(event, ParamKind::Segments, MakeSegments(1000, 100, static_cast<int32_t>(state.range(0))));
    int32_t value;
    uint32_t offset = 0;
    for (auto _ : state) {
        offset = (offset + 7) % 100;
        benchmark::DoNotOptimize(EvaluateParams(kEventStart + 99850 + offset, event, &value));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateThousandSegmentsNearTheEnd)->ArgName("smooth")->Arg(0)->Arg(1);

}  // namespace
