#include "beat_fit.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace {

// Tempi outside these bounds are not looked for, ms per beat.
constexpr double kShortestPeriod = 150;
constexpr double kLongestPeriod = 2000;
// How far from a grid line an attack may lie to count as that beat's, ms.
constexpr double kAttackReach = 35;
// An earlier beat needs an attack at least this fraction of the typical
// attack on the grid's beats.
constexpr double kAttackShare = 0.5;
// The tracker's gaps are sorted into bins this wide (a fraction of the gap);
// the fullest few bins are the tempi tried.
constexpr double kGapBin = 0.03;
constexpr size_t kTriedTempi = 3;
// Around each tempo tried, the whole music is searched this far either way.
constexpr double kSearchedShare = 0.04;
// The first search spans this much music from the first onset; each next
// one twice as much, with steps half as long, until the whole music is
// spanned.
constexpr double kFirstSpanMs = 60000;
// An onset this close to a grid line (and within a fraction of the period)
// is that beat's, for the final line.
constexpr double kOnsetReachMs = 30;
constexpr double kOnsetReachShare = 0.125;
// Octaves: lines halfway between the grid's beats with attacks this strong
// against the beats' mean the beat twice as fast; every other beat this
// weak against the others means it is half as fast.
constexpr double kStrongMidpoints = 0.6;
constexpr double kWeakAlternates = 0.5;


// The strongest rise of loudness within reach of time.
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

// An onset and how strongly the loudness rises there: a kick weighs more
// than a hi-hat, so the grid settles on the drums that carry the beat.
struct Onset {
    double time;
    double weight;
};

std::vector<Onset> WeighedOnsets(const HeardBeats& heard)
{
    std::vector<Onset> onsets;
    for (double time : heard.onsets) {
        const double weight = AttackNear(heard, time);
        if (weight > 0)
            onsets.push_back({time, weight});
    }
    return onsets;
}

// The tempi the tracker mostly heard, and their halves and doubles: its
// gaps between beats sorted into bins, the fullest first. The tracker
// wanders (it tracks a stretch at half or a third of the beat, and its own
// period is whole hops), so these are only where the search starts; a grid
// at twice the beat lines up no onsets at all when the drums play on every
// beat (its lines and midpoints cancel), so the octaves around each are
// searched too.
std::vector<double> TriedPeriods(const std::vector<double>& beats)
{
    std::vector<double> gaps;
    for (size_t i = 1; i < beats.size(); ++i) {
        const double gap = beats[i] - beats[i - 1];
        if (gap >= kShortestPeriod && gap <= kLongestPeriod)
            gaps.push_back(gap);
    }
    std::sort(gaps.begin(), gaps.end());
    std::vector<std::pair<size_t, double>> bins;  // gaps in the bin, their median
    for (size_t start = 0; start < gaps.size();) {
        size_t end = start;
        while (end < gaps.size() && gaps[end] <= gaps[start] * (1 + kGapBin))
            ++end;
        bins.emplace_back(end - start, gaps[(start + end) / 2]);
        start = end;
    }
    std::sort(bins.begin(), bins.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<double> periods;
    for (size_t i = 0; i < bins.size() && i < kTriedTempi; ++i) {
        for (double octave : {0.5, 1.0, 2.0}) {
            const double period = bins[i].second * octave;
            const bool tried = std::any_of(periods.begin(), periods.end(), [&](double other) {
                return std::fabs(other - period) <= kSearchedShare * period;
            });
            if (!tried && period >= kShortestPeriod && period <= kLongestPeriod)
                periods.push_back(period);
        }
    }
    return periods;
}

// How well a grid of this period fits the onsets up to the given time: the
// length of the weights' sum, each onset turned by its place in the beat,
// over the sum of the weights (1: every onset on the beat). Its angle is
// where the beats fall.
std::complex<double> Agreement(const std::vector<Onset>& onsets, double period, double untilMs)
{
    std::complex<double> sum = 0;
    double total = 0;
    for (const Onset& onset : onsets) {
        if (onset.time > untilMs)
            break;
        const double turn = 2 * M_PI * std::fmod(onset.time, period) / period;
        sum += onset.weight * std::polar(1.0, turn);
        total += onset.weight;
    }
    return total > 0 ? sum / total : 0.0;
}

// The period near guess that fits the onsets best over the whole music: a
// search over a span that grows, so that the steps can shrink with it (a
// grid that is off by d ms a beat is off by a whole beat after period / d
// beats).
double BestPeriodNear(const std::vector<Onset>& onsets, double guess, double& agreement)
{
    const double startMs = onsets.front().time;
    const double endMs = onsets.back().time - startMs;
    double low = guess * (1 - kSearchedShare);
    double high = guess * (1 + kSearchedShare);
    double best = guess;
    for (double span = kFirstSpanMs;; span *= 2) {
        const double step = 0.1 * guess * guess / std::min(span, endMs);
        agreement = 0;
        for (double period = low; period <= high; period += step) {
            const double fit = std::abs(Agreement(onsets, period, startMs + span));
            if (fit > agreement) {
                agreement = fit;
                best = period;
            }
        }
        if (span >= endMs)
            return best;
        low = std::max(low, best - 4 * step);
        high = std::min(high, best + 4 * step);
    }
}

// Where the first beat of a grid of this period falls, from 0 on.
double Phase(const std::vector<Onset>& onsets, double period)
{
    const double angle = std::arg(Agreement(onsets, period, onsets.back().time));
    return std::fmod(angle / (2 * M_PI) * period + period, period);
}

// The mean attack on the grid's lines from line `from` on, every `every`
// lines, shifted by `shift` periods.
double MeanAttack(const HeardBeats& heard, const BeatGrid& grid, double shift, int from, int every)
{
    double sum = 0;
    int count = 0;
    for (double time = grid.firstBeat + (from + shift) * grid.period; time < heard.durationMs;
         time += every * grid.period) {
        sum += AttackNear(heard, time);
        ++count;
    }
    return count > 0 ? sum / count : 0;
}

// The grid at the octave the drums play: halved while the midpoints
// between its beats attack as strongly as the beats, doubled (on the
// stronger half) while every other beat is weak.
BeatGrid SettleOctave(const HeardBeats& heard, BeatGrid grid)
{
    for (int turn = 0; turn < 4; ++turn) {
        const double onBeats = MeanAttack(heard, grid, 0, 0, 1);
        if (!(onBeats > 0))
            return grid;
        if (grid.period / 2 >= kShortestPeriod &&
            MeanAttack(heard, grid, 0.5, 0, 1) >= kStrongMidpoints * onBeats) {
            grid.period /= 2;
            continue;
        }
        const double even = MeanAttack(heard, grid, 0, 0, 2);
        const double odd = MeanAttack(heard, grid, 0, 1, 2);
        if (grid.period * 2 <= kLongestPeriod &&
            std::min(even, odd) < kWeakAlternates * std::max(even, odd)) {
            if (odd > even)
                grid.firstBeat += grid.period;
            grid.period *= 2;
            continue;
        }
        return grid;
    }
    return grid;
}

struct Line {
    double intercept = 0;
    double slope = 0;
};

// Least squares of the onsets that lie on the grid against their beat
// numbers: the grid's final period and first beat, to a fraction of a
// millisecond over the whole music.
bool FitOnsets(const std::vector<Onset>& onsets, const BeatGrid& grid, Line& line)
{
    const double reach = std::min(kOnsetReachMs, kOnsetReachShare * grid.period);
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const Onset& onset : onsets) {
        const double number = std::round((onset.time - grid.firstBeat) / grid.period);
        if (std::fabs(onset.time - grid.firstBeat - number * grid.period) > reach)
            continue;
        n += 1;
        sx += number;
        sy += onset.time;
        sxx += number * number;
        sxy += number * onset.time;
    }
    const double spread = n * sxx - sx * sx;
    if (n < kFewestHeardBeats || !(spread > 0))
        return false;
    line.slope = (n * sxy - sx * sy) / spread;
    line.intercept = (sy - line.slope * sx) / n;
    return line.slope > 0;
}

