/*
 * Compares the number of parameters each library function declares with the word count in that
 * library's catalogue. The libraries are walked by index because the same index finds a
 * declaration's line in subject.places. A library without a catalogue is passed over, as there is
 * nothing to compare it with.
 */
#include "lint_checks.h"

namespace {

void CheckLibraryDeclarations(const LintSubject& subject, std::size_t index,
                              const EffectCatalogue& catalogue, LintReport& report)
{
    const EffectLibrary& library = subject.demo.libraries[index];
    for (std::size_t f = 0; f < library.functions.size(); ++f) {
        const EffectFunctionDecl& decl = library.functions[f];
        const EffectWords* effect = catalogue.Find(decl.name);
        // A function that the catalogue does not list is no problem here; only two known counts
        // that differ are reported.
        if (!effect || effect->wordCount == decl.paramNames.size())
            continue;
        const std::size_t declared = decl.paramNames.size();
        report.Problem(subject.places.FunctionLine(index, f),
                       decl.name + " of " + library.fileName + " is declared with " +
                           std::to_string(declared) +
                           (declared == 1 ? " Param element" : " Param elements") +
                           ", but its catalogue gives it " + std::to_string(effect->wordCount) +
                           (effect->wordCount == 1 ? " word" : " words"));
    }
}

}  // namespace

void CheckDeclaredWordCounts(const LintSubject& subject, LintReport& report)
{
    for (std::size_t i = 0; i < subject.demo.libraries.size(); ++i) {
        const auto catalogue = subject.catalogues.find(subject.demo.libraries[i].fileName);
        if (catalogue != subject.catalogues.end())
            CheckLibraryDeclarations(subject, i, catalogue->second, report);
    }
}
