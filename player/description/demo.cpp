#include "demo.h"

#include <SDL.h>

#include <utility>

EffectLibrary::EffectLibrary(EffectLibrary&& other) noexcept
    : fileName(std::move(other.fileName)),
      functions(std::move(other.functions)),
      init(other.init),
      beginNewFrame(other.beginNewFrame),
      quit(other.quit),
      module(std::exchange(other.module, nullptr))
{
}

EffectLibrary& EffectLibrary::operator=(EffectLibrary&& other) noexcept
{
    if (this != &other) {
        if (module)
            SDL_UnloadObject(module);
        fileName = std::move(other.fileName);
        functions = std::move(other.functions);
        init = other.init;
        beginNewFrame = other.beginNewFrame;
        quit = other.quit;
        module = std::exchange(other.module, nullptr);
    }
    return *this;
}

EffectLibrary::~EffectLibrary()
{
    if (module)
        SDL_UnloadObject(module);
}

// A file named by several Library elements is searched in each of them.
const EffectFunctionDecl* FindDeclaration(const Demo& demo, const Event& event)
{
    for (const EffectLibrary& library : demo.libraries) {
        if (library.fileName != event.libraryFileName)
            continue;
        for (const EffectFunctionDecl& decl : library.functions) {
            if (decl.name == event.functionName)
                return &decl;
        }
    }
    return nullptr;
}
