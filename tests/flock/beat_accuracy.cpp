#include "beat_accuracy.h"

#include "beat_fit.h"
#include "music_beats.h"

#include <algorithm>
#include <cmath>

bool MeasureBeatAccuracy(const std::string& path, double trueBpm, BeatAccuracy& accuracy,
                         std::string& reason)
{
    HeardBeats heard;
    if (!HearBeats(path, heard, reason))
        return false;
    accuracy = BeatAccuracy{};
    accuracy.durationMs = heard.durationMs;
    BeatGrid grid;
    accuracy.steady = FitBeatGrid(heard, grid);
    if (!accuracy.steady)
        return true;
    accuracy.bpm = 60000.0 / grid.period;
    accuracy.firstBeatMs = grid.firstBeat;
    const double truePeriod = 60000.0 / trueBpm;
    for (double beat = grid.firstBeat; beat < heard.durationMs; beat += grid.period) {
        const double nearest = std::round(beat / truePeriod) * truePeriod;
        accuracy.worstMs = std::max(accuracy.worstMs, std::fabs(beat - nearest));
        ++accuracy.beats;
    }
    return true;
}
