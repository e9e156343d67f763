/*
 * Turns the beats heard in a piece of music and the grid fitted to them into a few lines of
 * labelled text. DescribeBeats builds the report from top to bottom and, for a steady beat, asks
 * AgreementWithGrid how far the heard beats stray from the grid. That measure rests on OffGrid,
 * which gives one beat's distance to its nearest grid line. Nothing is printed or kept between
 * calls.
 */
#include "beat_report.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

// How far time lies from the nearest line of the grid, ms.
double OffGrid(double time, const BeatGrid& grid)
{
    const double beats = (time - grid.firstBeat) / grid.period;
    return std::fabs(beats - std::round(beats)) * grid.period;
}

std::string Line(const char* label, const std::string& value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%-12s", label);
    return text + value + "\n";
}

__attribute__((format(printf, 1, 2))) std::string Formatted(const char* format, ...)
{
    // Longer text is cut to 159 characters; the music's path goes straight to Line instead, so its
    // length does not matter.
    char text[160];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

}  // namespace

GridAgreement AgreementWithGrid(const HeardBeats& heard, const BeatGrid& grid)
{
    GridAgreement agreement;
    if (!(grid.period > 0))
        return agreement;
    std::vector<double> offsets;
    for (double time : heard.beats)
        offsets.push_back(OffGrid(time, grid));
    agreement.heard = offsets.size();
    agreement.near = static_cast<size_t>(std::count_if(
        offsets.begin(), offsets.end(), [](double off) { return off <= kNearGridMs; }));
    if (!offsets.empty()) {
        // With an even count this is the upper of the two middle offsets: of four, the third
        // smallest.
        const auto middle = offsets.begin() + static_cast<std::ptrdiff_t>(offsets.size() / 2);
        std::nth_element(offsets.begin(), middle, offsets.end());
        agreement.medianOffMs = *middle;
    }
    return agreement;
}

std::string DescribeBeats(const std::string& path, const HeardBeats& heard,
                          const FoundBeats& found)
{
    std::string text = Line("music", path);
    text += Line("length", Formatted("%.3f s", found.durationMs / 1000));
    if (!found.steady) {
        text += Line("tempo", Formatted("none: no steady beat in the %zu beats heard, so a "
                                        "demo gets no beat from this file",
                                        heard.beats.size()));
        return text;
    }
    text += Line("tempo", Formatted("%.2f BPM, a beat every %.2f ms", 60000 / found.grid.period,
                                    found.grid.period));
    text += Line("first beat", Formatted("%.1f ms", found.grid.firstBeat));
    const GridAgreement agreement = AgreementWithGrid(heard, found.grid);
    text += Line("steadiness",
                 Formatted("%zu of %zu beats heard lie within %.0f ms of the grid, half "
                           "within %.1f ms",
                           agreement.near, agreement.heard, kNearGridMs, agreement.medianOffMs));
    return text;
}
