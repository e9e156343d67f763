// The GL calls that Kelvane's renderer sends per rectangle once a scene
// stands, counted by the GL-call recorder (no context needed): the calls
// of a frame of N rectangles minus those of an empty frame, over N. The
// time is the recorder's, not OpenGL's; the counters are the result.
#include "gl_recorder.h"
#include "gl_state_cache.h"
#include "kelvane_host.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

// The GL calls of one Show3D of scene, and the part of them that the GL
// state cache sent.
struct FrameCalls {
    double all;
    double cached;
};

FrameCalls CallsOfShow(GroupedRectangles& scene)
{
    scene.Frame();
    ClearRecordedGLCalls();
    ResetGLStateCounters();
    scene.Show();
    return FrameCalls{static_cast<double>(RecordedGLCalls().size()),
                      static_cast<double>(GetGLStateCounters().glCalls)};
}

void BM_GLCallsPerRectangle(benchmark::State& state)
{
    StartGLRecording();
    GLStateCache cache(640, 480);
    InstallGLState(&cache);
    auto host = std::make_unique<KelvaneHost>(&cache);
    const int blendedEvery = static_cast<int>(state.range(0));
    constexpr int kRectangles = 100;
    FrameCalls base{}, full{};
    {
        GroupedRectangles empty(10, 0, 0);
        GroupedRectangles scene(10, kRectangles / 10, blendedEvery);
        for (auto _ : state) {
            CallsOfShow(empty);  // the first frame of each settles its states
            base = CallsOfShow(empty);
            CallsOfShow(scene);
            full = CallsOfShow(scene);
        }
    }
    state.counters["gl_calls_per_rectangle"] = (full.all - base.all) / kRectangles;
    state.counters["cache_calls_per_rectangle"] = (full.cached - base.cached) / kRectangles;
    host.reset();
    InstallGLState(nullptr);
}
// 0: opaque rectangles; 1: every one blended.
BENCHMARK(BM_GLCallsPerRectangle)->Arg(0)->Arg(1)->Iterations(3);

}  // namespace
