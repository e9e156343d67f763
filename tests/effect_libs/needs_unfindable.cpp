// An effect library with every entry point that depends on a library the
// dynamic loader cannot find, so that loading it fails for that reason.
#include "effect_export.h"

extern "C" int UnfindableAnswer();

EFFECT_EXPORT bool Morvex_Init(SDL_Surface**, SDL_Surface**, HostServices*)
{
    return UnfindableAnswer() == 42;
}

EFFECT_EXPORT bool Morvex_BeginNewFrame(int32_t)
{
    return true;
}

EFFECT_EXPORT bool Morvex_Quit()
{
    return true;
}
