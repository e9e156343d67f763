/*
 * Checks that text indices given to effects exist in the description's text table. For each event
 * it finds the effect's catalogue entry, has ReadNameWords work out the values its name words can
 * take, and looks those up in the texts. Events without an entry are passed over, since nothing
 * then tells which words are names.
 */
#include "lint_checks.h"
#include "name_word_values.h"

#include <algorithm>

namespace {

// Refers to an event inside the Demo, so it must not outlive it; track and index count from 0.
struct EventAt {
    const Event& event;
    std::size_t track;
    std::size_t index;
};

void CheckNameWord(const LintSubject& subject, const EventAt& at, const NameWordValues& read,
                   LintReport& report)
{
    const NameWord& name = read.name;
    // The first value without a text settles it, so a name word gives at most one problem however
    // many of its values are wrong. With no values to look up, nothing is reported.
    const auto missing = std::find_if(read.lookedUp.begin(), read.lookedUp.end(),
                                      [&](int32_t value) { return !subject.texts.GetText(value); });
    if (missing == read.lookedUp.end())
        return;
    // Words count from 1 and parameters from 0, so word 3 is parameter 2.
    const xercesc::DOMElement* element =
        subject.places.ParamElement(at.track, at.index, name.word - 1);
    // Without an element for the parameter, the problem goes to the line of its event.
    const uint64_t line =
        element ? subject.places.LineOf(element) : subject.places.EventLine(at.track, at.index);
    report.Problem(line, "word " + std::to_string(name.word) + " (" + name.meaning + ") of " +
                             at.event.functionName + " in " + EventName(at.track, at.index) +
                             (read.varies ? " reaches " : " is ") +
                             std::to_string(*missing) + ", which is no text index: " +
                             DescribeTextTable(subject.texts));
}

void CheckEventNames(const LintSubject& subject, const EventAt& at, LintReport& report)
{
    const EffectWords* effect =
        FindEffect(subject.catalogues, at.event.libraryFileName, at.event.functionName);
    if (!effect)
        return;
    for (const NameWordValues& read : ReadNameWords(at.event, *effect))
        CheckNameWord(subject, at, read, report);
}

}  // namespace

std::string DescribeTextTable(const TextTable& texts)
{
    const int32_t count = texts.Count();
    if (count == 0)
        return "the description has no texts";
    if (count == 1)
        return "the description has 1 text, index 0";
    // The last index is one below the count: 3 texts are "0 to 2".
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
