#pragma once

// The player's entry point, called by the SDL start-up glue in main(): opens
// the log, reads the command line, reads ahead the data directory, loads and
// plays the demo, undoes the start-up and returns the process exit code.
int PlayerMain(int argc, const char* const* argv);
