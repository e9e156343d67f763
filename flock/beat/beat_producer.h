#pragma once

// The producer of 'BEAT' resources: the library's named beats. The flag is
// left as it is.
extern "C" void* ProduceBeat(const char* name, void* arg, bool& flag);
// Nothing to do: a beat lives until the library quits. True for a beat of
// this library.
extern "C" bool ReleaseBeat(const char* name, void* arg);
