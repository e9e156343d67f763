#pragma once

#include "beat_cache.h"
#include "music_beats.h"

#include <string>

// Hears the beats of the music file at path and fits a steady grid to them:
// what Flock keeps for a "beats:FILE" text and what morvex-beats shows.
// FFmpeg, which decodes for aubio, says nothing on standard error meanwhile
// (its notes on a file's time stamps mean nothing to a demo maker). False,
// with the reason, when the file cannot be read.
bool ListenToMusic(const std::string& path, HeardBeats& heard, FoundBeats& found,
                   std::string& reason);
