#pragma once

// Shared pieces of the GUI toolkit's tests.

#include "gui_sdl_handler.h"
#include "gui_widget.h"
#include "player_process.h"

#include <cstdint>
#include <string>
#include <vector>

// A scratch directory made the working directory for the object's
// lifetime, holding "FreeSerif.ttf" unless told otherwise: the toolkit opens
// its font by that relative name.
class FontWorkingDirectory {
public:
    explicit FontWorkingDirectory(bool withFont = true);
    ~FontWorkingDirectory();
    FontWorkingDirectory(const FontWorkingDirectory&) = delete;
    FontWorkingDirectory& operator=(const FontWorkingDirectory&) = delete;

    const ScratchDirectory& Scratch() const { return scratch_; }

private:
    ScratchDirectory scratch_;
    std::string previous_;
};

// Pops every stacked container and runs the pending deletions, so that each
// test starts with an empty toolkit; also clears the mouse state.
void EmptyGUIToolkit();

// SDL with its video subsystem on the dummy driver: the real event queue,
// no window.
void StartSDLEventQueue();
void PushPress(int x, int y, int button = 1);
void PushRelease(int x, int y, int button = 1);
// buttons: SDL's button mask of the held buttons.
void PushMotion(int x, int y, uint8_t buttons);
void PushKey(int sym, uint16_t unicode);
void PushQuit();
// One HandleEvents; returns quit.
bool RunBatch(bool* redraw = nullptr);

// A widget that logs the events that reach it as lines of a shared log (a
// mouse event only when pressed inside it), and takes mouse events, keys and
// the hover as told.
class ProbeWidget : public GUIWidget {
public:
    ProbeWidget(const std::string& tag, int32_t x, int32_t y, int32_t w, int32_t h,
                bool takesMouse = true, GUIController* controller = nullptr);
    ~ProbeWidget() override;

    void Draw(int32_t ox, int32_t oy) override;
    bool OnMouse(int32_t ox, int32_t oy, GUIMouseState& state) override;
    bool OnKey(int32_t sym, uint16_t unicode, int32_t mod) override;
    bool OnHover(int32_t px, int32_t py) override;
    void OnLeave() override;

    std::string tag;
    bool takesMouse;
    bool takesHover = false;
};

std::vector<std::string>& ProbeLog();
// A container covering (x, y, w, h) whose one probe fills it.
GUIContainer* ContainerWithProbe(const std::string& tag, int32_t x, int32_t y, int32_t w,
                                 int32_t h, bool takesMouse = true);

// A controller that logs the notifications it receives.
class LoggingController : public GUIController {
public:
    void Build(GUIContainer*) override {}
    void OnWidgetEvent(GUIWidget* widget, int32_t id, void* data) override;

    std::vector<int32_t> ids;
};
