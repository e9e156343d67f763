/*
 * Builds the overlay's rows from an OverlayStatus alone and keeps nothing between calls.
 * OverlayRows puts the time and the frame's cost first, so these two hold their place whatever
 * follows, then appends the error's lines and, when asked for, the key table. The current time and
 * the loop marks share FormatDemoTime and so read alike.
 */
#include "overlay_text.h"

#include <cstdio>

namespace {

// One decimal is all a reader takes in at sixty frames a second.
std::string FrameCostText(const OverlayStatus& status)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms  %.1f fps", status.frameMilliseconds,
                  status.framesPerSecond);
    std::string row = text;
    if (!status.showKeys)
        row += "   F1: keys";
    return row;
}

// An unset end gets a placeholder as long as a time under ten minutes.
std::string LoopMarkText(const std::optional<uint32_t>& mark)
{
    return mark ? FormatDemoTime(*mark) : std::string("-:--.---");
}

// The loop is shown once it is on or one of its ends is set.
std::string TimeAndMarksText(const OverlayStatus& status)
{
    std::string row = FormatDemoTime(status.demoTime);
    row += status.paused ? "  paused" : "  playing";
    if (status.looping || status.loopStart || status.loopEnd) {
        row += status.looping ? "  loop on [" : "  loop off [";
        row += LoopMarkText(status.loopStart) + " .. " + LoopMarkText(status.loopEnd) + "]";
    }
    return row;
}

// Empty lines give no row, and a trailing carriage return is dropped: "a\r\n\nb" becomes the two
// rows a and b.
void AddErrorRows(const std::string& error, std::vector<OverlayRow>& rows)
{
    std::size_t start = 0;
    while (start < error.size()) {
        std::size_t end = error.find('\n', start);
        if (end == std::string::npos)
            end = error.size();
        std::string line = error.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            rows.push_back({line, "", OverlayTone::kError});
        // After a last line without a newline this is size() + 1, which still ends the loop.
        start = end + 1;
    }
}

}  // namespace

std::string FormatDemoTime(uint32_t ms)
{
    char text[32];
    // 61234 gives 1:01.234; the largest value, 4294967295, gives 71582:47.295 and fits the buffer.
    std::snprintf(text, sizeof text, "%u:%02u.%03u", ms / 60000u, ms / 1000u % 60u, ms % 1000u);
    return text;
}

std::vector<OverlayRow> OverlayRows(const OverlayStatus& status)
{
    std::vector<OverlayRow> rows;
    rows.push_back({TimeAndMarksText(status), "", OverlayTone::kPlain});
    rows.push_back({FrameCostText(status), "", OverlayTone::kPlain});
    AddErrorRows(status.lastError, rows);
    if (status.showKeys) {
        for (std::size_t i = 0; i < kToolKeyCount; ++i)
            rows.push_back({kToolKeys[i].keys, kToolKeys[i].action, OverlayTone::kKey});
    }
    return rows;
}
