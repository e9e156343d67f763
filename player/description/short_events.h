#pragma once

#include "demo.h"

// An effect function reads as many parameter words as it was written for.
// Called with fewer, it reads whatever the registers and the stack hold, so
// an event that carries fewer words than its function's declaration (its
// parameter children in the Library element) is completed here, once the
// description is loaded: each missing word becomes a constant 0, and the log
// says so in one line naming the track, the event, the function and both
// counts. An event with more words than declared, or one that names no
// declared function, is left as it is (matching reports the latter).
void CompleteShortEvents(Demo& demo);
