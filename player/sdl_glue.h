#pragma once

// The SDL start-up glue of every program on the player's core: SDL without
// its parachute (a crash should leave a core, not a silent exit), shut down
// when the process exits, and the entry point's result as the exit code.
int RunUnderSdl(int (*entry)(int argc, const char* const* argv), int argc, char** argv);
