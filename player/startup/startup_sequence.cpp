/*
 * Takes the player from its command line to a running timeline, and back down again. RunStartup
 * works through the stages in order and raises step after each, so when one throws, step still
 * names the last stage completed and UndoStartup undoes that much. What the stages open or measure
 * is kept in StartupState, which they share. The library stages form a pair of their own,
 * StartEffectLibraries and StopEffectLibraries, because a restart repeats them under an open
 * window; ResetEffectLibraries is the lighter restart that leaves the libraries loaded.
 */
#include "startup_sequence.h"

#include "aspect_correction.h"
#include "failure_report.h"
#include "gl_state_cache.h"
#include "library_host.h"
#include "log.h"
#include "music.h"
#include "resource_registry.h"
#include "resource_warning.h"
#include "screen_gamma.h"
#include "text_table.h"
#include "timeline.h"

#include <GL/glew.h>
#include <SDL.h>

namespace {

const char kDisplayConfigFile[] = "SDL.ini";

void Trace(const CommandLine& options, const char* line)
{
    if (options.logSwitch)
        LogMessage(line);
}

void ReadDisplayConfig(DisplayConfig& config)
{
    DisplayConfigDefaults(&config);
    config.initFlags = kInitTimer | kInitAudio | kInitVideo;
    if (DisplayConfigLoad(kDisplayConfigFile, &config) < 0)
        throw StartupFailure{};
}

// The fallback aspect ratio is taken after DisplayConfigInit has had its turn with the
// configuration, and CorrectViewport needs it later. At 1280 by 720 it is about 1.78; the casts
// keep the fraction that an integer division would drop.
void OpenWindow(const Demo& demo, StartupState& state)
{
    // A demo that draws into output surface 0 gets a plain window: SDL cannot
    // copy a software surface onto an OpenGL window.
    if (demo.settings.useOpenGL)
        state.config.videoFlags |= SDL_OPENGL;
    state.screen = DisplayConfigInit(&state.config);
    if (!state.screen)
        throw StartupFailure{};
    // Without the setup window the window's own shape is the screen's.
    if (!state.configChosen)
        state.screenAspectRatio =
            static_cast<float>(state.config.width) / static_cast<float>(state.config.height);
}

void InitGlew()
{
    // GLEW can only load its entry points with an OpenGL context current, so this has to follow
    // OpenWindow.
    const GLenum error = glewInit();
    if (error != GLEW_OK) {
        LogFormatted("Glew init error: %s\n",
                     reinterpret_cast<const char*>(glewGetErrorString(error)));
        throw StartupFailure{};
    }
}

// Copies the raw address of the GL state cache, so it must run after InstallWindowGLState; a demo
// without OpenGL gets a null glState. ResetEffectLibraries does not call this again and relies on
// the address staying the same.
void FillHostServices(const CommandLine& options, StartupState& state)
{
    Trace(options, "Setting warning function\n");
    SetResourceWarningFunction(LogLibraryMessage);
    state.services.glState = state.glState.get();
    state.services.log = LogLibraryMessage;
    state.services.acquire = AcquireResource;
    state.services.release = ReleaseResource;
    state.services.registerProducer = RegisterProducer;
    state.services.textByIndex = GetText;
}

// An empty result leaves the viewport as it is. viewportCorrected records that a push took place,
// so that the shutdown and the reset pop exactly when there is something to pop.
void CorrectViewport(const CommandLine& options, const Demo& demo, StartupState& state)
{
    Trace(options, "Setting viewport to correct aspect ratio \n");
    const auto viewport = AspectCorrectedViewport(
        state.config.width, state.config.height, state.screenAspectRatio,
        demo.settings.aspectRatioX, demo.settings.aspectRatioY);
    if (!viewport)
        return;
    PushViewport(viewport->x, viewport->y, viewport->width, viewport->height);
    state.viewportCorrected = true;
}

void InitialiseLibraries(const CommandLine& options, Demo& demo, StartupState& state)
{
    Trace(options, "Initialising libraries: \n");
    // The count lives in the state and not in a local, so it outlives the throw below and
    // UndoLibraryInit can pass it to QuitLibraries.
    if (InitLibraries(demo, &state.services, options.logSwitch, &state.librariesInitialised) < 0)
        throw StartupFailure{};
}

// Quits the libraries, pops the corrected viewport and removes the window's
// GL state cache: what stands once libraries may have been initialised. A
// library whose quit throws is reported like any failure, and the shutdown
// goes on.
void UndoLibraryInit(Demo& demo, StartupState& state, StartupStep step)
{
    QuitLibraries(demo, [step] { LogCaughtFailure(step); }, state.librariesInitialised);
    state.librariesInitialised = 0;
    if (state.viewportCorrected)
        PopViewport();
    state.viewportCorrected = false;
    if (state.glState) {
        // Uninstalled before it is destroyed: the other order would leave a dead object installed
        // for a moment.
        InstallGLState(nullptr);
        state.glState.reset();
    }
}

}  // namespace