// The grid fitted to the onsets twice: the second time only the onsets
// close to the first line count.
bool RefineOnOnsets(const std::vector<Onset>& onsets, BeatGrid& grid)
{
    for (int pass = 0; pass < 2; ++pass) {
        Line line;
        if (!FitOnsets(onsets, grid, line))
            return false;
        grid.period = line.slope;
        grid.firstBeat = line.intercept;
    }
    return true;
}

// The first line of the grid with an attack, followed back while the music
// has an attack on each earlier beat.
double FirstBeat(const HeardBeats& heard, const BeatGrid& grid)
{
    const double typical = MeanAttack(heard, grid, 0, 0, 1);
    double first = std::fmod(grid.firstBeat, grid.period);
    if (first < 0)
        first += grid.period;
    while (first < heard.durationMs && AttackNear(heard, first) < kAttackShare * typical)
        first += grid.period;
    while (first - grid.period > -kAttackReach &&
           AttackNear(heard, first - grid.period) >= kAttackShare * typical)
        first -= grid.period;
    return std::max(first, 0.0);
}

}  // namespace

bool FitBeatGrid(const HeardBeats& heard, BeatGrid& grid)
{
    if (heard.beats.size() < kFewestHeardBeats)
        return false;
    const std::vector<Onset> onsets = WeighedOnsets(heard);
    if (onsets.size() < kFewestHeardBeats)
        return false;
    double bestAgreement = 0;
    BeatGrid best;
    for (double guess : TriedPeriods(heard.beats)) {
        double agreement = 0;
        const double period = BestPeriodNear(onsets, guess, agreement);
        if (agreement > bestAgreement) {
            bestAgreement = agreement;
            best = {Phase(onsets, period), period};
        }
    }
    if (!(best.period > 0))
        return false;
    best = SettleOctave(heard, best);
    if (!RefineOnOnsets(onsets, best))
        return false;
    grid.period = best.period;
    grid.firstBeat = FirstBeat(heard, best);
    return true;
}
