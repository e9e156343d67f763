// ShowRibbons3D for the 10,000 particles of the test producer's cloud10000,
// on a real GL window (run it under Xvfb): the frame call alone, which
// builds or refreshes the ribbon but draws nothing, for the swarm stable
// (colours refreshed) and unstable (fetched, built anew and let go), and
// beside it Show3D drawing the ribbon. The producer's own share of the
// unstable frame call (a snapshot made and freed) is measured apart.
#include "kelvane_host.h"
#include "kelvane_on_window.h"
#include "resource_registry.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A ribbon of cloud10000 in the world, its swarm stable or not.
class RibbonScene {
public:
    RibbonScene(KelvaneOnWindow& window, bool stable)
        : swarms_(window.Host(), false), words_{AddName("cloud10000"), AddName("theWorld")}
    {
        words_.segment = 40;
        words_.width = 3;
        words_.scale = 60000;
        words_.z = -15000;
        swarms_.Reshape(words_.swarm, 10000, true, true, stable);
        CallClear(clear_, 0);
        CallRibbons(ribbon_, 0, words_);
        Frame();
    }

    ~RibbonScene() { CallRibbons(ribbon_, -1, words_); }

    bool Frame() { return CallRibbons(ribbon_, 1, words_); }
    bool Show()
    {
        CallClear(clear_, 1);
        Frame();
        return CallShow(show_, 1);
    }
    int32_t SwarmName() const { return words_.swarm; }

private:
    TestSwarms swarms_;
    RibbonWords words_;
    TrackEvent clear_, ribbon_, show_;
};

void BM_ShowRibbons3DFrameCall_10000Particles(benchmark::State& state)
{
    KelvaneOnWindow window;
    if (!window.Ready(state))
        return;
    RibbonScene scene(window, state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.Frame());
}
// 1: stable swarm; 0: unstable swarm.
BENCHMARK(BM_ShowRibbons3DFrameCall_10000Particles)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_ProducerSnapshot_10000Particles(benchmark::State& state)
{
    KelvaneOnWindow window;
    if (!window.Ready(state))
        return;
    RibbonScene scene(window, false);
    for (auto _ : state) {
        bool stable = false;
        benchmark::DoNotOptimize(AcquireResource(MORVEX_KIND_SWRM, scene.SwarmName(), nullptr,
                                                 false, "bench", "swarm", stable));
        ReleaseResource(MORVEX_KIND_SWRM, scene.SwarmName(), nullptr);
    }
}
BENCHMARK(BM_ProducerSnapshot_10000Particles)->Unit(benchmark::kMicrosecond);

// The whole frame: Clear3D, the frame call and Show3D drawing 20,000
// vertices in 250 strips, finished.
void BM_ShowRibbons3DRendered_10000Particles(benchmark::State& state)
{
    KelvaneOnWindow window;
    if (!window.Ready(state))
        return;
    RibbonScene scene(window, state.range(0) != 0);
    for (auto _ : state) {
        scene.Show();
        glFinish();
    }
}
BENCHMARK(BM_ShowRibbons3DRendered_10000Particles)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
