#pragma once

#include "beat_fit.h"

#include <cstdint>
#include <string>

// What was found in a music file, kept beside it in "FILE.beats" so that the
// next start need not listen again. It belongs to the file as it was: the
// file's size and modification time are kept with it.
struct FileStamp {
    uint64_t size = 0;
    int64_t seconds = 0;
    int64_t nanoseconds = 0;
};

struct FoundBeats {
    bool steady = false;  // false: no steady beat was heard
    BeatGrid grid;
    double durationMs = 0;
};

// The stamp of the file at path; false (with the reason) when it has none.
bool StampOf(const std::string& path, FileStamp& stamp, std::string& reason);

std::string CachePathFor(const std::string& musicPath);

// What the cache beside the music holds, when it was made for the file as
// it is stamped now and could have been found in it (finite, within the
// music's length and 32 bits). Only a regular file is read: nothing in its
// place can make the caller wait.
bool ReadBeatCache(const std::string& musicPath, const FileStamp& stamp, FoundBeats& found);

// Keeps found beside the music; false (with the reason) when it cannot.
bool WriteBeatCache(const std::string& musicPath, const FileStamp& stamp,
                    const FoundBeats& found, std::string& reason);
