#pragma once

#include "command_line.h"
#include "startup_sequence.h"

// The start-up of the tool mode: always a window, never the full screen, and
// the tool's own main loop in place of the timeline's. options must outlive
// the plan's use.
StartupPlan ToolPlan(const CommandLine& options);
