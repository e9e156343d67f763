/*
 * Supplies the key list's text, which OverlayRows walks from first to last when the list is shown;
 * the keys themselves are bound in ReadKey.
 */
#include "overlay_text.h"

const ToolKey kToolKeys[] = {
    {"Space", "pause / resume (the music too)"},
    {"Left / Right", "back / forward 1 s"},
    {"Shift + Left / Right", "back / forward 10 s"},
    {"Ctrl + Left / Right", "back / forward one frame (1/60 s)"},
    {"Home", "the start"},
    {"End", "the last second"},
    {"[", "loop start at the current time"},
    {"]", "loop end at the current time"},
    {"L", "loop on / off"},
    {"R", "reload now"},
    {"F1 or H", "this list"},
    {"F2", "the overlay on / off"},
    {"Esc", "quit"},
};

// Counted from the array, so a row added above reaches the list with no other edit.
const std::size_t kToolKeyCount = sizeof(kToolKeys) / sizeof(kToolKeys[0]);
