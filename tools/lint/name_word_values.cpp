/*
 * Works out, without playing an event, which values its name words take and which of them are
 * looked up as texts. KnownValues gives the values of one word, and ReadNameWords applies the
 * catalogue's use of each word to them. An empty list of values means unknown, not zero, and
 * unknown values are never reported or taken as a reason to skip a word.
 */
#include "name_word_values.h"

#include "param_evaluation.h"

#include <algorithm>
#include <variant>

namespace {

// Whether a curve has one value for the whole event.
bool IsConstant(ParamKind kind, const ParamCurve& curve)
{
    if (kind == ParamKind::Constant)
        return true;
    // With no segments the curve holds a single value. Both the kind and the stored form must
    // agree before it counts as constant.
    if (const auto* segments = std::get_if<SegmentCurve>(&curve.form))
        return kind == ParamKind::Segments && segments->count == 0;
    // The operands are tested for null before the recursion reads them; a combination is constant
    // when both sides are.
    if (const auto* combi = std::get_if<CombiCurve>(&curve.form))
        return kind == ParamKind::Combi && combi->operandA && combi->operandB &&
               IsConstant(combi->kindA, *combi->operandA) &&
               IsConstant(combi->kindB, *combi->operandB);
    return false;
}

// The test for empty matters because all_of is true for an empty list, which would turn unknown
// into zero.
bool AllZero(const std::vector<int32_t>& values)
{
    return !values.empty() &&
           std::all_of(values.begin(), values.end(), [](int32_t value) { return value == 0; });
}

bool AllNotPositive(const std::vector<int32_t>& values)
{
    return !values.empty() &&
           std::all_of(values.begin(), values.end(), [](int32_t value) { return value <= 0; });
}

// The values that the word's use looks up as text indices.
std::vector<int32_t> LookedUp(const std::vector<int32_t>& values, NameUse use)
{
    std::vector<int32_t> lookedUp;
    for (int32_t value : values) {
        if (use == NameUse::ZeroMeansWorld && value == 0)
            continue;
        if (use == NameUse::ListUntilNotPositive && value <= 0)
            continue;
        lookedUp.push_back(value);
    }
    return lookedUp;
}

}  // namespace

// word counts from 1 and must not exceed the event's paramCount; the caller checks this, not this
// function.
std::vector<int32_t> KnownValues(const Event& event, uint32_t word)
{
    const ParamKind kind = event.paramKinds[word - 1];
    const ParamCurve& curve = event.params[word - 1];
    if (IsConstant(kind, curve)) {
        bool constant = true;
        // A constant curve has the same value at any moment, so the event's start will do.
        return {EvaluateParam(event.start, event.start, kind, curve, constant)};
    }
    const auto* segments = std::get_if<SegmentCurve>(&curve.form);
    if (kind != ParamKind::Segments || !segments)
        return {};
    // Segments have one more value than their count: 2 segments join 3 values.
    return std::vector<int32_t>(segments->values, segments->values + segments->count + 1);
}

std::vector<NameWordValues> ReadNameWords(const Event& event, const EffectWords& effect)
{
    std::vector<NameWordValues> read;
    const uint32_t count = event.paramCount;
    for (const NameWord& name : effect.names) {
        // Leaving the loop here relies on effect.names being in ascending order of word.
        if (name.word > count)
            break;
        const std::vector<int32_t> values = KnownValues(event, name.word);
        // The name is skipped only when its flag is known to be 0 throughout. A flag with unknown
        // values, or a flagWord outside the parameters, leaves it checked.
        if (name.use == NameUse::WhenFlagSet && name.flagWord >= 1 && name.flagWord <= count &&
            AllZero(KnownValues(event, name.flagWord)))
            continue;
        // List words with values 4, 0 and 7 give one entry, for 4: the 0 ends the reading, and no
        // later name is looked at.
        if (name.use == NameUse::ListUntilNotPositive && AllNotPositive(values))
            break;  // the list ends here
        read.push_back(NameWordValues{name, LookedUp(values, name.use), values.size() > 1});
    }
    return read;
}
