#pragma once

// The producer of 'SWRM' resources: the library's named swarms, with the
// flag true once a swarm stays put.
extern "C" void* ProduceSwarm(const char* name, void* arg, bool& flag);
// Nothing to do: a swarm lives until the library quits. True for a swarm of
// this library, so that no other releaser is asked.
extern "C" bool ReleaseSwarm(const char* name, void* arg);
