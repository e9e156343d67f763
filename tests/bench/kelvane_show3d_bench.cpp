// Kelvane on a real GL context (run it under Xvfb): the time of Show3D for
// 1,000 rectangles in 100 groups, the frame calls of 256 groups, and the
// allocations of a frame whose scene does not change.
#include "allocation_counter.h"
#include "kelvane_host.h"
#include "kelvane_library.h"
#include "kelvane_on_window.h"
#include "render_visitor.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

void BM_Show3D_1000RectanglesIn100Groups(benchmark::State& state)
{
    KelvaneOnWindow window;
    if (!window.Ready(state))
        return;
    GroupedRectangles scene(100, 10, static_cast<int>(state.range(0)));
    scene.Frame();
    for (auto _ : state) {
        scene.Show();
        glFinish();
    }
    state.counters["rectangles"] = 1000;
}
// 0: all opaque; 4: every fourth rectangle blended.
BENCHMARK(BM_Show3D_1000RectanglesIn100Groups)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_Traversal_1000RectanglesIn100Groups(benchmark::State& state)
{
    KelvaneOnWindow window;
    if (!window.Ready(state))
        return;
    GroupedRectangles scene(100, 10, 0);
    scene.Frame();
    for (auto _ : state) {
        RenderVisitor visitor;
        Library()->World().Accept(visitor);
        benchmark::DoNotOptimize(visitor.DrawableCount());
    }
}
BENCHMARK(BM_Traversal_1000RectanglesIn100Groups)->Unit(benchmark::kMicrosecond);

void BM_FrameCalls_1000RectanglesIn100Groups(benchmark::State& state)
{
    KelvaneOnWindow window;
    if (!window.Ready(state))
        return;
    GroupedRectangles scene(100, 10, 0);
    for (auto _ : state)
        scene.Frame();
}
BENCHMARK(BM_FrameCalls_1000RectanglesIn100Groups)->Unit(benchmark::kMicrosecond);

// Every group event's frame call looks its name (and its parent's) up in a
// table of 256 names.
void BM_MakeGroupFrames_256Groups(benchmark::State& state)
{
    KelvaneOnWindow window;
    if (!window.Ready(state))
        return;
    GroupedRectangles scene(256, 0, 0);
    for (auto _ : state)
        scene.Frame();
    state.counters["per_group_ns"] = benchmark::Counter(
        256, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MakeGroupFrames_256Groups)->Unit(benchmark::kMicrosecond);

// Starting and ending 256 groups: the whole life of a full table.
void BM_MakeGroupStartAndEnd_256Groups(benchmark::State& state)
{
    KelvaneOnWindow window;
    if (!window.Ready(state))
        return;
    GroupedRectangles scene(256, 0, 0);
    scene.End();
    for (auto _ : state) {
        scene.Start();
        scene.Frame();
        scene.End();
    }
}
BENCHMARK(BM_MakeGroupStartAndEnd_256Groups)->Unit(benchmark::kMicrosecond);

// Allocations of a whole frame (the effects' frame calls and Show3D) once
// the scene stands; Show3D's visitor makes its arrays afresh every time.
void BM_AllocationsPerUnchangedFrame(benchmark::State& state)
{
    KelvaneOnWindow window;
    if (!window.Ready(state))
        return;
    GroupedRectangles scene(100, 10, 4);
    scene.Frame();
    scene.Show();
    long frameCalls = 0;
    long show = 0;
    long frames = 0;
    for (auto _ : state) {
        const long before = CountedAllocations();
        scene.Frame();
        const long between = CountedAllocations();
        scene.Show();
        frameCalls += between - before;
        show += CountedAllocations() - between;
        ++frames;
    }
    state.counters["frame_calls_allocations"] = double(frameCalls) / double(frames);
    state.counters["show3d_allocations"] = double(show) / double(frames);
}
BENCHMARK(BM_AllocationsPerUnchangedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
