#pragma once

#include <cstdint>

struct _Mix_Music;

// Loads and starts the demo's music when audio is on. Ogg Vorbis music is
// positioned at startOffset; for any other kind of music (or none)
// startOffset becomes 0, so that the timeline starts with the music. With
// audio off nothing is loaded and startOffset stays. Returns the music
// handle, null when none was loaded.
_Mix_Music* StartMusic(bool audioOn, const char* file, uint32_t& startOffset, int32_t volume);

// Halts and frees the music; null is accepted.
void StopMusic(_Mix_Music* music);
