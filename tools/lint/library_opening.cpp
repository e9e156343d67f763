#include "library_opening.h"

#include "lint_checks.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

void ModuleCloser::operator()(void* module) const
{
    dlclose(module);
}

namespace {

std::string LastLoaderError()
{
    const char* error = dlerror();
    return error ? error : "unknown reason";
}

}  // namespace

Module OpenLibrary(const std::string& directory, const std::string& fileName,
                   std::string& reason)
{
    // Binding every symbol at once (RTLD_NOW, as SDL_LoadObject does) shows a
    // missing dependency here as it would show in the player. Opening runs
    // the library's static constructors.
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

std::string LoadedPath(void* module)
{
    struct link_map* map = nullptr;
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
        return {};
    return map->l_name;
}
