#pragma once

#include "command_line.h"
#include "startup_sequence.h"
#include "startup_step.h"

// The log file, in the working directory.
extern const char kLogFile[];

// The player's entry point, called by the SDL start-up glue in main(): opens
// the log, reads the command line, reads ahead the data directory, loads and
// plays the demo, undoes the start-up and returns the process exit code.
int PlayerMain(int argc, const char* const* argv);

// The road of every program on the player's core from its command line to an
// undone start-up: reads ahead the data directory, loads the description and
// runs the start-up with plan (the player's own when empty), logging any
// failure, then undoes it. Returns the start-up step reached. The log must
// be open.
StartupStep PlayDemo(const CommandLine& options, StartupState& state,
                     const StartupPlan& plan = {});
