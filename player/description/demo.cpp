/*
 * Hands a library's SDL module from one EffectLibrary to another, so that one object at a time
 * holds the handle and unloads it.
 */
#include "demo.h"

#include <SDL.h>

#include <utility>

EffectLibrary::EffectLibrary(EffectLibrary&& other) noexcept
    : fileName(std::move(other.fileName)),
      functions(std::move(other.functions)),
      init(other.init),
      beginNewFrame(other.beginNewFrame),
      quit(other.quit),
      reset(other.reset),
      module(std::exchange(other.module, nullptr))
{
}

EffectLibrary& EffectLibrary::operator=(EffectLibrary&& other) noexcept
{
    if (this != &other) {
        // The module held so far is unloaded first: its handle is overwritten below, and no other
        // copy of it is kept here.
        if (module)
            SDL_UnloadObject(module);
        fileName = std::move(other.fileName);
        functions = std::move(other.functions);
        init = other.init;
        beginNewFrame = other.beginNewFrame;
        quit = other.quit;
        reset = other.reset;
        module = std::exchange(other.module, nullptr);
    }
    return *this;
}

EffectLibrary::~EffectLibrary()
{
    if (module)
        SDL_UnloadObject(module);
}
