#pragma once

#include "demo.h"

// An effect function reads as many parameter words as it was written for.
// Called with fewer, it reads whatever the registers and the stack hold, so
// an event that carries fewer words than its function's declaration (the
// parameter children of the function in its Library element) is completed
// once the description is loaded: each missing word becomes a constant 0,
// up to the most words an effect takes, and the log says so in one line
// naming the track, the event, the function and both counts. An event with
// more words than declared, or one that names no declared function, is left
// as it is (matching reports the latter). The player does this, not the
// loader: the linter reads the description as it is written.
void CompleteShortEvents(Demo& demo);
