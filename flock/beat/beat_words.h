#pragma once

#include "beat_pattern.h"
#include "morvex.h"

#include <cstdint>

class FlockLibrary;

// The words of a MakeBeat event after its name.
struct BeatWords {
    int32_t firstBeat;    // ms of demo time
    int32_t length;       // ms; 0 or less: to the event's end
    int32_t bpm;          // hundredths of a beat per minute
    int32_t accentCount;  // beats in the pattern
    int32_t accents[kMostAccents];  // x 0.001
    int32_t smooth;       // flag
};

// The most hundredths of a beat per minute: a beat every millisecond.
constexpr int32_t kFastestBpm = 6000000;

// Turns the words of the event in state into a beat pattern for the beat
// called name. False, after a line in the log, when they make no beat (no
// tempo, no accents); what is out of range but usable is brought into range.
bool ReadBeatWords(FlockLibrary& library, const char* name, const EventState& state,
                   const BeatWords& words, BeatPattern& pattern);
