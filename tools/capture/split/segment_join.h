#pragma once

#include <string>
#include <vector>

// The MP4 of a split capture: one segment per range, each a video of its
// own that begins with a key frame and was made with the same settings, put
// one after the other without encoding them again (ffmpeg's concat
// demuxer), and the music muxed in once over the whole.
struct JoinSettings {
    std::vector<std::string> segments;  // in order
    std::string listFile;               // where the concat list is written
    std::string music;                  // empty: no sound
    uint32_t musicOffset = 0;           // ms into the music of the first frame
    std::string path;                   // the joined video
};

// Writes the list and the joined video at settings.path (not under a
// temporary name: the caller chooses one). Throws std::runtime_error with
// ffmpeg's words when it fails.
void JoinSegments(const JoinSettings& settings);