StartupState::StartupState() : config{}, services{} {}
// Defined here, where GLStateCache is a complete type; the header only declares it, and unique_ptr
// needs the whole type to delete it.
StartupState::~StartupState() = default;

void InstallWindowGLState(const CommandLine& options, StartupState& state)
{
    Trace(options, "Initializing openGL state \n");
    GLStateCache fresh(state.config.width, state.config.height);
    if (!state.glState) {
        state.glState = std::make_unique<GLStateCache>(fresh);
        InstallGLState(state.glState.get());
        return;
    }
    // The same object, which libraries that are reset keep pointing at, made
    // fresh: sent to OpenGL as a new object first, so that every state holds
    // whatever the last run left behind.
    InstallGLState(&fresh);
    *state.glState = fresh;
    // Moves the installed pointer from the local object to the lasting one. Without this it would
    // still name fresh, which ends with this function.
    SetGLStatePointer(state.glState.get());
}

void StartEffectLibraries(const CommandLine& options, Demo& demo, StartupState& state,
                          StartupStep& step)
{
    LoadLibraries(demo);
    step = kStepLibrariesLoaded;
    MatchEvents(demo);
    step = kStepEventsMatched;
    demo.outputSurfaceCount = 2;
    CreateSurfaces(demo, state.config.width, state.config.height, state.screen);
    // Library initialisation has no step of its own. From here on, StopEffectLibraries goes by
    // what the state records: the count of libraries, the viewport flag and the cache pointer.
    step = kStepSurfacesCreated;
    if (demo.settings.useOpenGL)
        InstallWindowGLState(options, state);
    FillHostServices(options, state);
    if (demo.settings.useOpenGL)
        CorrectViewport(options, demo, state);
    InitialiseLibraries(options, demo, state);
}

void ResetEffectLibraries(const CommandLine& options, Demo& demo, StartupState& state)
{
    // Takes back the earlier push first, so that CorrectViewport below does not stack a second
    // viewport on the old one.
    if (state.viewportCorrected)
        PopViewport();
    state.viewportCorrected = false;
    if (demo.settings.useOpenGL)
        InstallWindowGLState(options, state);
    ClearSurfaces(demo);
    if (demo.settings.useOpenGL)
        CorrectViewport(options, demo, state);
    if (ResetLibraries(demo, &state.services) < 0)
        throw StartupFailure{};
}

// Quitting comes before freeing and unloading, since a library's quit code must still be in memory
// and may use the surfaces. With step at kStepEventsMatched, for example, only the unloading is
// done.
void StopEffectLibraries(Demo& demo, StartupState& state, StartupStep step)
{
    if (step >= kStepSurfacesCreated) {
        UndoLibraryInit(demo, state, step);
        FreeSurfaces(demo);
    }
    if (step >= kStepLibrariesLoaded)
        UnloadLibraries(demo);
}

void RunStartup(const CommandLine& options, Demo& demo, StartupState& state, StartupStep& step,
                const StartupPlan& plan)
{
    state.startOffset = options.startOffset;
    if (!state.configChosen)
        ReadDisplayConfig(state.config);
    // The last chance to change the configuration: OpenWindow reads it next, and the audio flag is
    // tested again for the music.
    if (plan.adjustDisplay)
        plan.adjustDisplay(state.config);
    OpenWindow(demo, state);
    step = kStepWindowOpen;
    if (demo.settings.useOpenGL)
        InitGlew();
    if (options.gamma != 1.0)
        SetScreenGamma(options.gamma);
    StartEffectLibraries(options, demo, state, step);
    // Music and wall clock get the same start offset, which keeps sound and picture together when
    // the demo starts partway in.
    state.music = StartMusic((state.config.initFlags & kInitAudio) != 0,
                             demo.settings.inputMusicFile.c_str(), state.startOffset,
                             options.musicVolume);
    // Raised only once StartMusic has returned, and before the timeline runs, so a failing
    // timeline still has its music stopped.
    step = kStepTimelineStarted;
    const int played = plan.playTimeline
                           ? plan.playTimeline(demo, state)
                           : RunTimeline(demo, state.screen, WallClock(state.startOffset));
    if (played < 0)
        throw StartupFailure{};
}

void UndoStartup(const CommandLine& options, Demo& demo, StartupState& state, StartupStep step)
{
    if (step == kStepTimelineStarted)
        StopMusic(state.music);
    state.music = nullptr;
    StopEffectLibraries(demo, state, step);
    // SetScreenGamma needs an open video surface, so this must run before the window is closed.
    // The test matches the one in RunStartup: a gamma of 1.0 never touches the screen's ramps in
    // either direction.
    if (step >= kStepWindowOpen && options.gamma != 1.0)
        SetScreenGamma(1.0);
}
