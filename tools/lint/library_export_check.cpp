#include "lint_checks.h"

#include <dlfcn.h>
#include <unistd.h>

#include <memory>

namespace {

struct ModuleCloser {
    void operator()(void* module) const { dlclose(module); }
};
using Module = std::unique_ptr<void, ModuleCloser>;

std::string LastLoaderError()
{
    const char* error = dlerror();
    return error ? error : "unknown reason";
}

// Opens the library as the player does, from the folder it plays in: a bare
// file name there first, then on the system's search path; a relative path
// inside that folder. Binding every symbol at once (RTLD_NOW, as
// SDL_LoadObject does) shows a missing dependency here as it would show in
// the player. Opening runs the library's static constructors, never its
// Morvex_Init. Null with the reason when it cannot be opened.
Module OpenLibrary(const std::string& directory, const std::string& fileName,
                   std::string& reason)
{
    const int flags = RTLD_NOW | RTLD_LOCAL;
    const std::string beside = BesideDescription(directory, fileName);
    if (Module module{dlopen(beside.c_str(), flags)})
        return module;
    reason = LastLoaderError();
    if (fileName.find('/') != std::string::npos)
        return nullptr;
    // The reason that counts is the one of a file beside the description
    // (not an ELF file, a missing dependency), not "not found" from the
    // search path.
    const bool besideExists = access(beside.c_str(), F_OK) == 0;
    if (Module module{dlopen(fileName.c_str(), flags)})
        return module;
    if (!besideExists)
        reason = LastLoaderError();
    return nullptr;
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
