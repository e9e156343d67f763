#pragma once

#include <cstdint>

struct _Mix_Music;

// Loads and starts the demo's music when audio is on. Ogg Vorbis music is
// positioned at startOffset; for any other kind of music (or none)
// startOffset becomes 0, so that the timeline starts with the music. With
// audio off nothing is loaded and startOffset stays. Returns the music
// handle, null when none was loaded.
_Mix_Music* StartMusic(bool audioOn, const char* file, uint32_t& startOffset, int32_t volume);

// Moves the music to demo time t, for working on a demo: Ogg Vorbis music is
// started again when it has ended (SDL_mixer seeks only music that plays)
// and positioned at t; music of another kind can only start from its
// beginning, so at 0 it starts again and anywhere else it is halted. Paused
// music stays paused. Returns false when the music is silent because it
// cannot follow; null music returns true.
bool SeekMusic(_Mix_Music* music, uint32_t t, bool paused);

// Pauses or resumes the music; no music is accepted.
void PauseMusic(bool paused);

// Halts and frees the music; null is accepted.
void StopMusic(_Mix_Music* music);
