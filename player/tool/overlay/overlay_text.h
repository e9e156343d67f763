#pragma once

// What the tool mode's overlay says, as plain text rows: no GL, no font.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct OverlayStatus {
    uint32_t demoTime = 0;        // ms, shown as m:ss.mmm
    double frameMilliseconds = 0; // what the last frame took
    double framesPerSecond = 0;
    bool paused = false;
    bool looping = false;         // L: loop on
    std::optional<uint32_t> loopStart, loopEnd;  // [ and ]
    std::string lastError;        // empty: none; may be several lines (file, line, column)
    bool showKeys = false;        // F1 or H: the key list
};

// The keys of the tool mode with what they do, in the order the key list
// shows them; the README's key table is written from the same words.
struct ToolKey {
    const char* keys;
    const char* action;
};
extern const ToolKey kToolKeys[];
extern const std::size_t kToolKeyCount;

// Minutes without a bound, then seconds and milliseconds: "m:ss.mmm".
std::string FormatDemoTime(uint32_t ms);

// How a row is coloured.
enum class OverlayTone { kPlain, kError, kKey };

// One line of the overlay. A key row has its action in a second column, so
// that the actions of the list line up.
struct OverlayRow {
    std::string text;
    std::string action;
    OverlayTone tone = OverlayTone::kPlain;
};

// The rows for a status, top to bottom: the time with the pause and loop
// marks, the frame's cost, each line of the last error, then the keys.
std::vector<OverlayRow> OverlayRows(const OverlayStatus& status);

// The width of a text in pixels, as the font draws it.
using TextMeasure = std::function<int32_t(const std::string&)>;

// Breaks text into lines no wider than maxWidth: at the last blank that
// fits, or inside a word wider than a whole line. A line holds at least one
// character, however narrow maxWidth is.
std::vector<std::string> WrapText(const std::string& text, int32_t maxWidth,
                                  const TextMeasure& width);

// The rows with every single-column row wrapped to maxWidth; key rows are
// short and keep their two columns.
std::vector<OverlayRow> WrapRows(const std::vector<OverlayRow>& rows, int32_t maxWidth,
                                 const TextMeasure& width);
