#include "library_opening.h"

#include "library_places.h"
#include "lint_checks.h"

#include <dlfcn.h>
#include <link.h>

void ModuleCloser::operator()(void* module) const
{
    dlclose(module);
}

Module OpenLibrary(const std::string& directory, const std::string& fileName,
                   std::string& reason)
{
    // Binding every symbol at once (RTLD_NOW, as SDL_LoadObject does) shows a
    // missing dependency here as it would show in the player. Opening runs
    // the library's static constructors.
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

std::string LoadedPath(void* module)
{
    struct link_map* map = nullptr;
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
        return {};
    return map->l_name;
}
