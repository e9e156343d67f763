// A software-surface effect library: FillOutput(colour) fills output surface
// 0 with the colour 0xAARRGGBB (the alpha byte is ignored).
#include "effect_export.h"
#include "recording.h"

#include <SDL.h>

namespace {

// Borrowed from the host in Morvex_Init and only forgotten in Morvex_Quit, so this library must
// not free it.
SDL_Surface* output = nullptr;

}  // namespace

EFFECT_EXPORT bool Morvex_Init(SDL_Surface** outputs, SDL_Surface**, HostServices*)
{
    Record("fill Morvex_Init");
    output = outputs[0];
    return output != nullptr;
}

EFFECT_EXPORT bool Morvex_BeginNewFrame(int32_t)
{
    return true;
}

EFFECT_EXPORT bool Morvex_Quit()
{
    Record("fill Morvex_Quit");
    output = nullptr;
    return true;
}

EFFECT_EXPORT bool FillOutput(EventState* state, void**, int32_t colour)
{
    // Unsigned before shifting, as an alpha of 0x80 or more arrives as a negative int32_t.
    // 0xFFFF8040 gives red 0xFF, green 0x80 and blue 0x40.
    const uint32_t argb = static_cast<uint32_t>(colour);
    Record("fill FillOutput phase=%d colour=%08x", state->phase, argb);
    if (!output)
        return false;
    const Uint32 pixel = SDL_MapRGB(output->format, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF,
                                    argb & 0xFF);
    return SDL_FillRect(output, nullptr, pixel) == 0;
}
