#include "setup_window.h"

#include "basic_exception.h"
#include "gui_container.h"
#include "gui_screen.h"
#include "gui_sdl_handler.h"
#include "log.h"
#include "setup_controller.h"
#include "setup_display_config.h"

#include <GL/glew.h>
#include <SDL.h>

#include <exception>
#include <memory>

namespace {

const char kCannotOpen[] =
    "We couldn't initialize the setup window. We'll just continue with the settings in the "
    "SDL.ini file, and hope we can initialize a window for the demo...\n";

// The window as the display configuration opens it; closed on destruction,
// also when it opened only halfway.
class SetupWindowDisplay {
public:
    SetupWindowDisplay() { ConfigureSetupWindow(config_); }
    ~SetupWindowDisplay() { DisplayConfigQuit(&config_); }
    SetupWindowDisplay(const SetupWindowDisplay&) = delete;
    SetupWindowDisplay& operator=(const SetupWindowDisplay&) = delete;

    bool Open()
    {
        if (!DisplayConfigInit(&config_))
            return false;
        SDL_WM_SetCaption(kSetupWindowCaption, kSetupWindowCaption);
        return true;
    }

private:
    DisplayConfig config_;
};

// The controller and its container, pushed on the toolkit's stack. On
// destruction the stack goes back to its depth before (an open combo list
// with it) and the container is deleted, its widgets handed to deferred
// deletion.
class SetupPanel {
public:
    SetupPanel(int32_t volume, double gamma)
        : controller(volume, gamma), depth_(GUISDLHandler::Get().GetUICount())
    {
        container_ = std::make_unique<GUIContainer>(&controller, 0, 0, kSetupWindowWidth,
                                                    kSetupWindowHeight, "Setup Window", 0, false);
        controller.container = container_.get();
        controller.Build(container_.get());
        GUISDLHandler::Get().PushUI(container_.get());
    }

    ~SetupPanel()
    {
        GUISDLHandler& handler = GUISDLHandler::Get();
        while (handler.GetUICount() > depth_)
            handler.PopUI();
        container_.reset();
    }

    SetupPanel(const SetupPanel&) = delete;
    SetupPanel& operator=(const SetupPanel&) = delete;

    SetupController controller;

private:
    int32_t depth_;
    std::unique_ptr<GUIContainer> container_;
};

void Show(GUIScreen& screen)
{
    screen.Redraw();
    SDL_GL_SwapBuffers();
}

// Until "Start Demo" or "Cancel"; returns whether the window was asked to
// close. Draws only after events while the window is shown, and otherwise
// sleeps, so that the waiting window costs next to nothing.
bool RunUntilChosen(const SetupController& choices, GUIScreen& screen)
{
    Show(screen);  // never blank, even before the first event
    while (!choices.cancel && !choices.start) {
        bool redraw = false;
        const bool quit = GUISDLHandler::Get().HandleEvents(redraw);
        if ((SDL_GetAppState() & SDL_APPACTIVE) && redraw)
            Show(screen);
        else
            SDL_Delay(3);
        if (quit)
            return true;
    }
    return false;
}

void LogSetupWindowFailure()
{
    try {
        throw;
    } catch (const BasicException& failure) {
        LogMessage(failure.Message());
    } catch (const std::exception& failure) {
        LogFormatted("The setup window failed: %s\n", failure.what());
    } catch (...) {
        LogMessage("The setup window failed.\n");
    }
}

}  // namespace

bool RunSetupWindow(DisplayConfig& config, double& gamma, bool& run, int32_t& volume,
                    float& screenAspect)
{
    run = false;
    SetupWindowDisplay window;
    if (!window.Open()) {
        LogMessage(kCannotOpen);
        return false;
    }
    if (glewInit() != GLEW_OK)
        return false;
    // Declared after the screen, so that the panel is gone before the
    // screen runs the deferred deletions and releases its GL state.
    GUIScreen screen(kSetupWindowWidth, kSetupWindowHeight);
    SetupPanel panel(volume, gamma);
    const bool closed = RunUntilChosen(panel.controller, screen);
    run = !closed && !panel.controller.cancel;
    WriteDemoConfig(panel.controller, config);
    screenAspect = panel.controller.aspect;
    volume = panel.controller.volume;
    gamma = panel.controller.gamma;
    return true;
}

SetupOutcome AskForSettings(DisplayConfig& config, double& gamma, int32_t& volume,
                            float& screenAspect)
{
    DisplayConfigDefaults(&config);
    bool run = false;
    try {
        if (!RunSetupWindow(config, gamma, run, volume, screenAspect))
            return SetupOutcome::kNotShown;
    } catch (...) {
        LogSetupWindowFailure();
        return SetupOutcome::kNotShown;
    }
    return run ? SetupOutcome::kStart : SetupOutcome::kCancel;
}
