// Kelvane's post-processing on a real GL window and pbuffer at 800 x 600
// (run it under Xvfb): milliseconds per effect for blur widths from 2 to
// 1,000 pixels, and PostBlurPrecise against a naive box blur that draws the
// same frame once per pixel of its width. Every iteration ends with
// glFinish, so the time (real time: llvmpipe draws on threads of its own)
// is the graphics work's, not just its submission.
#include "gl_test_window.h"
#include "kelvane_exports.h"
#include "kelvane_host.h"
#include "kelvane_library.h"
#include "post_frame.h"
#include "render_texture.h"
#include "screen_quads.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The window, the library and a scene of 100 rectangles in 10 groups.
class PostScene {
public:
    PostScene() : cache_(kWidth, kHeight)
    {
        static const std::string windowError = OpenTestGLWindow(kWidth, kHeight);
        error_ = windowError;
        if (!error_.empty())
            return;
        InstallGLState(&cache_);
        host_ = std::make_unique<KelvaneHost>(&cache_);
        if (Library() == nullptr || Library()->Textures() == nullptr) {
            error_ = "no render texture: " + KelvaneHost::Log();
            return;
        }
        scene_ = std::make_unique<GroupedRectangles>(10, 10, 3);
    }

    ~PostScene()
    {
        scene_.reset();
        host_.reset();
        InstallGLState(nullptr);
    }

    bool Ready(benchmark::State& state) const
    {
        if (!error_.empty())
            state.SkipWithError(error_.c_str());
        return error_.empty();
    }

    // The frame's scene graph, shown in the window.
    void Frame()
    {
        scene_->Frame();
        scene_->Show();
    }

    TrackEvent& Post() { return post_; }

private:
    GLStateCache cache_;
    std::string error_;
    std::unique_ptr<KelvaneHost> host_;
    std::unique_ptr<GroupedRectangles> scene_;
    TrackEvent post_;
};

template <typename Effect>
void TimeEffect(benchmark::State& state, Effect effect)
{
    PostScene scene;
    if (!scene.Ready(state))
        return;
    scene.Frame();
    effect(scene.Post());  // the first call warms the driver's caches
    glFinish();
    for (auto _ : state) {
        effect(scene.Post());
        glFinish();
    }
}

void BM_PostBlurPrecise(benchmark::State& state)
{
    const auto width = static_cast<int32_t>(state.range(0));
    const auto step = static_cast<int32_t>(state.range(1));
    TimeEffect(state, [&](TrackEvent& e) {
        PostBlurPrecise(e.Phase(1), &e.slot, width, width, step);
    });
}
BENCHMARK(BM_PostBlurPrecise)
    ->ArgsProduct({{2, 8, 32, 128, 500, 1000}, {1, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PostGlare(benchmark::State& state)
{
    const auto width = static_cast<int32_t>(state.range(0));
    TimeEffect(state, [&](TrackEvent& e) { PostGlare(e.Phase(1), &e.slot, 128, width, 2); });
}
BENCHMARK(BM_PostGlare)->Arg(2)->Arg(8)->Arg(32)->Arg(128)->Arg(500)->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PostBlurUgly(benchmark::State& state)
{
    const auto divisor = static_cast<int32_t>(state.range(0));
    TimeEffect(state,
               [&](TrackEvent& e) { PostBlurUgly(e.Phase(1), &e.slot, divisor, divisor); });
}
BENCHMARK(BM_PostBlurUgly)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InvertColors(benchmark::State& state)
{
    TimeEffect(state, [](TrackEvent& e) { InvertColors(e.Phase(1), &e.slot); });
}
BENCHMARK(BM_InvertColors)->Unit(benchmark::kMillisecond)->UseRealTime();

// A horizontal box blur done naively: the world rendered into the texture
// as PostBlurPrecise does it, then drawn over the cleared window once per
// pixel of the width, one pixel further each time, each adding 1/width.
void NaiveBoxBlur(KelvaneLibrary& library, int32_t width)
{
    RenderTexture& textures = *library.Textures();
    textures.BeginRenderToTexture(0, kWidth, kHeight);
    {
        TextureDrawingScope drawing(textures);
        RenderWorldFlipped(library);
    }
    PushGLState(GLStateId::ClearColor, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    PopGLState(GLStateId::ClearColor);
    PushScreenProjection(0.0, kWidth, kHeight);
    PushTexture2D(true);
    const TextureInfo& picture = *textures.BindRenderTexture(0);
    PushBoundTexture(picture.texture);
    PushBlending(GL_CONSTANT_ALPHA, GL_ONE);
    glBlendColor(1.0f, 1.0f, 1.0f, 1.0f / static_cast<float>(width));
    for (int32_t shift = 0; shift < width; ++shift) {
        DrawQuad(kOpaqueWhite, PictureOnWindow(picture.uExtent, picture.vExtent, kWidth, kHeight,
                                               static_cast<float>(shift - width / 2), 0.0f));
    }
    ResendGLState(GLStateId::Color);
    PopBlending();
    PopBoundTexture();
    PopTexture2D();
    PopProjection();
}

// The pair to compare: PostBlurPrecise(64, 1, 1) and the naive blur of the
// same width, in one run.
void BM_Blur64_PostBlurPrecise(benchmark::State& state)
{
    TimeEffect(state, [](TrackEvent& e) { PostBlurPrecise(e.Phase(1), &e.slot, 64, 1, 1); });
}
BENCHMARK(BM_Blur64_PostBlurPrecise)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Blur64_Naive64Draws(benchmark::State& state)
{
    TimeEffect(state, [](TrackEvent&) { NaiveBoxBlur(*Library(), 64); });
}
BENCHMARK(BM_Blur64_Naive64Draws)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
