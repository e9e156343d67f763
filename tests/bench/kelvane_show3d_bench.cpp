// Kelvane on a real GL context (run it under Xvfb): the time of Show3D for
// 1,000 rectangles in 100 groups, the frame calls of 256 groups, the
// allocations of a frame whose scene does not change, and whole frames of
// scenes whose words ask for more work than any frame can do.
#include "allocation_counter.h"
#include "kelvane_exports.h"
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

// Scenes whose words ask for far more work than a frame can do, driven as
// the player drives them; one rectangle shows in each.
//  0: kaleidoscope K of 10,000 copies holding kaleidoscope K2 of offset
//     100,000, the rectangle in K2;
//  1: group G holding the rectangle and kaleidoscope K of 2,000,000,000
//     copies at offset -2,000,000,000, and CopyGroupToGroups of G into K.
class RunawayScene {
public:
    explicit RunawayScene(int which) : outer_{GroupWords{AddName(Unique("runaway-outer").c_str())}},
                                       inner_{GroupWords{AddName(Unique("runaway-inner").c_str())}}
    {
        if (which == 0) {
            outer_.copies = 10000;
            inner_.group.parent = outer_.group.name;
            inner_.offset = 100000;
            rect_.group = inner_.group.name;
        } else {
            inner_.group.parent = outer_.group.name;
            inner_.copies = 2000000000;
            inner_.offset = -2000000000;
            rect_.group = outer_.group.name;
            copyWords_ = {inner_.group.name};
        }
        // Each copy a little further round.
        inner_.step.qz = outer_.step.qz = 1000;
        inner_.step.qw = outer_.step.qw = 100000;
        Calls(0);
    }
    ~RunawayScene() { Calls(-1); }
    RunawayScene(const RunawayScene&) = delete;
    RunawayScene& operator=(const RunawayScene&) = delete;

    // One frame in track order, Show3D last.
    void Frame()
    {
        Morvex_BeginNewFrame(0);
        Calls(1);
        CallShow(show_, 1);
    }

private:
    static std::string Unique(const char* name)
    {
        static int scenes = 0;
        return name + std::to_string(++scenes);
    }

    void Calls(int32_t phase)
    {
        CallClear(clear_, phase);
        if (copyWords_.empty()) {
            CallKaleido(outerEvent_, phase, outer_);
        } else {
            CallGroup(outerEvent_, phase, outer_.group);
        }
        CallKaleido(innerEvent_, phase, inner_);
        if (!copyWords_.empty())
            CallCopy(copy_, phase, outer_.group.name, copyWords_);
        CallRect(rectEvent_, phase, rect_);
        if (phase != 1)
            CallShow(show_, phase);
    }

    KaleidoWords outer_;
    KaleidoWords inner_;
    RectWords rect_{0};
    std::vector<int32_t> copyWords_;
    TrackEvent clear_, outerEvent_, innerEvent_, copy_, rectEvent_, show_;
};

void BM_Frame_RunawayScene(benchmark::State& state)
{
    KelvaneOnWindow window;
    if (!window.Ready(state))
        return;
    RunawayScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.Frame();
        glFinish();
    }
}
BENCHMARK(BM_Frame_RunawayScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
