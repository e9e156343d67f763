#include "beat_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// How far from a grid line a heard beat may lie and still count, as a
// fraction of the period.
constexpr double kOnTheBeat = 0.25;
// How far from a grid line an attack may lie to count as that beat's, ms.
constexpr double kAttackReach = 35;
// An earlier beat needs an attack at least this fraction of the typical
// attack on the heard beats.
constexpr double kAttackShare = 0.5;

double Median(std::vector<double> values)
{
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + middle, values.end());
    return values[middle];
}

// Tempi outside these bounds are not looked for, ms per beat.
constexpr double kShortestPeriod = 150;
constexpr double kLongestPeriod = 2000;
// Gaps between heard beats are looked at up to this many beats long.
constexpr double kLongestGapInBeats = 8;
// Candidates come from the first gaps, and are weighed against gaps spread
// over the whole music: a long file costs no more than a short one.
constexpr size_t kCandidateGaps = 100;
constexpr size_t kWeighedGaps = 400;

// Whether gap is a whole number of periods (the jitter of a beat and the
// period's own error allowed for), and how many.
bool WholeBeats(double gap, double period, double& beats)
{
    beats = std::round(gap / period);
    return beats >= 1 && std::fabs(gap - beats * period) <= 20 + 0.01 * beats * period;
}

// The period: the longest that makes nearly every gap between heard beats a
// whole number of beats (a tracker misses beats, sometimes many in a row,
// and a half or a third of the period explains the gaps as well). Each gap
// divided by a few whole numbers is a candidate; the winner is then the
// median of the gaps divided by their numbers of beats.
double TypicalPeriod(const std::vector<double>& beats)
{
    std::vector<double> gaps;
    for (size_t i = 1; i < beats.size(); ++i)
        gaps.push_back(beats[i] - beats[i - 1]);
    std::vector<double> weighed;
    const size_t stride = gaps.size() / kWeighedGaps + 1;
    for (size_t i = 0; i < gaps.size(); i += stride)
        weighed.push_back(gaps[i]);
    std::vector<std::pair<double, size_t>> candidates;
    size_t most = 0;
    for (size_t g = 0; g < gaps.size() && g < kCandidateGaps; ++g) {
        const double gap = gaps[g];
        for (double k = 1; k <= kLongestGapInBeats; ++k) {
            const double period = gap / k;
            if (period < kShortestPeriod || period > kLongestPeriod)
                continue;
            size_t explained = 0;
            double count = 0;
            for (double other : weighed)
                explained += WholeBeats(other, period, count) ? 1 : 0;
            candidates.emplace_back(period, explained);
            most = std::max(most, explained);
        }
    }
    double best = 0;
    for (const auto& [period, explained] : candidates) {
        if (explained * 10 >= most * 9)
            best = std::max(best, period);
    }
    if (!(best > 0))
        return 0;
    std::vector<double> periods;
    for (double gap : gaps) {
        double count = 0;
        if (WholeBeats(gap, best, count))
            periods.push_back(gap / count);
    }
    return Median(periods);
}

struct Line {
    double intercept = 0;
    double slope = 0;
};

// Least squares of times against beat numbers, over the beats that are used.
bool FitLine(const std::vector<double>& numbers, const std::vector<double>& times,
             const std::vector<bool>& used, Line& line)
{
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < times.size(); ++i) {
        if (!used[i])
            continue;
        n += 1;
        sx += numbers[i];
        sy += times[i];
        sxx += numbers[i] * numbers[i];
        sxy += numbers[i] * times[i];
    }
    const double spread = n * sxx - sx * sx;
    if (n < kFewestHeardBeats || !(spread > 0))
        return false;
    line.slope = (n * sxy - sx * sy) / spread;
    line.intercept = (sy - line.slope * sx) / n;
    return line.slope > 0;
}

// The strongest attack within reach of time.
double AttackNear(const HeardBeats& heard, double time)
{
    if (!(heard.hopMs > 0))
        return 0;
    const double first = std::max(0.0, std::floor((time - kAttackReach) / heard.hopMs));
    const double last = std::floor((time + kAttackReach) / heard.hopMs);
    double strongest = 0;
    for (double h = first; h <= last && h < heard.attacks.size(); ++h)
        strongest = std::max(strongest, static_cast<double>(heard.attacks[static_cast<size_t>(h)]));
    return strongest;
}

// Follows the grid back from line's beat 0 while the music has attacks on
// the earlier beats.
double FirstBeat(const HeardBeats& heard, const Line& line)
{
    std::vector<double> onBeats;
    for (double time : heard.beats)
        onBeats.push_back(AttackNear(heard, time));
    const double typical = Median(onBeats);
    double first = line.intercept;
    while (first - line.slope > -kAttackReach && typical > 0 &&
           AttackNear(heard, first - line.slope) >= kAttackShare * typical)
        first -= line.slope;
    return std::max(first, 0.0);
}

}  // namespace

bool FitBeatGrid(const HeardBeats& heard, BeatGrid& grid)
{
    const std::vector<double>& beats = heard.beats;
    if (beats.size() < kFewestHeardBeats)
        return false;
    const double period = TypicalPeriod(beats);
    if (!(period > 0))
        return false;
    // Each beat numbered by the whole beats since the last one kept; a beat
    // less than half a period after it is a stray and is not used.
    std::vector<double> numbers(beats.size(), 0);
    std::vector<bool> used(beats.size(), true);
    size_t kept = 0;
    for (size_t i = 1; i < beats.size(); ++i) {
        const double steps = std::round((beats[i] - beats[kept]) / period);
        used[i] = steps >= 1;
        numbers[i] = numbers[kept] + steps;
        if (used[i])
            kept = i;
    }
    Line line;
    if (!FitLine(numbers, beats, used, line))
        return false;
    // Once more without the beats the first line leaves far off.
    for (size_t i = 0; i < beats.size(); ++i)
        used[i] = used[i] && std::fabs(beats[i] - (line.intercept + line.slope * numbers[i])) <=
                  kOnTheBeat * line.slope;
    if (!FitLine(numbers, beats, used, line))
        return false;
    grid.period = line.slope;
    grid.firstBeat = FirstBeat(heard, line);
    return true;
}
