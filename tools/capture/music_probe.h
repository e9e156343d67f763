#pragma once

#include <string>

// Whether ffmpeg can take its sound from a music file before a video is
// begun: once ffmpeg has started on the frames, music it cannot read would
// fail the whole video.

// Returns "" when the file holds sound that ffprobe reads, else the reason,
// as a log line can end with it.
std::string MusicProblem(const std::string& file);
