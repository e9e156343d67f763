// The cost of the GL state cache's common case: a state that is already
// what the caller asks for. Neither operation may reach OpenGL; the counters
// prove it, so no GL context is needed.
#include "gl_state_cache.h"

#include <benchmark/benchmark.h>

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;  // the initial colour

void ReportUnchanged(benchmark::State& state, const GLStateCache& cache)
{
    if (cache.counters.glCalls != 0)
        state.SkipWithError("an unchanged value sent a GL call");
    state.counters["gl_calls"] = static_cast<double>(cache.counters.glCalls);
}

void BM_SetUnchangedState(benchmark::State& state)
{
    GLStateCache cache(800, 600);
    SetGLStatePointer(&cache);
    for (auto _ : state) {
        SetGLState(GLStateId::Color, kOpaqueWhite);
        benchmark::ClobberMemory();
    }
    ReportUnchanged(state, cache);
    SetGLStatePointer(nullptr);
}
BENCHMARK(BM_SetUnchangedState);

void BM_PushPopUnchangedState(benchmark::State& state)
{
    GLStateCache cache(800, 600);
    SetGLStatePointer(&cache);
    for (auto _ : state) {
        PushGLState(GLStateId::Color, kOpaqueWhite);
        PopGLState(GLStateId::Color);
        benchmark::ClobberMemory();
    }
    ReportUnchanged(state, cache);
    SetGLStatePointer(nullptr);
}
BENCHMARK(BM_PushPopUnchangedState);

void BM_PushPopUnchangedViewport(benchmark::State& state)
{
    GLStateCache cache(800, 600);
    SetGLStatePointer(&cache);
    for (auto _ : state) {
        PushViewport(0, 0, 800, 600);
        PopViewport();
        benchmark::ClobberMemory();
    }
    ReportUnchanged(state, cache);
    SetGLStatePointer(nullptr);
}
BENCHMARK(BM_PushPopUnchangedViewport);

}  // namespace
