#pragma once

#include "capture_options.h"

// morvex-capture --hosts FILE: a split capture whose ranges GNU parallel
// runs over ssh on the machines of FILE (its --sshloginfile), each with the
// morvex package installed. The demo starts once here (a beat cache is made
// then), the working directory goes to every host that draws a range, each
// range is drawn there by the installed morvex-capture on an Xvfb of its
// own, and its frames or segment come back for the join here. Logs to the
// log already open; returns the exit code.
int RunFarmCapture(const CaptureOptions& options);
