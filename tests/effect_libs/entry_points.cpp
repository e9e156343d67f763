// A library with only the entry points, each of which can be left out, and
// with an init result chosen at build time, or an init or quit that throws:
// the cases a host must refuse or stop at. Calls are recorded under
// LIBRARY_TAG.
#include "effect_export.h"
#include "recording.h"

#include <stdexcept>

#ifndef WITHOUT_INIT
EFFECT_EXPORT bool Morvex_Init(SDL_Surface**, SDL_Surface**, HostServices*)
{
    Record("%s Morvex_Init", LIBRARY_TAG);
#ifdef THROW_FROM_INIT
    throw std::runtime_error("init failed");
#endif
    return INIT_RESULT;
}
#endif

#ifndef WITHOUT_QUIT
EFFECT_EXPORT bool Morvex_Quit()
{
    Record("%s Morvex_Quit", LIBRARY_TAG);
#ifdef THROW_FROM_QUIT
    throw std::runtime_error("quit failed");
#endif
    return true;
}
#endif

#ifndef WITHOUT_BEGIN_FRAME
EFFECT_EXPORT bool Morvex_BeginNewFrame(int32_t reserved)
{
    Record("%s Morvex_BeginNewFrame %d", LIBRARY_TAG, reserved);
    return true;
}
#endif

// Exported so that only the missing entry point can make loading fail.
EFFECT_EXPORT bool Present(EventState*, void**)
{
    return true;
}
