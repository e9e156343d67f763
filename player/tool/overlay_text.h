#pragma once

// What the tool mode's overlay says, as plain text rows: no GL, no font.

#include <cstddef>
#include <cstdint>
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
