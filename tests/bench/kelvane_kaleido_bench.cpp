// The kaleidoscope's step compositions per traversal, taken literally (copy
// j composes the step offset + j times afresh) and incrementally (copy j
// from copy j - 1 by one more step), at 6 and 1,000 copies and offsets 0
// and 10: the counters say how many compositions one traversal made for its
// one child, the time what the whole traversal took. No GL.
#include "kaleido_group3d.h"
#include "literal_kaleido.h"
#include "render_visitor.h"
#include "test_drawable.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace {

template <typename Group>
void TraverseKaleidoscope(benchmark::State& state)
{
    Group group;
    const auto copies = static_cast<int32_t>(state.range(0));
    const auto offset = static_cast<int32_t>(state.range(1));
    group.SetCopies(copies, offset);
    Matrix3 step;
    RotationFromQuaternion(Quaternion{0, 0, std::sin(0.05f), std::cos(0.05f)}, step);
    group.SetStep(step, Vector3{0.01f, 0, -0.02f});
    TestDrawable child;
    group.AddChild(&child, false);
    int64_t traversals = 0;
    for (auto _ : state) {
        RenderVisitor visitor;
        group.Accept(visitor);
        benchmark::DoNotOptimize(visitor.DrawableCount());
        ++traversals;
    }
    const int64_t compositions = group.StepCompositions() + [&group]() -> int64_t {
        if constexpr (std::is_same_v<Group, LiteralKaleidoGroup3D>)
            return group.LiteralCompositions();
        return 0;
    }();
    state.counters["compositions_per_traversal"] =
        static_cast<double>(compositions) / static_cast<double>(traversals);
    state.counters["copies"] = copies;
}

void BM_Kaleidoscope_Literal(benchmark::State& state)
{
    TraverseKaleidoscope<LiteralKaleidoGroup3D>(state);
}
BENCHMARK(BM_Kaleidoscope_Literal)
    ->Args({6, 0})
    ->Args({6, 10})
    ->Args({1000, 0})
    ->Args({1000, 10})
    ->Unit(benchmark::kMicrosecond);

void BM_Kaleidoscope_Incremental(benchmark::State& state)
{
    TraverseKaleidoscope<KaleidoGroup3D>(state);
}
BENCHMARK(BM_Kaleidoscope_Incremental)
    ->Args({6, 0})
    ->Args({6, 10})
    ->Args({1000, 0})
    ->Args({1000, 10})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
