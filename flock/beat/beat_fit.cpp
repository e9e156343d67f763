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

// The spacing of most beats; a gap of several beats counts as several.
double TypicalPeriod(const std::vector<double>& beats)
{
    std::vector<double> gaps;
    for (size_t i = 1; i < beats.size(); ++i)
        gaps.push_back(beats[i] - beats[i - 1]);
    const double rough = Median(gaps);
    if (!(rough > 0))
        return 0;
    for (double& gap : gaps)
        gap /= std::max(1.0, std::round(gap / rough));
    return Median(gaps);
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
    std::vector<double> numbers{0};
    for (size_t i = 1; i < beats.size(); ++i)
        numbers.push_back(numbers.back() +
                          std::max(1.0, std::round((beats[i] - beats[i - 1]) / period)));
    std::vector<bool> used(beats.size(), true);
    Line line;
    if (!FitLine(numbers, beats, used, line))
        return false;
    // Once more without the beats the first line leaves far off.
    for (size_t i = 0; i < beats.size(); ++i)
        used[i] = std::fabs(beats[i] - (line.intercept + line.slope * numbers[i])) <=
                  kOnTheBeat * line.slope;
    if (!FitLine(numbers, beats, used, line))
        return false;
    grid.period = line.slope;
    grid.firstBeat = FirstBeat(heard, line);
    return true;
}
