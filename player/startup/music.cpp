#include "music.h"

#include "log.h"

#include <SDL_mixer.h>

Mix_Music* StartMusic(bool audioOn, const char* file, uint32_t& startOffset, int32_t volume)
{
    if (!audioOn)
        return nullptr;
    Mix_Music* music = Mix_LoadMUS(file);
    if (!music)
        LogFormatted("Couldn't load the music %s: %s\n", file, Mix_GetError());
    Mix_PlayMusic(music, 0);
    if (Mix_GetMusicType(nullptr) == MUS_OGG)
        Mix_SetMusicPosition(startOffset * 0.001);
    else
        startOffset = 0;
    Mix_VolumeMusic(volume);
    return music;
}

void StopMusic(Mix_Music* music)
{
    Mix_HaltMusic();
    Mix_FreeMusic(music);  // accepts null
}
