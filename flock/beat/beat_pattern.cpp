#include "beat_pattern.h"

#include <cmath>
#include <cstring>

namespace {

// Where beat k of the pattern lies, rounded to a whole millisecond.
double BeatTime(const BeatPattern& pattern, uint32_t k)
{
    return std::round(pattern.firstBeat + k * pattern.period);
}

// How far a table of beats beats drifts per beat when it repeats.
double DriftPerBeat(const BeatPattern& pattern, uint32_t beats)
{
    const double tableLength = BeatTime(pattern, beats) - BeatTime(pattern, 0);
    return std::fabs(tableLength - beats * pattern.period) / beats;
}

}  // namespace

uint32_t TableBeats(const BeatPattern& pattern)
{
    const uint32_t accents = static_cast<uint32_t>(pattern.accents.size());
    uint32_t best = accents;
    for (uint32_t beats = accents; beats <= kMostTableBeats; beats += accents) {
        if (DriftPerBeat(pattern, beats) <= DriftPerBeat(pattern, best))
            best = beats;
    }
    return best;
}

// Interval 2k is the jump to beat k's accent (no time at all) and interval
// 2k + 1 the fall to the next beat; the last interval, another jump of no
// time, gives the last fall a neighbour so that it ends as flat as the
// others.
void WriteBeatTable(const BeatPattern& pattern, BeatResource& beat)
{
    std::memset(&beat, 0, sizeof beat);
    const uint32_t beats = TableBeats(pattern);
    const size_t accents = pattern.accents.size();
    beat.start = static_cast<uint32_t>(BeatTime(pattern, 0));
    beat.length = pattern.length;
    beat.count = 2 * beats + 1;
    beat.smooth = pattern.smooth;
    for (uint32_t k = 0; k < beats; ++k) {
        beat.intervals[2 * k] = 0;
        beat.values[2 * k] = 0;
        beat.intervals[2 * k + 1] = BeatTime(pattern, k + 1) - BeatTime(pattern, k);
        beat.values[2 * k + 1] = pattern.accents[k % accents];
    }
    beat.intervals[2 * beats] = 0;
    beat.values[2 * beats] = 0;
    beat.values[2 * beats + 1] = pattern.accents[0];
}
