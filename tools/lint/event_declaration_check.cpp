/*
 * Checks each event of each track against the library declarations: that its library and function
 * are declared, and that its parameter count fits. CheckEventDeclarations walks the tracks by
 * index, since the indices give both the event's line and its name in the reports. The two checks
 * run independently, and CheckParamCount leaves an undeclared function to CheckDeclared, so that
 * it is reported once.
 */
#include "call_effect.h"
#include "closest_names.h"
#include "library_host.h"
#include "lint_checks.h"

#include <algorithm>

namespace {

bool DeclaresLibrary(const Demo& demo, const std::string& fileName)
{
    return std::any_of(demo.libraries.begin(), demo.libraries.end(),
                       [&](const EffectLibrary& library) { return library.fileName == fileName; });
}

// What an unknown function may have been meant to be: the library's
// declared functions and the effects its catalogue lists.
std::vector<std::string> KnownFunctions(const LintSubject& subject, const std::string& library)
{
    std::vector<std::string> names;
    // The loop goes on after a match because several Library elements may carry the same FileName.
    for (const EffectLibrary& declared : subject.demo.libraries) {
        if (declared.fileName != library)
            continue;
        for (const EffectFunctionDecl& decl : declared.functions)
            names.push_back(decl.name);
    }
    // Names already taken from the declarations may come again; DidYouMean drops repeated
    // candidates.
    for (const std::string& effect : CatalogueEffectNames(subject.catalogues, library))
        names.push_back(effect);
    return names;
}

// The player stops at an event it cannot match to a declared function.
void CheckDeclared(const LintSubject& subject, const Event& event, const std::string& name,
                   uint64_t line, LintReport& report)
{
    const Demo& demo = subject.demo;
    // The library is tested first, so an event of an undeclared library gets that report and not a
    // second one about its function.
    if (!DeclaresLibrary(demo, event.libraryFileName))
        report.Problem(line, name + " calls " + event.functionName + " of " +
                                 event.libraryFileName + ", but no Library element has the " +
                                 "FileName " + event.libraryFileName);
    else if (!FindDeclaration(demo, event))
        report.Problem(line, name + " calls " + event.functionName + ", which no Library " +
                                 "element of " + event.libraryFileName + " declares" +
                                 DidYouMean(event.functionName,
                                            KnownFunctions(subject, event.libraryFileName)));
}

// An event with more words than an effect can take is never called, and one
// with another number than its function takes calls it with a broken stack.
void CheckParamCount(const Demo& demo, const Event& event, const std::string& name,
                     uint64_t line, LintReport& report)
{
    const std::string count =
        std::to_string(event.paramCount) + (event.paramCount == 1 ? " parameter" : " parameters");
    // This does not end the check: an event over the limit whose declaration has another count
    // gets both reports.
    if (event.paramCount > kMaxEffectParams)
        report.Problem(line, name + " has " + count + "; an effect is called with " +
                                 "at most " + std::to_string(kMaxEffectParams) +
                                 ", so it never is");
    const EffectFunctionDecl* decl = FindDeclaration(demo, event);
    // A match with the declaration is all that is tested here; whether the declaration agrees with
    // the catalogue is for CheckDeclaredWordCounts.
    if (decl && decl->paramNames.size() != event.paramCount)
        report.Problem(line, name + " has " + count + ", but " + decl->name +
                                 " of " + event.libraryFileName + " declares " +
                                 std::to_string(decl->paramNames.size()));
}

}  // namespace

// Both numbers count from 0, as the indices do: the first event of the second track is "event 0 of
// track 1".
std::string EventName(std::size_t track, std::size_t event)
{
    return "event " + std::to_string(event) + " of track " + std::to_string(track);
}

void CheckEventDeclarations(const LintSubject& subject, LintReport& report)
{
    const Demo& demo = subject.demo;
    for (std::size_t k = 0; k < demo.tracks.size(); ++k) {
        for (std::size_t j = 0; j < demo.tracks[k].events.size(); ++j) {
            const Event& event = demo.tracks[k].events[j];
            const uint64_t line = subject.places.EventLine(k, j);
            CheckDeclared(subject, event, EventName(k, j), line, report);
            CheckParamCount(demo, event, EventName(k, j), line, report);
        }
    }
}
