// One step of Flock's boids simulation at 500, 2,000 and 10,000 birds, a
// flock that has flown for two seconds (so that it has formed); and one
// frame's flight of a swarm with trails as MakeSwarm flies it, at 60 frames
// a second.
#include "boids.h"
#include "flight.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

FlockParams FlockOf(int32_t birds)
{
    FlockParams params;
    params.count = birds;
    params.seed = 2024;
    // The same density of birds at every size.
    params.size = 4.0f * std::cbrt(birds / 2000.0f);
    params.spacing = 0.35f;
    params.speed = 2.5f;
    return params;
}

void BoidsStep(benchmark::State& state)
{
    Boids boids(FlockOf(static_cast<int32_t>(state.range(0))));
    for (int step = 0; step < 200; ++step)
        boids.Step();
    for (auto _ : state)
        boids.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BoidsStep)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void FlightFrame(benchmark::State& state)
{
    FlockParams params = FlockOf(static_cast<int32_t>(state.range(0)));
    params.trail = 16;
    Flight flight(params);
    std::vector<float> points(3 * static_cast<size_t>(params.count) * flight.Trail());
    uint32_t elapsed = 2000;
    for (auto _ : state) {
        elapsed += 17;
        flight.FlyTo(elapsed);
        flight.WritePositions(points.data());
    }
}
BENCHMARK(FlightFrame)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);

// The showcase's flock flown from its start to the showcase's last second,
// 45 s: what the tool mode's first move to the end waits for; alone, and
// with a team of 2 threads (what a two-core machine gives).
void ShowcaseFlightToTheEnd(benchmark::State& state)
{
    StepTeam team(static_cast<uint32_t>(state.range(0)));
    FlockParams params;
    params.count = 260;
    params.seed = 128;
    params.size = 6.5f;
    params.spacing = 0.65f;
    params.speed = 3.5f;
    params.separation = 1.4f;
    params.alignment = 1.0f;
    params.cohesion = 0.7f;
    params.trail = 16;
    for (auto _ : state) {
        Flight flight(params);
        flight.FlyTo(45000, &team);
        benchmark::DoNotOptimize(flight.Velocities());
    }
}
BENCHMARK(ShowcaseFlightToTheEnd)->ArgName("threads")->Arg(1)->Arg(2)->Unit(
    benchmark::kMillisecond);

}  // namespace
