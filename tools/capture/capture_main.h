#pragma once

// The entry point of morvex-capture, called by the SDL start-up glue in
// main(): reads its command line, opens the log, captures the demo as the
// player would play it, and returns the exit code (0 done, 1 failed, 2 bad
// command line).
int CaptureMain(int argc, const char* const* argv);
