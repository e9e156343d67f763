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

KindedCurve Segments(ParamArena& arena)
{
    const SegmentCurve curve = MakeSegmentCurve(arena, 1, {400, 600}, {0, 5000, -2000});
    return {ParamKind::Segments, ParamCurve{curve}};
}

KindedCurve Combination(ParamArena& arena)
{
    const KindedCurve sine{ParamKind::Sine, ParamCurve{SineCurve{300, 700, 0, 50}}};
    const KindedCurve constant{ParamKind::Constant, ParamCurve{ConstantCurve{20000}}};
    return {ParamKind::Combi, ParamCurve{MakeCombiCurve(arena, 1, sine, constant)}};
}

// Eleven parameters: constants, sines, segment ramps and a combination.
Event MixedEvent(uint32_t start, ParamArena& arena)
{
    Event event;
    event.start = start;
    event.end = start + kEventLength - 10;
    event.libraryFileName = kLibrary;
    event.functionName = "Idle11";
    std::vector<KindedCurve> params;
    for (int32_t i = 0; i < 4; ++i)
        params.push_back({ParamKind::Constant, ParamCurve{ConstantCurve{i * 100}}});
    for (int32_t i = 0; i < 3; ++i)
        params.push_back({ParamKind::Sine, ParamCurve{SineCurve{1000, 2000 + i, i * 10, 5}}});
    for (int32_t i = 0; i < 3; ++i)
        params.push_back(Segments(arena));
    params.push_back(Combination(arena));
    SetEventParams(event, arena, params);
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
    // Built track by track, as the loader reads them, and laid out as it
    // leaves them.
    for (Track& track : demo.tracks) {
        for (uint32_t i = 0; i < kEventsPerTrack; ++i)
            track.events.push_back(MixedEvent(i * kEventLength, demo.paramArena));
    }
    LayOutParamsByStartTime(demo);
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
