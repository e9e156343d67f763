/*
 * Runs the beat analysis on one file and compares each beat of the grid it finds with the nearest
 * multiple of the true period.
 */
#include "beat_accuracy.h"

#include "listen_to_music.h"

#include <algorithm>
#include <cmath>

bool MeasureBeatAccuracy(const std::string& path, double trueBpm, BeatAccuracy& accuracy,
                         std::string& reason)
{
    // The same listening as Flock's for a "beats:FILE" text, FFmpeg's notes
    // kept off standard error included.
    HeardBeats heard;
    FoundBeats found;
    if (!ListenToMusic(path, heard, found, reason))
        return false;
    accuracy = BeatAccuracy{};
    accuracy.durationMs = heard.durationMs;
    accuracy.steady = found.steady;
    // Music without a steady beat is still a successful reading, with the tempo and beat fields
    // left at 0.
    if (!accuracy.steady)
        return true;
    const BeatGrid& grid = found.grid;
    accuracy.bpm = 60000.0 / grid.period;
    accuracy.firstBeatMs = grid.firstBeat;
    const double truePeriod = 60000.0 / trueBpm;
    for (double beat = grid.firstBeat; beat < heard.durationMs; beat += grid.period) {
        // At 120 BPM a beat at 1010 ms is 2.02 periods, so it is held against 1000.
        const double nearest = std::round(beat / truePeriod) * truePeriod;
        accuracy.worstMs = std::max(accuracy.worstMs, std::fabs(beat - nearest));
        ++accuracy.beats;
    }
    return true;
}
