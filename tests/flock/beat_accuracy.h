#pragma once

#include <string>

// How well the beats found in a music file of known tempo, whose beat 0 is
// at 0 ms, match its true beats.
struct BeatAccuracy {
    bool steady = false;     // a grid was found at all
    double bpm = 0;          // the grid's tempo
    double firstBeatMs = 0;  // the grid's first beat
    double worstMs = 0;      // the farthest any beat of the grid lies from a true beat
    int beats = 0;           // the grid's beats, from its first to the end of the music
    double durationMs = 0;
};

// Listens to the file as Flock does (tracker, onsets, grid fit) and
// measures the grid against the true beats; false, with the reason, when
// the file cannot be read.
bool MeasureBeatAccuracy(const std::string& path, double trueBpm, BeatAccuracy& accuracy,
                         std::string& reason);
