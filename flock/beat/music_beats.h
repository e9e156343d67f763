#pragma once

#include <string>
#include <vector>

// What a beat tracker hears in a music file.
struct HeardBeats {
    std::vector<double> beats;    // the tracker's beat times, ms, rising
    std::vector<double> onsets;   // where notes and drums start, ms, rising
    std::vector<float> attacks;   // how sharply the loudness rises in each hop
    double hopMs = 0;             // the length of a hop
    double durationMs = 0;        // the file's length
};

// The longest stretch of a file that is listened to; the rest of a longer
// file is assumed to keep its beat.
constexpr double kLongestHeardMs = 20 * 60 * 1000;

// Reads the audio file at path with aubio (every format its source reader
// knows: Ogg Vorbis, WAV, FLAC, MP3...) and tracks its beats. False, with
// the reason, when the file cannot be read.
bool HearBeats(const std::string& path, HeardBeats& heard, std::string& reason);
