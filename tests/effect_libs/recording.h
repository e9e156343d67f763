#pragma once

#include "morvex.h"

#include <cstdint>

// Appends one formatted line to the file named by MORVEX_RECORD_FILE; records
// nothing when the variable is not set.
void Record(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Records one effect call as
//   "<tag> <name> phase=.. elapsed=.. start=.. duration=.. constant=.. result=.. slot=null|set params=a,b,.."
// with the state and slot as they were on entry.
void RecordEffectCall(const char* tag, const char* name, const EventState* state,
                      void* const* slot, const int32_t* values, int count);
