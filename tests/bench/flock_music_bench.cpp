// Finding the beats of a three-minute Ogg Vorbis file (made by
// scripts/make-music.sh: a chord and a drum at 120 beats per minute) as
// Flock's Morvex_Init does it: listened to, without a cache, and read from
// the cache beside the file at the next start.
#include "beat_cache.h"
#include "flock_library.h"
#include "music_beat_loader.h"
#include "music_script.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string& MusicText()
{
    static std::string text;
    return text;
}

const char* TextAt(int32_t index)
{
    return index == 0 ? MusicText().c_str() : nullptr;
}

void Complain(const char* text)
{
    std::fputs(text, stderr);
}

// The music, made once per run in a scratch directory.
const std::string& Music()
{
    static std::string path;
    if (path.empty()) {
        char pattern[] = "/tmp/flock_bench_XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        path = std::string(pattern) + "/song-120bpm.ogg";
        if (!MakeMusic({path, "180"}))
            std::abort();
        MusicText() = "beats:" + path;
    }
    return path;
}

void LoadBeats(benchmark::State& state, bool cached)
{
    const std::string& music = Music();
    HostServices services{};
    services.log = Complain;
    services.textByIndex = TextAt;
    for (auto _ : state) {
        if (!cached) {
            state.PauseTiming();
            std::remove(CachePathFor(music).c_str());
            state.ResumeTiming();
        }
        FlockLibrary& library = StartLibrary(services);
        LoadMusicBeats(library);
        if (library.Beats().Count() != 1)
            state.SkipWithError("no beat found");
        StopLibrary();
    }
}

void ThreeMinutesListenedTo(benchmark::State& state)
{
    LoadBeats(state, false);
}
BENCHMARK(ThreeMinutesListenedTo)->Unit(benchmark::kMillisecond)->Iterations(3);

void ThreeMinutesFromTheCache(benchmark::State& state)
{
    LoadBeats(state, true);
}
BENCHMARK(ThreeMinutesFromTheCache)->Unit(benchmark::kMillisecond);

}  // namespace
