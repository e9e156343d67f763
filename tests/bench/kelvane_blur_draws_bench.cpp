// How many full-area drawings a blur costs: BlurPass's one copy and N - 1
// passes (N the Fibonacci index that reaches the width) against the k
// drawings of a naive box blur k pixels wide. Counted with the GL-call
// recorder and a recording pbuffer; no display is needed.
#include "blur_pass.h"
#include "gl_recorder.h"
#include "kelvane_host.h"
#include "kelvane_library.h"
#include "render_texture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

void BM_BlurPassFullAreaDraws(benchmark::State& state)
{
    StartGLRecording();
    GLStateCache window(800, 600);
    InstallGLState(&window);
    {
        KelvaneHost host(&window);
        RenderTexture& textures = *Library()->Textures();
        const auto width = static_cast<int32_t>(state.range(0));
        const auto step = static_cast<int32_t>(state.range(1));
        int64_t draws = 0;
        for (auto _ : state) {
            ClearRecordedGLCalls();
            int32_t current = 1;
            float offset = 0;
            BlurPass(textures, current, width, step, true, 800, 600, 0, offset);
            textures.EndRenderToTexture();
            const GLCallList& calls = RecordedGLCalls();
            draws = std::count_if(calls.begin(), calls.end(),
                                  [](const GLCall& c) { return c.name == "glBegin"; });
        }
        state.counters["draws"] = static_cast<double>(draws);
        state.counters["naive_draws"] = static_cast<double>(width);
    }
    InstallGLState(nullptr);
}
BENCHMARK(BM_BlurPassFullAreaDraws)
    ->ArgsProduct({{2, 3, 9, 64, 100, 1000, 6765, 20000}, {1, 4}});

}  // namespace
