#pragma once

// Keeps a message that an effect library repeats every frame from flooding
// the log: a message equal to the one before it, from the same event, is
// counted instead of written, and one line of ours stands for the repeats.
// The log itself stays as the libraries write it: no prefixes, no added
// line breaks; only the count line is ours.

#include <cstdint>
#include <string>

// Where a library message comes from: the event whose effect (or whose
// parameters) the timeline is working on, or no event at all (a library's
// start, its begin-frame call, its quit). Tracks and events are counted
// from 0, as in the player's other messages.
struct LogSource {
    const char* effect = nullptr;  // the event's function name; null outside any event
    int32_t track = -1;
    int32_t event = -1;
};

// The last library message written, and how often it came again since.
struct RepeatedMessage {
    std::string text;
    bool fromEvent = false;
    std::string effect;
    int32_t track = -1;
    int32_t event = -1;
    uint64_t repeats = 0;
};

// True when text from source repeats last; the repeat is then counted.
bool CountRepeat(RepeatedMessage& last, const char* text, const LogSource& source);

// Makes text from source the message that later ones are compared with.
void RememberMessage(RepeatedMessage& last, const char* text, const LogSource& source);

// Ends the run of repeats: no later message counts as a repeat of last.
void ForgetMessage(RepeatedMessage& last);

// The line that stands for the repeats counted so far, or "" when there are
// none; it starts with a line break when the log does not end with one. The
// count starts again from 0.
std::string TakeRepeatLine(RepeatedMessage& last, bool logEndsLine);
