// The GL calls of one full redraw of the widget gallery, counted with the
// GL-call recorder (no GL context: the time here is the toolkit's own work
// plus the recording, not OpenGL's).

#include "gallery_scene.h"
#include "gl_recorder.h"
#include "gl_state_cache.h"
#include "gui_test_support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

int Count(const GLCallList& calls, const char* name)
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const GLCall& c) { return c.name == name; }));
}

void BM_GalleryRedrawCalls(benchmark::State& state)
{
    StartGLRecording();
    FontWorkingDirectory directory;
    auto screen = std::make_unique<GUIScreen>(kGalleryWidth, kGalleryHeight);
    auto gallery = std::make_unique<Gallery>();
    screen->Redraw();
    ClearRecordedGLCalls();
    screen->Redraw();
    const GLCallList calls = TakeRecordedGLCalls();
    for (auto _ : state) {
        screen->Redraw();
        ClearRecordedGLCalls();
    }
    state.counters["gl_calls"] = static_cast<double>(calls.size());
    state.counters["glBegin"] = Count(calls, "glBegin");
    state.counters["glColor4d"] = Count(calls, "glColor4d");
    state.counters["glColor4f"] = Count(calls, "glColor4f");
    state.counters["glClipPlane"] = Count(calls, "glClipPlane");
    state.counters["glBindTexture"] = Count(calls, "glBindTexture");
    state.counters["glEnable_glDisable"] = Count(calls, "glEnable") + Count(calls, "glDisable");
    gallery.reset();
    screen.reset();
}
BENCHMARK(BM_GalleryRedrawCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
