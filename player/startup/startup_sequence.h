#pragma once

#include "command_line.h"
#include "demo.h"
#include "display_config.h"
#include "morvex.h"
#include "startup_step.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

struct _Mix_Music;
struct GLStateCache;
struct SDL_Surface;

// A start-up stage that failed without a message of its own; the entry point
// reports it with the start-up step it reached.
struct StartupFailure {};

// Everything the start-up opens, kept so that the shutdown can undo it.
struct StartupState {
    StartupState();
    ~StartupState();

    DisplayConfig config;
    bool configChosen = false;  // by the setup window: "SDL.ini" is not read
    float screenAspectRatio = 0.0f;
    SDL_Surface* screen = nullptr;
    _Mix_Music* music = nullptr;
    std::unique_ptr<GLStateCache> glState;
    HostServices services;
    bool viewportCorrected = false;
    std::size_t librariesInitialised = 0;
    uint32_t startOffset = 0;
};

// What another program on the player's core changes in the start-up. Left
// empty, the start-up is the player's own.
struct StartupPlan {
    // Called once "SDL.ini" or the setup window has filled the display
    // configuration, before the window opens. A capture clears the audio flag
    // here: no audio device is opened and no music is loaded or played.
    std::function<void(DisplayConfig&)> adjustDisplay;
    // Plays the timeline once everything is started, in place of RunTimeline
    // against the wall clock from state.startOffset; returns what
    // RunTimeline returns.
    std::function<int(Demo&, StartupState&)> playTimeline;
};

// Opens the window and the audio device, loads and initialises the effect
// libraries, starts the music and runs the timeline, advancing step as each
// stage completes. Raises BasicException or StartupFailure.
void RunStartup(const CommandLine& options, Demo& demo, StartupState& state, StartupStep& step,
                const StartupPlan& plan = {});

// The part of the start-up that a restart of the demo repeats, with step at
// kStepWindowOpen: loads the effect libraries, matches the events, creates
// the surfaces, installs a fresh GL state cache for an OpenGL window, fills
// the host services, corrects the viewport and initialises the libraries,
// advancing step as each stage completes. Raises BasicException or
// StartupFailure.
void StartEffectLibraries(const CommandLine& options, Demo& demo, StartupState& state,
                          StartupStep& step);

// What StartEffectLibraries does, for libraries that are all loaded,
// initialised and export Morvex_Reset, without unloading them: the window's
// GL state cache and the surfaces are made as new, the viewport corrected
// again and every library reset. Raises StartupFailure when a library's
// reset fails; the libraries can then still be quit.
void ResetEffectLibraries(const CommandLine& options, Demo& demo, StartupState& state);

// Undoes StartEffectLibraries up to step: quits the libraries, pops the
// corrected viewport, removes the window's GL state cache, frees the surfaces
// and unloads the libraries.
void StopEffectLibraries(Demo& demo, StartupState& state, StartupStep step);

// Makes a fresh GL state cache of the window's size current, taking the one
// installed to describe what OpenGL holds. A cache the window already has is
// made fresh in place.
void InstallWindowGLState(const CommandLine& options, StartupState& state);

// Undoes, in reverse order, what the start-up completed up to step.
void UndoStartup(const CommandLine& options, Demo& demo, StartupState& state, StartupStep step);
