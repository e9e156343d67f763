#pragma once

#include <cstdint>
#include <string>

// What the command line sets: positions 1 to 4 after the program name, and
// the log, setup and tool switches anywhere.
struct CommandLine {
    std::string demoPath;
    uint32_t startOffset = 0;  // ms of demo time
    int32_t musicVolume = 255;
    double gamma = 1.0;
    bool logSwitch = false;
    bool skipSetup = false;  // "nosetup": no setup window, "SDL.ini" instead
    // "tool": working on the demo in a window (pause, seek, reload); implies
    // "nosetup".
    bool toolMode = false;
    bool help = false;       // "--help": the usage, and nothing played
    bool version = false;    // "--version": the version, and nothing played
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The program path with the text after its last '.' (searched from the end
// down to the second character) replaced by "xml"; unchanged without a '.'.
std::string DefaultDemoPath(const std::string& programPath);
