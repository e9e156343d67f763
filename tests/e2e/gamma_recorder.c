/* Stands in front of SDL's SDL_SetGammaRamp when preloaded (LD_PRELOAD):
 * Xvfb has no gamma ramp to read back, so every ramp the player sets is
 * appended to the file MORVEX_GAMMA_FILE names, as a line
 *   "ramp R1 R64 R128 R255 grey"
 * (entries of the red ramp; "grey" when green and blue equal red, else
 * "coloured"), before SDL's own function is called. */
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <SDL.h>

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef int (*SetGammaRamp)(const Uint16*, const Uint16*, const Uint16*);

static void Record(const Uint16* red, const Uint16* green, const Uint16* blue)
{
    const char* path = getenv("MORVEX_GAMMA_FILE");
    if (!path || !red)
        return;
    FILE* file = fopen(path, "a");
    if (!file)
        return;
    const int grey = green && blue && memcmp(red, green, 512) == 0 && memcmp(red, blue, 512) == 0;
    fprintf(file, "ramp %u %u %u %u %s\n", red[1], red[64], red[128], red[255],
            grey ? "grey" : "coloured");
    fclose(file);
}

int SDL_SetGammaRamp(const Uint16* red, const Uint16* green, const Uint16* blue)
{
    Record(red, green, blue);
    SetGammaRamp real = (SetGammaRamp)dlsym(RTLD_NEXT, "SDL_SetGammaRamp");
    return real ? real(red, green, blue) : -1;
}
