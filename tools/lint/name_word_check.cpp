#include "lint_checks.h"
#include "name_words.h"
#include "param_evaluation.h"

#include <algorithm>
#include <variant>

namespace {

// Whether a curve has one value for the whole event.
bool IsConstant(ParamKind kind, const ParamCurve& curve)
{
    if (kind == ParamKind::Constant)
        return true;
    if (const auto* segments = std::get_if<SegmentCurve>(&curve.form))
        return kind == ParamKind::Segments && segments->count == 0;
    if (const auto* combi = std::get_if<CombiCurve>(&curve.form))
        return kind == ParamKind::Combi && combi->operandA && combi->operandB &&
               IsConstant(combi->kindA, *combi->operandA) &&
               IsConstant(combi->kindB, *combi->operandB);
    return false;
}

// The values a word takes as far as they are known without playing the
// demo: a constant's one value, or the corners of a segment curve, between
// which it runs. Empty for a curve that depends on time otherwise (a sine, a
// beat, a combination of those), which the check passes over.
std::vector<int32_t> KnownValues(const Event& event, uint32_t word)
{
    const ParamKind kind = event.paramKinds[word - 1];
    const ParamCurve& curve = event.params[word - 1];
    if (IsConstant(kind, curve)) {
        bool constant = true;
        return {EvaluateParam(event.start, event.start, kind, curve, constant)};
    }
    const auto* segments = std::get_if<SegmentCurve>(&curve.form);
    if (kind != ParamKind::Segments || !segments)
        return {};
    return std::vector<int32_t>(segments->values, segments->values + segments->count + 1);
}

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

// The first value that the word's use looks up and the table does not hold.
const int32_t* FirstMissingName(const std::vector<int32_t>& values, NameUse use,
                                const TextTable& texts)
{
    for (const int32_t& value : values) {
        if (use == NameUse::ZeroMeansWorld && value == 0)
            continue;
        if (use == NameUse::ListUntilNotPositive && value <= 0)
            continue;
        if (!texts.GetText(value))
            return &value;
    }
    return nullptr;
}

struct EventAt {
    const Event& event;
    std::size_t track;
    std::size_t index;
};

void CheckNameWord(const LintSubject& subject, const EventAt& at, const NameWord& name,
                   const std::vector<int32_t>& values, LintReport& report)
{
    const int32_t* missing = FirstMissingName(values, name.use, subject.texts);
    if (!missing)
        return;
    const xercesc::DOMElement* element =
        subject.places.ParamElement(at.track, at.index, name.word - 1);
    const uint64_t line =
        element ? subject.places.LineOf(element) : subject.places.EventLine(at.track, at.index);
    report.Problem(line, "word " + std::to_string(name.word) + " (" + name.meaning + ") of " +
                             at.event.functionName + " in " + EventName(at.track, at.index) +
                             (values.size() == 1 ? " is " : " reaches ") +
                             std::to_string(*missing) + ", which is no text index: " +
                             DescribeTextTable(subject.texts));
}

void CheckEventNames(const LintSubject& subject, const EventAt& at, LintReport& report)
{
    const FunctionNameWords* table =
        FindNameWords(at.event.libraryFileName, at.event.functionName);
    if (!table)
        return;
    const uint32_t count = at.event.paramCount;
    for (const NameWord& name : table->words) {
        if (name.word > count)
            break;
        const std::vector<int32_t> values = KnownValues(at.event, name.word);
        if (name.use == NameUse::WhenFlagSet && name.flagWord <= count &&
            AllZero(KnownValues(at.event, name.flagWord)))
            continue;
        if (name.use == NameUse::ListUntilNotPositive && AllNotPositive(values))
            break;  // the list ends here
        CheckNameWord(subject, at, name, values, report);
    }
}

}  // namespace

std::string DescribeTextTable(const TextTable& texts)
{
    const int32_t count = texts.Count();
    if (count == 0)
        return "the description has no texts";
    if (count == 1)
        return "the description has 1 text, index 0";
    return "the description has " + std::to_string(count) + " texts, 0 to " +
           std::to_string(count - 1);
}

void CheckNameWords(const LintSubject& subject, LintReport& report)
{
    for (std::size_t k = 0; k < subject.demo.tracks.size(); ++k) {
        const std::vector<Event>& events = subject.demo.tracks[k].events;
        for (std::size_t j = 0; j < events.size(); ++j)
            CheckEventNames(subject, EventAt{events[j], k, j}, report);
    }
}
