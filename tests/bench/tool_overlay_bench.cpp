// The tool mode's overlay on real Mesa OpenGL (run under Xvfb): what one
// Draw adds to a frame, with the status rows alone and with an error and
// the key list.

#include "gl_state_cache.h"
#include "gl_test_window.h"
#include "gui_test_support.h"
#include "overlay.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// One window, cache and overlay for the whole run.
struct OverlayFixture {
    OverlayFixture()
    {
        const std::string failure = OpenTestGLWindow(kWidth, kHeight);
        if (!failure.empty()) {
            std::fprintf(stderr, "no GL window: %s\n", failure.c_str());
            std::exit(1);
        }
        directory = std::make_unique<FontWorkingDirectory>();
        InstallGLState(&cache);
        overlay = std::make_unique<ToolOverlay>(kWidth, kHeight);
    }
    std::unique_ptr<FontWorkingDirectory> directory;
    GLStateCache cache{kWidth, kHeight};
    std::unique_ptr<ToolOverlay> overlay;
};

OverlayFixture& Fixture()
{
    static OverlayFixture fixture;
    return fixture;
}

OverlayStatus PlayingStatus()
{
    OverlayStatus status;
    status.demoTime = 83456;
    status.frameMilliseconds = 4.2;
    status.framesPerSecond = 59.9;
    status.looping = true;
    status.loopStart = 80000;
    status.loopEnd = 88000;
    return status;
}

// glFinish makes the time include the rasterising, not just the calls; the
// clear keeps each frame's blending over the same picture.
void DrawFrames(benchmark::State& state, const OverlayStatus& status)
{
    OverlayFixture& fixture = Fixture();
    fixture.overlay->Draw(status);
    glFinish();
    ResetGLStateCounters();
    for (auto _ : state) {
        state.PauseTiming();
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        state.ResumeTiming();
        fixture.overlay->Draw(status);
        glFinish();
    }
    const GLStateCounters counters = GetGLStateCounters();
    state.counters["cache_gl_calls_per_draw"] =
        static_cast<double>(counters.glCalls) / static_cast<double>(state.iterations());
}

void BM_OverlayStatusRows(benchmark::State& state)
{
    DrawFrames(state, PlayingStatus());
}
BENCHMARK(BM_OverlayStatusRows)->Unit(benchmark::kMicrosecond);

void BM_OverlayErrorAndKeyList(benchmark::State& state)
{
    OverlayStatus status = PlayingStatus();
    status.lastError = "demo.xml:12:5: expected end of element\nthe old demo plays on";
    status.showKeys = true;
    DrawFrames(state, status);
}
BENCHMARK(BM_OverlayErrorAndKeyList)->Unit(benchmark::kMicrosecond);

}  // namespace
