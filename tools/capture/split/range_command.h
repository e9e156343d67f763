#pragma once

// The command lines of a split capture's processes, apart from how they are
// run: a launcher starts them here, another could start them elsewhere.

#include "capture_options.h"
#include "frame_ranges.h"

#include <string>
#include <vector>

// Where one range process puts what it makes.
struct RangeFiles {
    std::string output;   // the PNG folder itself, or the range's MP4 segment
    std::string logFile;  // its log, in place of Errorlog.txt
    std::string errorFile;  // its standard error, for a failure it could not log
};

// program, run in the demo's directory, loads the demo and its libraries
// once and reports the capture's frame count and usable music.
std::vector<std::string> StartUpCommand(const std::string& program, const CaptureOptions& options,
                                        const std::string& logFile);

// program draws the frames of range of the capture that options ask for,
// reporting each frame done.
std::vector<std::string> RangeCommand(const std::string& program, const CaptureOptions& options,
                                      const FrameRange& range, const RangeFiles& files);

// A range is this capture run for some of its frames: what is preloaded into
// the capture (a GL tracer, a sanitizer's runtime) is preloaded into the
// range too, where other children go without it. "" when nothing is.
std::string CapturePreload();
// environment with "LD_PRELOAD=" + CapturePreload() when there is one.
std::vector<std::string> WithCapturePreload(std::vector<std::string> environment);
