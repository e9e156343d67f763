#include "timeline.h"

#include <SDL.h>

namespace {

// Written only by PollQuitEvents, read by the main loop before each frame.
bool activationStop = false;

bool IsQuitRequest(const SDL_Event& event)
{
    return event.type == SDL_QUIT ||
           (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE);
}

}  // namespace

bool PollQuitEvents()
{
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (IsQuitRequest(event))
            quit = true;
        // An event naming several states at once (focus changes among them)
        // is not about the application's activation alone.
        else if (event.type == SDL_ACTIVEEVENT && event.active.state == SDL_APPACTIVE)
            activationStop = event.active.gain != 0;
    }
    return quit;
}

bool ActivationStopRequested()
{
    return activationStop;
}
