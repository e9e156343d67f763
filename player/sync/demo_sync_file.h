#pragma once

#include "demo.h"

// Fills the keys of a freshly loaded demo's sync tracks from its SyncFile,
// for the start and for every reload. A file that cannot be read, and each
// track the file does not hold, get one line in the log; such tracks read
// 0. A demo without track parameters reads nothing.
void ReadDemoSyncFile(Demo& demo);
