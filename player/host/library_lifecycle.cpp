/*
 * Runs the init, reset and quit entry points of the demo's libraries in list order. The entry
 * points must be bound first, and the surfaces created, because init and reset receive the two
 * surface arrays. Init and reset stop at the first failure, while quit carries on past exceptions.
 * The count that InitLibraries reports is meant to be passed to QuitLibraries.
 */
#include "library_host.h"

#include "log.h"

#include <cstdint>

namespace {

// Libraries return a C bool; only its low byte is meaningful.
using InitReturningByte = uint8_t (*)(SDL_Surface**, SDL_Surface**, HostServices*);

bool CallInit(const EffectLibrary& library, Demo& demo, HostServices* services)
{
    const auto init = reinterpret_cast<InitReturningByte>(
        reinterpret_cast<void (*)()>(library.init));
    // The output array goes first, then the input array. These are the vectors' own buffers, so
    // resizing either vector later would invalidate a pointer that a library has kept.
    return init(demo.outputSurfaces.data(), demo.inputSurfaces.data(), services) != 0;
}

bool CallReset(const EffectLibrary& library, Demo& demo, HostServices* services)
{
    const auto reset = reinterpret_cast<InitReturningByte>(
        reinterpret_cast<void (*)()>(library.reset));
    return reset(demo.outputSurfaces.data(), demo.inputSurfaces.data(), services) != 0;
}

}  // namespace

int InitLibraries(Demo& demo, HostServices* services, bool logSwitch, std::size_t* initialised)
{
    std::size_t count = 0;
    // Kept up to date before each call: an init may throw.
    std::size_t& done = initialised ? *initialised : count;
    done = 0;
    for (const EffectLibrary& library : demo.libraries) {
        if (logSwitch)
            LogFormatted("Initializing lib %s ... \n", library.fileName.c_str());
        // With three libraries of which the second returns false, the count stays at 1 and the
        // third is never called; quitting with that count then reaches the first library alone.
        if (!CallInit(library, demo, services)) {
            if (logSwitch)
                LogFormatted(" *** Library %s failed init! \n", library.fileName.c_str());
            return -1;
        }
        ++done;
    }
    return 0;
}

bool EveryLibraryResets(const Demo& demo)
{
    for (const EffectLibrary& library : demo.libraries) {
        if (!library.reset)
            return false;
    }
    return true;
}

int ResetLibraries(Demo& demo, HostServices* services)
{
    for (const EffectLibrary& library : demo.libraries) {
        // The null test must come first, as CallReset calls the pointer unchecked. Libraries
        // already reset stay so when a later one fails; EveryLibraryResets can rule out a missing
        // function beforehand.
        if (!library.reset || !CallReset(library, demo, services))
            return -1;
    }
    return 0;
}

void QuitLibraries(Demo& demo, const QuitFailureReport& report, std::size_t count)
{
    // Both bounds are needed: the default count is SIZE_MAX, far beyond the list.
    for (std::size_t i = 0; i < demo.libraries.size() && i < count; ++i) {
        try {
            demo.libraries[i].quit();
        } catch (...) {
            // Called while the exception is still being handled, so the report can rethrow it to
            // inspect it. An exception that escapes the report itself would end the loop.
            report();
        }
    }
}
