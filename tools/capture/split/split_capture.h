#pragma once

#include "capture_options.h"

// morvex-capture --jobs N: the capture's frames cut into ranges, one capture
// process of this program per range (each with an Xvfb of its own when there
// is no display to share), the demo's libraries started once before them so
// that what they keep between runs (a beat cache) is made only once, and
// their outputs joined. Logs to the log already open; returns the exit code.
int RunSplitCapture(const CaptureOptions& options);
