/*
 * Walks the parameters of each event and reports curves whose settings leave them without effect:
 * a combination with an unknown op, a sine with period 0, a beat curve whose name is no text
 * index, a track parameter with scale 0. CheckParamCurves starts at each parameter, and CheckCurve
 * and CheckCombination call each other to descend through nested combinations. On the way down the
 * place text grows and the line of the enclosing curve goes along, so a problem deep inside still
 * names its word and a line.
 */
#include "lint_checks.h"

#include <variant>

namespace {

using xercesc::DOMElement;

// One curve of a parameter: a parameter's own, or an operand of a
// combination within it, with its element in the file.
struct CurveAt {
    ParamKind kind;
    const ParamCurve& curve;
    const DOMElement* element;
};

// Declared ahead because CheckCombination calls it for the operands, while it calls
// CheckCombination itself.
void CheckCurve(const LintSubject& subject, const CurveAt& at, const std::string& where,
                uint64_t fallbackLine, LintReport& report);

void CheckCombination(const LintSubject& subject, const CombiCurve& combi, const CurveAt& at,
                      const std::string& where, uint64_t line, LintReport& report)
{
    if (combi.op != 0 && combi.op != 1)
        report.Problem(line, where + ": combination op " + std::to_string(combi.op) +
                                 " is neither 0 (sum) nor 1 (product), so its value is always 0");
    // An operand that is not set is passed over. The line found for the combination goes down as
    // the operand's fallback.
    if (combi.operandA)
        CheckCurve(subject,
                   CurveAt{combi.kindA, *combi.operandA,
                           DescriptionPlaces::OperandElement(at.element, 0)},
                   where + ", first operand", line, report);
    if (combi.operandB)
        CheckCurve(subject,
                   CurveAt{combi.kindB, *combi.operandB,
                           DescriptionPlaces::OperandElement(at.element, 1)},
                   where + ", second operand", line, report);
}

void CheckCurve(const LintSubject& subject, const CurveAt& at, const std::string& where,
                uint64_t fallbackLine, LintReport& report)
{
    const uint64_t elementLine = subject.places.LineOf(at.element);
    const uint64_t line = elementLine > 0 ? elementLine : fallbackLine;
    const ParamCurve& curve = at.curve;
    // The curve's form and its kind are held apart, so a check runs only when both say the same;
    // get_if gives null for any other form.
    if (const auto* combi = std::get_if<CombiCurve>(&curve.form);
        combi && at.kind == ParamKind::Combi)
        CheckCombination(subject, *combi, at, where, line, report);
    if (const auto* sine = std::get_if<SineCurve>(&curve.form);
        sine && at.kind == ParamKind::Sine && sine->period == 0)
        report.Problem(line, where + ": a sine with period 0 is no wave, only its height " +
                                 std::to_string(sine->height));
    if (const auto* beat = std::get_if<BeatCurve>(&curve.form);
        beat && at.kind == ParamKind::Beat && !subject.texts.GetText(beat->nameIndex))
        report.Problem(line, where + ": the beat curve's ID " +
                                 std::to_string(beat->nameIndex) +
                                 " is no text index, so it never finds its beat: " +
                                 DescribeTextTable(subject.texts));
    if (const auto* track = std::get_if<TrackCurve>(&curve.form);
        track && at.kind == ParamKind::Track && track->scale == 0)
        report.Problem(line, where + ": the track parameter's scale is 0, so its value is "
                                     "always 0");
}

}  // namespace

void CheckParamCurves(const LintSubject& subject, LintReport& report)
{
    for (std::size_t k = 0; k < subject.demo.tracks.size(); ++k) {
        const std::vector<Event>& events = subject.demo.tracks[k].events;
        for (std::size_t j = 0; j < events.size(); ++j) {
            const Event& event = events[j];
            const uint64_t eventLine = subject.places.EventLine(k, j);
            for (uint32_t p = 0; p < event.paramCount; ++p) {
                // Words count from 1 but params from 0: p = 16 is reported as word 17.
                const std::string where =
                    "word " + std::to_string(p + 1) + " of " + EventName(k, j);
                CheckCurve(subject,
                           CurveAt{event.paramKinds[p], event.params[p],
                                   subject.places.ParamElement(k, j, p)},
                           where, eventLine, report);
            }
        }
    }
}
