// What the sync editor's link costs a frame: with no editor (the retries
// once a second included) and with an editor sending keys every frame. A
// frame must never wait for the network: "max_us", the slowest update seen,
// should stay under 1000 on a quiet machine.
#include "log.h"
#include "sync_link.h"
#include "sync_test_editor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

SyncTracks ThreeTracks()
{
    SyncTracks tracks;
    tracks.Add("camera:x");
    tracks.Add("camera:y");
    tracks.Add("fade");
    return tracks;
}

SyncLinkSettings Settings(const std::string& address)
{
    SyncLinkSettings settings;
    settings.address = address;
    settings.rowsPerMinute = 1024;
    return settings;
}

struct Slowest {
    double microseconds = 0;
    int64_t overOneMillisecond = 0;

    void Report(benchmark::State& state) const
    {
        state.counters["max_us"] = microseconds;
        state.counters["over_1ms"] = static_cast<double>(overOneMillisecond);
    }
};

// Runs one update and keeps the slowest. On a busy machine the slowest is
// mostly the scheduler's: over_1ms says how often that happened at all.
void TimedUpdate(SyncLink& link, uint32_t t, Slowest& slowest)
{
    const auto begin = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(link.Update(t, false));
    const auto took = std::chrono::steady_clock::now() - begin;
    const double microseconds = std::chrono::duration<double, std::micro>(took).count();
    slowest.microseconds = std::max(slowest.microseconds, microseconds);
    slowest.overOneMillisecond += microseconds > 1000;
}

void BM_UpdateWithoutAnEditor(benchmark::State& state)
{
    OpenLog("/dev/null");
    uint16_t port = 0;
    {
        SyncTestEditor probe;  // a port that was free a moment ago
        port = probe.Port();
    }
    SyncTracks tracks = ThreeTracks();
    SyncLink link(Settings("127.0.0.1:" + std::to_string(port)), tracks);
    Slowest slowest;
    uint32_t t = 0;
    for (auto _ : state)
        TimedUpdate(link, t += 16, slowest);
    slowest.Report(state);
    CloseLog();
}
BENCHMARK(BM_UpdateWithoutAnEditor)->MinTime(3.0);

void BM_UpdateWithAnEditorSendingKeys(benchmark::State& state)
{
    OpenLog("/dev/null");
    SyncTestEditor editor;
    SyncTracks tracks = ThreeTracks();
    SyncLink link(Settings(editor.Address()), tracks);
    if (!Await(editor, [&] { return editor.GreetingSeen(); }, [&] { link.Update(0, false); })) {
        state.SkipWithError("the link did not greet the editor");
        return;
    }
    editor.SendGreeting();
    Await(editor, [&] { return link.Connected(); }, [&] { link.Update(0, false); });
    Slowest slowest;
    uint32_t t = 0;
    uint32_t row = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int key = 0; key < static_cast<int>(state.range(0)); ++key)
            editor.SetKey(static_cast<uint32_t>(key) % 3, row++ % 4096, 1.5f, 1);
        editor.Poll();
        state.ResumeTiming();
        TimedUpdate(link, t += 16, slowest);
    }
    slowest.Report(state);
    CloseLog();
}
BENCHMARK(BM_UpdateWithAnEditorSendingKeys)->Arg(1)->Arg(100);

}  // namespace
