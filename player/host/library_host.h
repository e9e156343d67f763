#pragma once

#include "demo.h"
#include "morvex.h"

#include <cstddef>
#include <cstdint>

struct SDL_Surface;

// Turns the libraries and events of a loaded Demo into callable code and
// back. Libraries are always processed in the order of the description.
// Failures are raised as BasicException with the message for the log.

// Loads every library's module and binds its entry points and declared
// functions. On failure the libraries before it stay loaded and bound.
void LoadLibraries(Demo& demo);

// Gives every event the function of the first library that has the event's
// file name and declares its function name.
void MatchEvents(Demo& demo);

// Creates the demo's input surfaces, then its outputSurfaceCount output
// surfaces: software surfaces of width x height in the screen's format.
void CreateSurfaces(Demo& demo, int width, int height, const SDL_Surface* screen);

// Calls every library's Morvex_Init. Returns 0 when all succeeded, -1 at the
// first that failed; the libraries after it are not initialised. The
// per-library log lines are written only when logSwitch is on. When
// initialised is given, it receives the number of libraries (from the first)
// whose init succeeded, also on failure, so that exactly those can be quit.
int InitLibraries(Demo& demo, HostServices* services, bool logSwitch,
                  std::size_t* initialised = nullptr);

// Calls Morvex_Quit of the first count libraries (all by default), in order.
void QuitLibraries(Demo& demo, std::size_t count = SIZE_MAX);

// Frees every surface and empties both surface arrays.
void FreeSurfaces(Demo& demo);

// Unloads every module and clears its handle, so that destroying the Demo
// does not unload it again.
void UnloadLibraries(Demo& demo);
