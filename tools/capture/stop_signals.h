#pragma once

// Ctrl-C (SIGINT) and SIGTERM ask the capture to stop after the frame being
// drawn, so that what was captured is finished properly and plays. A second
// signal ends the process at once, and every child it started (the ranges of
// a split, their X servers, an encoder) with it.
void CatchStopSignals();
bool StopRequested();
