#pragma once

#include <string>

// What the command line of morvex-beats asks for.
struct BeatsOptions {
    std::string music;
    std::string png;  // where the picture goes; empty: no picture
    bool help = false;
    bool version = false;
};

// Reads the arguments after the program name. Returns false with the reason
// in error when the command line is malformed.
bool ParseBeatsOptions(int argc, const char* const* argv, BeatsOptions& options,
                       std::string& error);

// The help text.
extern const char kBeatsUsage[];
