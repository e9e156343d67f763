#include "param_evaluation.h"

#include "beat_value.h"
#include "int32_arithmetic.h"
#include "morvex.h"
#include "resource_registry.h"
#include "segment_curve_eval.h"
#include "sync_tracks.h"

#include <cmath>

namespace {

// The sine's full turn is this factor, slightly less than 2 pi.
constexpr double kFullTurn = 6.28318;

int32_t EvaluateSine(uint32_t t, uint32_t eventStart, const SineCurve& curve)
{
    // Without a period there is no wave, only its height.
    if (curve.period == 0)
        return curve.height;
    const int32_t x =
        static_cast<int32_t>(t - eventStart + static_cast<uint32_t>(curve.offset));
    return TruncateToInt32(curve.amplitude * std::sin(x * kFullTurn / curve.period) +
                           curve.height);
}

int32_t EvaluateOperand(uint32_t t, uint32_t eventStart, ParamKind kind,
                        const ParamCurve* operand, bool& constant)
{
    if (!operand) {
        constant = true;
        return 0;
    }
    return EvaluateParam(t, eventStart, kind, *operand, constant);
}

int32_t EvaluateCombi(uint32_t t, uint32_t eventStart, const CombiCurve& curve, bool& constant)
{
    bool constantA = true;
    bool constantB = true;
    const int32_t a = EvaluateOperand(t, eventStart, curve.kindA, curve.operandA, constantA);
    const int32_t b = EvaluateOperand(t, eventStart, curve.kindB, curve.operandB, constantB);
    constant = constantA && constantB;
    switch (curve.op) {
    case 0:
        return WrappingAdd(a, b);
    case 1:
        // Parameters are fixed-point with four decimals when multiplied.
        return WrappingMultiply(a, b) / 10000;
    default:
        return 0;
    }
}

int32_t EvaluateBeat(uint32_t t, const BeatCurve& curve)
{
    bool flag = false;  // 'BEAT' producers give it no meaning
    const void* resource = AcquireResource(MORVEX_KIND_BEAT, curve.nameIndex, nullptr, false,
                                           "MorvexEdit", "Beat", flag);
    if (!resource)
        return curve.min;
    const auto& beat = *static_cast<const BeatResource*>(resource);
    return TruncateToInt32(BeatValue(beat, t) * curve.max + curve.min);
}

// The track's value at the row of time t, which may be fractional: the
// editor's rows are the demo's beats, its time runs between them.
int32_t EvaluateTrack(uint32_t t, const TrackCurve& curve)
{
    if (!curve.tracks)
        return 0;
    return RoundToInt32(curve.tracks->Value(curve.track, uint64_t{t} * curve.rowsPerMinute,
                                            60000) *
                        curve.scale);
}

// The body of EvaluateParam, inlined into the loop over an event's
// parameters: a call per parameter costs a frame of a thousand events more
// than their parameters' arithmetic.
__attribute__((always_inline)) inline int32_t EvaluateKind(uint32_t t, uint32_t eventStart,
                                                           ParamKind kind,
                                                           const ParamCurve& curve, bool& constant)
{
    constant = false;
    switch (kind) {
    case ParamKind::Constant:
        if (const auto* constantCurve = std::get_if<ConstantCurve>(&curve.form)) {
            constant = true;
            return constantCurve->value;
        }
        break;
    case ParamKind::Sine:
        if (const auto* sine = std::get_if<SineCurve>(&curve.form))
            return EvaluateSine(t, eventStart, *sine);
        break;
    case ParamKind::Segments:
        if (const auto* segments = std::get_if<SegmentCurve>(&curve.form)) {
            constant = segments->count == 0;
            return EvaluateSegments(t, eventStart, *segments);
        }
        break;
    case ParamKind::Combi:
        if (const auto* combi = std::get_if<CombiCurve>(&curve.form))
            return EvaluateCombi(t, eventStart, *combi, constant);
        break;
    case ParamKind::Beat:
        if (const auto* beat = std::get_if<BeatCurve>(&curve.form))
            return EvaluateBeat(t, *beat);
        break;
    case ParamKind::Track:
        // Its keys can change between any two frames.
        if (const auto* track = std::get_if<TrackCurve>(&curve.form))
            return EvaluateTrack(t, *track);
        break;
    }
    // An unknown kind, or a record that does not match its kind.
    constant = true;
    return 0;
}

}  // namespace

int32_t EvaluateParam(uint32_t t, uint32_t eventStart, ParamKind kind, const ParamCurve& curve,
                      bool& constant)
{
    return EvaluateKind(t, eventStart, kind, curve, constant);
}

bool EvaluateParams(uint32_t t, const Event& event, int32_t* values)
{
    bool allConstant = true;
    for (uint32_t i = 0; i < event.ParamCount(); ++i) {
        bool constant = true;
        values[i] = EvaluateKind(t, event.start, event.paramKinds[i], event.params[i], constant);
        allConstant = allConstant && constant;
    }
    return allConstant;
}
