// The SDL start-up glue of morvex-capture, as the player's: SDL without its
// parachute, shut down when the process exits, the entry point's result as
// the exit code.
#include "capture_main.h"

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
    return CaptureMain(argc, argv);
}
