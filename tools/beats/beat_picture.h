#pragma once

#include "beat_cache.h"
#include "beat_picture_layout.h"
#include "frame.h"
#include "music_beats.h"

// Without a steady beat the picture has no grid. A music longer than what
// is listened to (music_beats.h) is drawn for as long as it was heard.
Frame DrawBeatPicture(const HeardBeats& heard, const FoundBeats& found);
