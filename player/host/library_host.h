#pragma once

#include "demo.h"
#include "morvex.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct SDL_Surface;

// Turns the libraries and events of a loaded Demo into callable code and
// back. Libraries are always processed in the order of the description.
// Failures are raised as BasicException with the message for the log.

// Loads every library's module and binds its entry points and declared
// functions. On failure the libraries before it stay loaded and bound.
void LoadLibraries(Demo& demo);

// For a description loaded again, fresh, whose libraries are those of
// loaded (the same files in the same order): binds fresh's declared
// functions in loaded's modules. Raises BasicException like LoadLibraries
// when a function is missing.
void BindLoadedFunctions(Demo& fresh, const Demo& loaded);

// Then hands loaded's modules and entry points over to fresh; loaded keeps
// none.
void AdoptLoadedLibraries(Demo& fresh, Demo& loaded);

// Gives every event the function of the first library that has the event's
// file name and declares its function name.
void MatchEvents(Demo& demo);

// The declaration that MatchEvents takes an event's function from: the first
// of the first library with the event's file name that declares its function
// name; null when there is none.
const EffectFunctionDecl* FindDeclaration(const Demo& demo, const Event& event);

// All input surfaces together may take at most this much memory: a count
// beyond it is refused before anything is allocated.
constexpr uint64_t kInputSurfaceBudget = uint64_t{1024} * 1024 * 1024;

// Creates the demo's input surfaces, then its outputSurfaceCount output
// surfaces: software surfaces of width x height in the screen's format. On
// failure the surfaces made so far are freed again.
void CreateSurfaces(Demo& demo, int width, int height, const SDL_Surface* screen);

// Calls every library's Morvex_Init. Returns 0 when all succeeded, -1 at the
// first that failed; the libraries after it are not initialised. The
// per-library log lines are written only when logSwitch is on. When
// initialised is given, it holds the number of libraries (from the first)
// whose init succeeded, also when an init fails or throws, so that exactly
// those can be quit.
int InitLibraries(Demo& demo, HostServices* services, bool logSwitch,
                  std::size_t* initialised = nullptr);

// Whether every library exports Morvex_Reset.
bool EveryLibraryResets(const Demo& demo);

// Calls every library's Morvex_Reset, in order. Returns 0 when all
// succeeded, -1 at the first that failed or that has none; the libraries
// after it are not reset.
int ResetLibraries(Demo& demo, HostServices* services);

// Called inside the handler of an exception that left a library's
// Morvex_Quit.
using QuitFailureReport = std::function<void()>;

// Calls Morvex_Quit of the first count libraries (all by default), in order.
// An exception that leaves one goes to report, and the next library is still
// quit.
void QuitLibraries(Demo& demo, const QuitFailureReport& report, std::size_t count = SIZE_MAX);

// Clears every surface to zero, as a new surface is.
void ClearSurfaces(Demo& demo);

// Frees every surface and empties both surface arrays.
void FreeSurfaces(Demo& demo);

// Unloads every module and clears its handle, so that destroying the Demo
// does not unload it again. The producers a module registered are taken out
// of the resource registry first: a later request must not call into code
// that is gone.
void UnloadLibraries(Demo& demo);

// The file a loaded module was opened from, as the dynamic loader names it;
// empty for an unknown handle.
std::string LoadedModulePath(void* module);

// Whether the file at path is loaded in the process, without loading it.
bool IsModuleLoaded(const std::string& path);

// Takes every producer whose code lies in module out of the registry.
void ForgetProducersOf(void* module);
