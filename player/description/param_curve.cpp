/*
 * Builds parameter curves in an arena and copies them with all they own. New and copied segment
 * curves both go through LayOutSegments, so each gets an index of its own. Combinations are copied
 * by CopyOperand and CopyParamCurve calling each other down to the innermost operand. The curves
 * returned hold plain pointers, so the arena must outlive them.
 */
#include "param_curve.h"

#include "programming_error.h"

#include <algorithm>
#include <limits>

namespace {

// Arrays that a frame reads only when its time enters another segment.
template <typename T>
const T* CopyArray(ParamArena& arena, const T* items, std::size_t count)
{
    T* copy = arena.Allocate<T>(count, ParamArena::Use::Seldom);
    std::copy(items, items + count, copy);
    return copy;
}

// The index of a segment curve: its ends summed, and for a smooth curve room
// for its control points.
SegmentIndex* MakeSegmentIndex(ParamArena& arena, int32_t smooth, const uint32_t* durations,
                               uint32_t count)
{
    // The index goes to the blocks read every frame because it holds the search record; the ends
    // and control points go to the seldom read ones.
    SegmentIndex* index = arena.Allocate<SegmentIndex>(1);
    *index = SegmentIndex{};
    uint64_t* ends = arena.Allocate<uint64_t>(count, ParamArena::Use::Seldom);
    // Durations 100, 0 and 50 give the ends 100, 100 and 150: a segment without length repeats the
    // end before it.
    uint64_t sum = 0;
    for (uint32_t i = 0; i < count; ++i)
        ends[i] = sum += durations[i];
    index->ends = ends;
    if (smooth != 0) {
        SegmentControls* controls =
            arena.Allocate<SegmentControls>(count, ParamArena::Use::Seldom);
        // The arena hands out zeroes, which would pass for control points already chosen, so the
        // unset state is written explicitly.
        const double unknown = std::numeric_limits<double>::quiet_NaN();
        std::fill(controls, controls + count, SegmentControls{unknown, unknown});
        index->controls = controls;
    }
    return index;
}

// The arrays of a segment curve side by side in arena, with its index.
SegmentCurve LayOutSegments(ParamArena& arena, int32_t smooth, const uint32_t* durations,
                            const int32_t* values, uint32_t count)
{
    SegmentCurve curve;
    curve.count = count;
    curve.smooth = smooth;
    curve.index = MakeSegmentIndex(arena, smooth, durations, count);
    curve.durations = CopyArray(arena, durations, count);
    // The count is widened before adding one, so the sum cannot wrap in 32 bits.
    curve.values = CopyArray(arena, values, std::size_t{count} + 1);
    return curve;
}

const ParamCurve* CopyOperand(ParamArena& arena, const ParamCurve* operand)
{
    if (!operand)
        return nullptr;
    ParamCurve* copy = arena.Allocate<ParamCurve>(1);
    *copy = CopyParamCurve(arena, *operand);
    return copy;
}

}  // namespace

SegmentCurve MakeSegmentCurve(ParamArena& arena, int32_t smooth,
                              const std::vector<uint32_t>& durations,
                              const std::vector<int32_t>& values)
{
    // The copy reads one value more than there are durations and cannot see the vectors' lengths,
    // so a mismatch must stop here.
    if (values.size() != durations.size() + 1)
        RaiseProgrammingError("a segment curve needs one value more than durations");
    return LayOutSegments(arena, smooth, durations.data(), values.data(),
                          static_cast<uint32_t>(durations.size()));
}

CombiCurve MakeCombiCurve(ParamArena& arena, int32_t op, const KindedCurve& a,
                          const KindedCurve& b)
{
    CombiCurve combi;
    combi.op = op;
    combi.kindA = a.kind;
    combi.kindB = b.kind;
    combi.operandA = CopyOperand(arena, &a.curve);
    combi.operandB = CopyOperand(arena, &b.curve);
    return combi;
}

ParamCurve CopyParamCurve(ParamArena& arena, const ParamCurve& curve)
{
    if (const auto* segments = std::get_if<SegmentCurve>(&curve.form))
        return {LayOutSegments(arena, segments->smooth, segments->durations, segments->values,
                               segments->count)};
    if (const auto* combi = std::get_if<CombiCurve>(&curve.form)) {
        CombiCurve copy = *combi;
        // The struct copy above still points at the source's operands, which would dangle once the
        // source's arena is freed.
        copy.operandA = CopyOperand(arena, combi->operandA);
        copy.operandB = CopyOperand(arena, combi->operandB);
        return {copy};
    }
    // The remaining forms own no arrays, so a plain copy is enough; a track curve goes on pointing
    // at the same sync tracks.
    return curve;
}
