#include "display_config.h"

#include "log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

namespace {

// SDL 1.2 picks its drivers from these variables when a subsystem starts.
void ChooseDriver(const char* variable, const char* name)
{
    if (name)
        setenv(variable, name, 1);
}

SDL_Surface* FailInit(const char* what)
{
    LogFormatted("%s: %s\n", what, SDL_GetError());
    return nullptr;
}

}  // namespace

SDL_Surface* DisplayConfigInit(const DisplayConfig* config)
{
    ChooseDriver("SDL_VIDEODRIVER", config->videoDriver);
    ChooseDriver("SDL_AUDIODRIVER", config->audioDriver);
    if (SDL_InitSubSystem(config->initFlags) < 0)
        return FailInit("Couldn't start SDL");
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Surface* screen = SDL_SetVideoMode(config->width, config->height, config->depth,
                                           config->videoFlags);
    if (!screen)
        return FailInit("Couldn't open the window");
    if ((config->initFlags & kInitAudio) &&
        Mix_OpenAudio(config->audioRate, config->audioFormat, config->audioChannels,
                      config->audioBuffer) < 0)
        return FailInit("Couldn't open the audio device");
    return screen;
}

void DisplayConfigQuit(const DisplayConfig* config)
{
    if (config->initFlags & kInitAudio)
        Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
