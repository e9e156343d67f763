/*
 * Starts, seeks, pauses and stops one piece of music through SDL_mixer, turning millisecond times
 * into the seconds Mix_SetMusicPosition takes: 1500 becomes 1.5.
 */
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

bool SeekMusic(Mix_Music* music, uint32_t t, bool paused)
{
    if (!music)
        return true;
    const bool seekable = Mix_GetMusicType(music) == MUS_OGG;
    if (!seekable && t != 0) {
        Mix_HaltMusic();
        return false;
    }
    // Music that cannot seek gets here only with t at 0, so playing it from the beginning is the
    // seek.
    if (!seekable || !Mix_PlayingMusic())
        Mix_PlayMusic(music, 0);
    if (seekable)
        Mix_SetMusicPosition(t * 0.001);
    // Comes last, because Mix_PlayMusic starts unpaused and would otherwise end the pause.
    PauseMusic(paused);
    return true;
}

void PauseMusic(bool paused)
{
    if (paused)
        Mix_PauseMusic();
    else
        Mix_ResumeMusic();
}

void StopMusic(Mix_Music* music)
{
    Mix_HaltMusic();
    Mix_FreeMusic(music);  // accepts null
}
