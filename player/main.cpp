// The SDL start-up glue: SDL without its parachute (a crash should leave a
// core, not a silent exit), shut down when the process exits, and the entry
// point's result as the exit code.
#include "entry_point.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (SDL_Init(SDL_INIT_NOPARACHUTE) < 0) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    std::atexit(SDL_Quit);
    return PlayerMain(argc, argv);
}
