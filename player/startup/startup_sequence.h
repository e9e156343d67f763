#pragma once

#include "command_line.h"
#include "demo.h"
#include "display_config.h"
#include "morvex.h"
#include "startup_step.h"

#include <cstddef>
#include <cstdint>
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

// Opens the window and the audio device, loads and initialises the effect
// libraries, starts the music and runs the timeline, advancing step as each
// stage completes. Raises BasicException or StartupFailure.
void RunStartup(const CommandLine& options, Demo& demo, StartupState& state, StartupStep& step);

// Undoes, in reverse order, what the start-up completed up to step.
void UndoStartup(const CommandLine& options, Demo& demo, StartupState& state, StartupStep step);
