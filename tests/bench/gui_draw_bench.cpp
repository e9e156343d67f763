// The toolkit on real Mesa OpenGL (run under Xvfb): one full redraw of the
// widget gallery, and building a glyph atlas at sizes 12, 16 and 32.

#include "gallery_scene.h"
#include "gl_state_cache.h"
#include "gl_test_window.h"
#include "gui_font.h"
#include "gui_painter.h"
#include "gui_sdl_handler.h"
#include "gui_test_support.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// One window, screen and gallery for the whole run.
struct GalleryFixture {
    GalleryFixture()
    {
        const std::string failure = OpenTestGLWindow(kGalleryWidth, kGalleryHeight);
        if (!failure.empty()) {
            std::fprintf(stderr, "no GL window: %s\n", failure.c_str());
            std::exit(1);
        }
        directory = std::make_unique<FontWorkingDirectory>();
        screen = std::make_unique<GUIScreen>(kGalleryWidth, kGalleryHeight);
        gallery = std::make_unique<Gallery>();
    }
    std::unique_ptr<FontWorkingDirectory> directory;
    std::unique_ptr<GUIScreen> screen;
    std::unique_ptr<Gallery> gallery;
};

GalleryFixture& Fixture()
{
    static GalleryFixture fixture;
    return fixture;
}

// glFinish makes the time include the rasterising, not just the calls.
void BM_GalleryRedraw(benchmark::State& state)
{
    GalleryFixture& fixture = Fixture();
    fixture.screen->Redraw();
    glFinish();
    ResetGLStateCounters();
    for (auto _ : state) {
        fixture.screen->Redraw();
        glFinish();
    }
    const GLStateCounters counters = GetGLStateCounters();
    state.counters["cache_gl_calls_per_redraw"] =
        static_cast<double>(counters.glCalls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GalleryRedraw)->Unit(benchmark::kMicrosecond);

void BM_AtlasBuild(benchmark::State& state)
{
    Fixture();
    const auto size = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        GUIFont* font = Painter().CreateFont(String("FreeSerif.ttf"), size);
        glFinish();
        delete font;
    }
    state.counters["texture_side"] = AtlasSide(size);
}
BENCHMARK(BM_AtlasBuild)->Arg(12)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
