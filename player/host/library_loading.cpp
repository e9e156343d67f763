/*
 * Opens effect libraries, binds their functions by name and unloads them again.
 * EffectLibrary::module owns the loaded module, and the bound pointers are usable only while it
 * stays loaded. For a reload, BindLoadedFunctions resolves the new description against the old
 * modules, and AdoptLoadedLibraries then moves those modules across. That order is required,
 * because adopting clears the handles that binding reads.
 */
#include "library_host.h"

#include "basic_exception.h"
#include "library_places.h"
#include "log.h"

#include <SDL.h>

#include <string>
#include <utility>

namespace {

// A bare file name is looked for in the working directory first, where a
// demo keeps its libraries, then in the shared library places. When none
// loads, the log gets the loader's reason, then the places tried; the
// failure message follows them.
void* OpenModule(const std::string& fileName)
{
    // "Flock.so" becomes "./Flock.so": without a slash the dynamic loader would search the
    // system's library path and not the working directory.
    const std::string firstPlace =
        fileName.find('/') == std::string::npos ? "./" + fileName : fileName;
    const LibraryOpening opening = OpenFromLibraryPlaces(
        fileName, firstPlace, [](const std::string& path, std::string& reason) {
            void* module = SDL_LoadObject(path.c_str());
            // The error text is copied at once, because SDL keeps one current message that a later
            // failing call replaces.
            if (!module)
                reason = SDL_GetError();
            return module;
        });
    if (!opening.module) {
        LogMessage((opening.reason + "\n").c_str());
        LogMessage(("Places tried for '" + fileName + "': " + ListPlacesTried(opening) + "\n")
                       .c_str());
    }
    return opening.module;
}

template <typename Function>
Function BindEntryPoint(const EffectLibrary& library, const char* name)
{
    void* address = SDL_LoadFunction(library.module, name);
    if (!address)
        throw BasicException("Couldn't load function '%s' from library '%s'!\n", name,
                             library.fileName.c_str());
    return reinterpret_cast<Function>(address);
}

// Binds the library's declared functions in module, which is its own or,
// for a description loaded again, the module its earlier version loaded.
void BindDeclaredFunctions(EffectLibrary& library, void* module)
{
    for (EffectFunctionDecl& decl : library.functions) {
        decl.function =
            reinterpret_cast<EffectFunction>(SDL_LoadFunction(module, decl.name.c_str()));
        if (!decl.function)
            throw BasicException("Couldn't load function '%s' from library '%s'!\n",
                                 decl.name.c_str(), library.fileName.c_str());
    }
}

void LoadLibrary(EffectLibrary& library)
{
    // The handle is stored before anything is bound, so that when a binding below throws,
    // UnloadLibraries still finds the module and can release it.
    library.module = OpenModule(library.fileName);
    if (!library.module)
        throw BasicException("Couldn't load library '%s'!\n", library.fileName.c_str());
    library.init = BindEntryPoint<MorvexInitFunction>(library, "Morvex_Init");
    library.quit = BindEntryPoint<MorvexQuitFunction>(library, "Morvex_Quit");
    library.beginNewFrame =
        BindEntryPoint<MorvexBeginNewFrameFunction>(library, "Morvex_BeginNewFrame");
    // A missing reset function is no error, unlike the three above: the pointer stays null, and
    // EveryLibraryResets and ResetLibraries test for that.
    library.reset = reinterpret_cast<MorvexResetFunction>(
        SDL_LoadFunction(library.module, "Morvex_Reset"));
    BindDeclaredFunctions(library, library.module);
}

}  // namespace

void LoadLibraries(Demo& demo)
{
    for (EffectLibrary& library : demo.libraries)
        LoadLibrary(library);
}

void BindLoadedFunctions(Demo& fresh, const Demo& loaded)
{
    // Libraries are paired by position, not by name. Only fresh is written to, so if a function is
    // missing, loaded remains usable as it was.
    for (std::size_t i = 0; i < fresh.libraries.size() && i < loaded.libraries.size(); ++i)
        BindDeclaredFunctions(fresh.libraries[i], loaded.libraries[i].module);
}

void AdoptLoadedLibraries(Demo& fresh, Demo& loaded)
{
    for (std::size_t i = 0; i < fresh.libraries.size() && i < loaded.libraries.size(); ++i) {
        EffectLibrary& library = fresh.libraries[i];
        EffectLibrary& old = loaded.libraries[i];
        // The exchange leaves one owner for each module. If both demos kept the handle, unloading
        // each of them would release the same module twice.
        library.module = std::exchange(old.module, nullptr);
        library.init = old.init;
        library.quit = old.quit;
        library.beginNewFrame = old.beginNewFrame;
        library.reset = old.reset;
    }
}

void UnloadLibraries(Demo& demo)
{
    for (EffectLibrary& library : demo.libraries) {
        // The handle is null for a library that never loaded, was already unloaded or was handed
        // to another demo.
        if (!library.module)
            continue;
        // This has to precede the unload: producers are recognised by asking the loader which
        // module holds their code, and it can no longer tell once the module is unmapped.
        ForgetProducersOf(library.module);
        SDL_UnloadObject(library.module);
        library.module = nullptr;
    }
}
