#include "library_places.h"
#include "lint_checks.h"

#include <dlfcn.h>

#include <memory>

namespace {

struct ModuleCloser {
    void operator()(void* module) const { dlclose(module); }
};
using Module = std::unique_ptr<void, ModuleCloser>;

// Opens the library as the player does, from the folder it plays in: a bare
// file name there first, then in the player's library places; a relative
// path inside that folder. Binding every symbol at once (RTLD_NOW, as
// SDL_LoadObject does) shows a missing dependency here as it would show in
// the player. Opening runs the library's static constructors, never its
// Morvex_Init. Null with the reason and the places tried when it cannot be
// opened.
Module OpenLibrary(const std::string& directory, const std::string& fileName,
                   std::string& reason)
{
    const LibraryOpening opening = OpenFromLibraryPlaces(
        fileName, BesideDescription(directory, fileName),
        [](const std::string& path, std::string& error) {
            void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!module) {
                const char* loader = dlerror();
                error = loader ? loader : "unknown reason";
            }
            return module;
        });
    if (!opening.module)
        reason = opening.reason + " (tried " + ListPlacesTried(opening) + ")";
    return Module(opening.module);
}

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
    for (const char* entryPoint : {"Morvex_Init", "Morvex_Quit", "Morvex_BeginNewFrame"}) {
        if (!Exports(module.get(), entryPoint))
            report.Problem(line, "the library " + library.fileName +
                                     " does not export the entry point " + entryPoint);
    }
    for (std::size_t f = 0; f < library.functions.size(); ++f) {
        const std::string& name = library.functions[f].name;
        if (!Exports(module.get(), name))
            report.Problem(subject.places.FunctionLine(index, f),
                           "the library " + library.fileName +
                               " does not export the declared function " + name);
    }
}

}  // namespace

void CheckLibraryExports(const LintSubject& subject, LintReport& report)
{
    for (std::size_t i = 0; i < subject.demo.libraries.size(); ++i)
        CheckLibrary(subject, i, report);
}
