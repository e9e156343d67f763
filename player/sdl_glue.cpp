/*
 * Starts SDL without any subsystem, registers its shutdown for process exit, then runs the entry
 * point; a failed start returns 1 without running it.
 */
#include "sdl_glue.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int RunUnderSdl(int (*entry)(int argc, const char* const* argv), int argc, char** argv)
{
    if (SDL_Init(SDL_INIT_NOPARACHUTE) < 0) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    std::atexit(SDL_Quit);
    return entry(argc, argv);
}
