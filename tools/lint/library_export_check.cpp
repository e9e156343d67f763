/*
 * Opens each library of the description and looks names up in it, first the fixed entry points,
 * then the functions the description declares for it. A library that cannot be loaded gives one
 * problem and ends there, while missing names are reported one by one, so a single run shows them
 * all. The catalogues serve only to suggest a name.
 */
#include "closest_names.h"
#include "library_opening.h"
#include "lint_checks.h"

#include <dlfcn.h>

namespace {

// dlsym on a handle also searches the library's dependencies, so a name that one of them exports
// counts as well.
bool Exports(void* module, const std::string& name)
{
    return dlsym(module, name.c_str()) != nullptr;
}

void CheckLibrary(const LintSubject& subject, std::size_t index, LintReport& report)
{
    const EffectLibrary& library = subject.demo.libraries[index];
    const uint64_t line = subject.places.LibraryLine(index);
    std::string reason;
    const Module module = OpenLibrary(subject.directory, library.fileName, reason);
    if (!module) {
        report.Problem(line, "the library " + library.fileName + " cannot be loaded: " + reason);
        return;
    }
    for (const char* entryPoint : kEntryPoints) {
        if (!Exports(module.get(), entryPoint))
            report.Problem(line, "the library " + library.fileName +
                                     " does not export the entry point " + entryPoint);
    }
    // f counts within this library, so the line of a function needs both indices.
    for (std::size_t f = 0; f < library.functions.size(); ++f) {
        const std::string& name = library.functions[f].name;
        if (!Exports(module.get(), name))
            report.Problem(subject.places.FunctionLine(index, f),
                           "the library " + library.fileName +
                               " does not export the declared function " + name +
                               DidYouMean(name, CatalogueEffectNames(subject.catalogues, library.fileName)));
    }
}

}  // namespace

void CheckLibraryExports(const LintSubject& subject, LintReport& report)
{
    for (std::size_t i = 0; i < subject.demo.libraries.size(); ++i)
        CheckLibrary(subject, i, report);
}
