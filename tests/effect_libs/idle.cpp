// A library whose entry points and effect do nothing: the cost of a call
// into a real shared object and nothing else.
#include "effect_export.h"

EFFECT_EXPORT bool Morvex_Init(SDL_Surface**, SDL_Surface**, HostServices*)
{
    return true;
}

EFFECT_EXPORT bool Morvex_BeginNewFrame(int32_t)
{
    return true;
}

EFFECT_EXPORT bool Morvex_Quit()
{
    return true;
}

EFFECT_EXPORT bool Idle11(EventState*, void**, int32_t, int32_t, int32_t, int32_t, int32_t,
                          int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    return true;
}
