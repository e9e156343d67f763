// A track parameter against a segment curve of as many keys: the same times,
// played forward or at random, one parameter an evaluation.
#include "demo.h"
#include "param_evaluation.h"
#include "sync_tracks.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

ParamArena arena;
SyncTracks tracks;

constexpr uint32_t kSegments = 1000;
constexpr uint32_t kKeyDistance = 100;  // ms, between keys and between segment ends
constexpr uint32_t kEventStart = 10000;
constexpr uint32_t kCurveLength = kSegments * kKeyDistance;
// A row every kKeyDistance ms.
constexpr uint32_t kRowsPerMinute = 60000 / kKeyDistance;

int32_t KeyValue(uint32_t i)
{
    return static_cast<int32_t>((i * 7919u) % 2000u) - 1000;
}

Event SegmentEvent(int32_t smooth)
{
    std::vector<int32_t> values(kSegments + 1);
    for (uint32_t i = 0; i <= kSegments; ++i)
        values[i] = KeyValue(i);
    const SegmentCurve curve = MakeSegmentCurve(
        arena, smooth, std::vector<uint32_t>(kSegments, kKeyDistance), values);
    Event event;
    event.start = kEventStart;
    event.end = kEventStart + kCurveLength;
    SetEventParams(event, arena, {KindedCurve{ParamKind::Segments, ParamCurve{curve}}});
    return event;
}

// The same values at the same times, kSegments + 1 keys.
Event TrackEvent(int32_t smooth)
{
    const int32_t track = tracks.Add(smooth ? "smooth" : "linear");
    const SyncInterpolation how = smooth ? SyncInterpolation::kSmooth : SyncInterpolation::kLinear;
    const uint32_t firstRow = kEventStart / kKeyDistance;
    for (uint32_t i = 0; i <= kSegments; ++i)
        tracks.SetKey(track, {firstRow + i, static_cast<float>(KeyValue(i)), how});
    Event event;
    event.start = kEventStart;
    event.end = kEventStart + kCurveLength;
    SetEventParams(event, arena,
                   {KindedCurve{ParamKind::Track,
                                ParamCurve{TrackCurve{&tracks, track, 1, kRowsPerMinute}}}});
    return event;
}

Event MakeEvent(const benchmark::State& state)
{
    const auto smooth = static_cast<int32_t>(state.range(1));
    return state.range(0) ? TrackEvent(smooth) : SegmentEvent(smooth);
}

template <typename NextTime>
void EvaluateAtTimes(benchmark::State& state, const Event& event, NextTime nextTime)
{
    int32_t value;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EvaluateParams(nextTime(), event, &value));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// Playing forward at 60 frames a second, over the whole curve and again.
void BM_Forward(benchmark::State& state)
{
    uint64_t sixtieths = 0;
    EvaluateAtTimes(state, MakeEvent(state), [&sixtieths] {
        sixtieths = (sixtieths + 1000) % (uint64_t{kCurveLength} * 60);
        return kEventStart + static_cast<uint32_t>(sixtieths / 60);
    });
}
BENCHMARK(BM_Forward)->ArgNames({"track", "smooth"})->ArgsProduct({{0, 1}, {0, 1}});

// Seeking: every evaluation at a pseudo-random time of the curve.
void BM_AtRandomTimes(benchmark::State& state)
{
    uint32_t random = 12345;
    EvaluateAtTimes(state, MakeEvent(state), [&random] {
        random = random * 1664525u + 1013904223u;
        return kEventStart + (random >> 8) % kCurveLength;
    });
}
BENCHMARK(BM_AtRandomTimes)->ArgNames({"track", "smooth"})->ArgsProduct({{0, 1}, {0, 1}});

}  // namespace
