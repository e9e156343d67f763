#pragma once

// Ctrl-C (SIGINT) and SIGTERM ask the capture to stop after the frame being
// drawn, so that what was captured is finished properly and plays. A second
// signal ends the process at once.
void CatchStopSignals();
bool StopRequested();
