/*
 * Composes the overlay's text without drawing: OverlayRows turns the status into rows in their
 * order from top to bottom, and WrapRows then breaks the long ones to a pixel width. Widths come
 * from the caller's measuring function, so this code needs no font. An action marks a row as
 * having two columns, and the wrapping goes by that.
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

std::string LoopMarkText(const std::optional<uint32_t>& mark)
{
    // Tests whether the mark is set, not its value: a mark at 0 shows as 0:00.000.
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

// Gives each line of the message a row of its own and drops empty ones: "a\r\n\nb" becomes "a" and
// "b". An empty error adds no rows.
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
        start = end + 1;
    }
}

// How many characters of text, from its start, fit in maxWidth; at least
// one.
std::size_t FittingLength(const std::string& text, int32_t maxWidth, const TextMeasure& width)
{
    // Starting at one guarantees that WrapText removes something on each pass, even when a single
    // character is wider than maxWidth.
    std::size_t length = 1;
    while (length < text.size() && width(text.substr(0, length + 1)) <= maxWidth)
        ++length;
    return length;
}

}  // namespace

std::string FormatDemoTime(uint32_t ms)
{
    char text[32];
    // 83456 ms gives 1:23.456. Minutes are not carried into hours, so an hour reads 60:00.000.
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

std::vector<std::string> WrapText(const std::string& text, int32_t maxWidth,
                                  const TextMeasure& width)
{
    std::vector<std::string> lines;
    std::string rest = text;
    while (width(rest) > maxWidth && rest.size() > 1) {
        const std::size_t fitting = FittingLength(rest, maxWidth, width);
        // A blank right after the fitting part ends a word that fits too;
        // the blanks that indent the text are no place to break.
        const std::size_t blank = rest.rfind(' ', fitting);
        const std::size_t firstWord = rest.find_first_not_of(' ');
        // With one unit a character and maxWidth 5, "ab cd ef" has its blank at 5 and splits into
        // "ab cd" and "ef"; the blank itself is dropped. With maxWidth 4, "  abcdef" has blanks in
        // its indent only and is cut to "  ab" and "cdef". Text of nothing but blanks has no first
        // word and is cut by length too.
        if (blank != std::string::npos && blank > firstWord) {
            lines.push_back(rest.substr(0, blank));
            rest.erase(0, blank + 1);
        } else {
            lines.push_back(rest.substr(0, fitting));
            rest.erase(0, fitting);
        }
    }
    // Text that fits, even empty text, comes back as one line, so no row disappears in wrapping.
    lines.push_back(rest);
    return lines;
}

std::vector<OverlayRow> WrapRows(const std::vector<OverlayRow>& rows, int32_t maxWidth,
                                 const TextMeasure& width)
{
    std::vector<OverlayRow> wrapped;
    for (const OverlayRow& row : rows) {
        // Rows with an action stay whole, because their two texts are placed side by side on one
        // line.
        if (!row.action.empty()) {
            wrapped.push_back(row);
            continue;
        }
        // The pieces keep the tone of their row, so a wrapped error stays in the error colour.
        for (std::string& line : WrapText(row.text, maxWidth, width))
            wrapped.push_back({std::move(line), "", row.tone});
    }
    return wrapped;
}
