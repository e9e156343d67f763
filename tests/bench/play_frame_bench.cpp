// The cost of one frame of the timeline: every track has an active event of
// eleven mixed parameters that calls an empty function in a real effect
// library. One frame has 1000 / 60 ms at 60 frames per second.
#include "library_host.h"
#include "param_curve.h"
#include "timeline.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kEventsPerTrack = 100;
constexpr uint32_t kEventLength = 1000;  // ms

const std::string kLibrary = std::string(MORVEX_EFFECT_LIBS_DIR) + "/idle.so";

void AddParam(Event& event, ParamKind kind, ParamCurve curve)
{
    event.paramKinds.push_back(kind);
    event.params.push_back(std::move(curve));
}

ParamCurve Segments()
{
    SegmentCurve segments;
    segments.count = 2;
    segments.smooth = 1;
    segments.durations.reset(new uint32_t[2]{400, 600});
    segments.values.reset(new int32_t[3]{0, 5000, -2000});
    return ParamCurve{std::move(segments)};
}

ParamCurve Combination()
{
    CombiCurve combi;
    combi.operandA = std::make_unique<ParamCurve>(ParamCurve{SineCurve{300, 700, 0, 50}});
    combi.operandB = std::make_unique<ParamCurve>(ParamCurve{ConstantCurve{20000}});
    combi.kindA = ParamKind::Sine;
    combi.kindB = ParamKind::Constant;
    combi.op = 1;
    return ParamCurve{std::move(combi)};
}

// Eleven parameters: constants, sines, segment ramps and a combination.
Event MixedEvent(uint32_t start)
{
    Event event;
    event.start = start;
    event.end = start + kEventLength - 10;
    event.libraryFileName = kLibrary;
    event.functionName = "Idle11";
    for (int32_t i = 0; i < 4; ++i)
        AddParam(event, ParamKind::Constant, ParamCurve{ConstantCurve{i * 100}});
    for (int32_t i = 0; i < 3; ++i)
        AddParam(event, ParamKind::Sine, ParamCurve{SineCurve{1000, 2000 + i, i * 10, 5}});
    for (int32_t i = 0; i < 3; ++i)
        AddParam(event, ParamKind::Segments, Segments());
    AddParam(event, ParamKind::Combi, Combination());
    return event;
}

Demo MakeDemo(int64_t trackCount)
{
    Demo demo;
    EffectLibrary library;
    library.fileName = kLibrary;
    library.functions.resize(1);
    library.functions[0].name = "Idle11";
    demo.libraries.push_back(std::move(library));
    demo.tracks.resize(static_cast<std::size_t>(trackCount));
    for (Track& track : demo.tracks) {
        for (uint32_t i = 0; i < kEventsPerTrack; ++i)
            track.events.push_back(MixedEvent(i * kEventLength));
    }
    LoadLibraries(demo);
    MatchEvents(demo);
    return demo;
}

// Arguments: the number of tracks and the index of the event active on each
// (the active search walks the events before it).
void BM_PlayFrame(benchmark::State& state)
{
    Demo demo = MakeDemo(state.range(0));
    const uint32_t first = static_cast<uint32_t>(state.range(1)) * kEventLength + 100;
    std::vector<TrackRuntime> runtimes(demo.tracks.size());
    PlayFrame(demo, first, runtimes.data());  // every event has started
    uint32_t t = first;
    for (auto _ : state) {
        // Stay inside the active events, one millisecond further each frame.
        t = t + 1 < first + 800 ? t + 1 : first;
        benchmark::DoNotOptimize(PlayFrame(demo, t, runtimes.data()));
    }
}

BENCHMARK(BM_PlayFrame)
    ->ArgNames({"tracks", "event"})
    ->Args({100, 50})
    ->Args({1000, 50})
    ->Args({1000, 99})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
