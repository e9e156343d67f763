#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the command line of morvex-capture asks for.
struct CaptureOptions {
    std::string demoPath;
    std::string output;  // a folder of numbered PNGs, or a file ending in ".mp4"
    uint32_t fps = 60;
    int32_t width = 0;  // 0: the window size of "SDL.ini"
    int32_t height = 0;
    uint32_t start = 0;            // demo time of the first frame, ms
    std::optional<uint32_t> end;   // last demo time captured, ms; none: the running time
    // Frames of the whole capture from start to end, chosen by number: the
    // first one drawn, and how many (none: all from there on).
    uint64_t firstFrame = 0;
    std::optional<uint64_t> frames;
    uint32_t jobs = 0;             // range processes of a split capture; 0: this one draws
    std::string hosts;             // a GNU parallel sshloginfile: the ranges run there
    bool ownDisplay = false;       // draw on an Xvfb of its own, whatever DISPLAY says
    std::string logFile;           // empty: Errorlog.txt in the working directory
    bool noSound = false;          // an MP4 without the music
    bool startUpOnly = false;      // load the demo and its libraries, play no frame
    bool reportFrames = false;     // frame counts on standard output, for a split capture
    bool logSwitch = false;        // the start-up trace, as the player's "log"
    bool quiet = false;            // no progress bar
    bool help = false;
    bool version = false;
};

// Reads the arguments after the program name. Returns false with the reason
// in error when the command line is malformed.
bool ParseCaptureOptions(int argc, const char* const* argv, CaptureOptions& options,
                         std::string& error);

// Whether output names a video file (".mp4", any case) rather than a folder.
bool IsVideoOutput(const std::string& output);

// The help text.
extern const char kCaptureUsage[];
