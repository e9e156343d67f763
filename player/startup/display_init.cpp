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

// A machine without a sound card is common enough to say what to do.
SDL_Surface* FailAudio(const char* what)
{
    FailInit(what);
    LogMessage("To play without sound, set enabled = no in the [audio] section of SDL.ini; "
               "or choose another SDL audio driver with SDL_AUDIODRIVER (dummy plays "
               "nothing, disk writes the sound to a file).\n");
    return nullptr;
}

}  // namespace

SDL_Surface* DisplayConfigInit(const DisplayConfig* config)
{
    ChooseDriver("SDL_VIDEODRIVER", config->videoDriver);
    ChooseDriver("SDL_AUDIODRIVER", config->audioDriver);
    const bool audio = (config->initFlags & kInitAudio) != 0;
    // Audio starts on its own, so that its failure can be told apart.
    if (SDL_InitSubSystem(config->initFlags & ~kInitAudio) < 0)
        return FailInit("Couldn't start SDL");
    if (audio && SDL_InitSubSystem(kInitAudio) < 0)
        return FailAudio("Couldn't start SDL");
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Surface* screen = SDL_SetVideoMode(config->width, config->height, config->depth,
                                           config->videoFlags);
    if (!screen)
        return FailInit("Couldn't open the window");
    if (audio && Mix_OpenAudio(config->audioRate, config->audioFormat, config->audioChannels,
                               config->audioBuffer) < 0)
        return FailAudio("Couldn't open the audio device");
    return screen;
}

void DisplayConfigQuit(const DisplayConfig* config)
{
    if (config->initFlags & kInitAudio)
        Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
