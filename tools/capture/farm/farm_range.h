#pragma once

// What a host of a farm capture runs for one range: a line of sh, run by
// GNU parallel in the capture's work folder on that host, where the
// working directory arrived as "demo/".

#include "capture_options.h"
#include "frame_ranges.h"
#include "range_command.h"

#include <string>
#include <vector>

// The folder the working directory arrives as, in the hosts' work folder.
extern const char kHostDemoFolder[];
// The file whose appearance in the hosts' work folder stops its ranges.
extern const char kHostStopFile[];

// The line for range, drawn by the installed morvex-capture on an Xvfb of
// its own into files (names in the hosts' work folder), its standard error
// into files.errorFile, stopped like Ctrl-C when the stop file appears.
// options.demoPath is the description's path from the working directory.
std::string HostRangeLine(const CaptureOptions& options, const FrameRange& range,
                          const RangeFiles& files);
