/*
 * Drives the GUI toolkit from tests through SDL's own event queue and records what reaches the
 * widgets. The Push functions queue events, and RunBatch then lets the handler work through them,
 * so SDL's video subsystem has to be started before anything is pushed. Probe widgets write to one
 * process-wide log, which keeps its lines until a test clears it. The toolkit's handler and mouse
 * state are shared as well, and EmptyGUIToolkit resets them between tests.
 */
#include "gui_test_support.h"

#include "gui_container.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

// The old directory is noted before the change, because the destructor has to return to it. The
// link lets the toolkit find the system font under its relative name without a copy.
FontWorkingDirectory::FontWorkingDirectory(bool withFont)
{
    previous_ = std::filesystem::current_path().string();
    if (withFont) {
        std::filesystem::create_symlink(SystemFontFile(), scratch_.File("FreeSerif.ttf"));
    }
    std::filesystem::current_path(scratch_.Path());
}

FontWorkingDirectory::~FontWorkingDirectory()
{
    // The overload with an error code does not throw for a failed change, which matters in a
    // destructor. Leaving here comes before scratch_ is destroyed, since members go after this
    // body.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

void EmptyGUIToolkit()
{
    GUISDLHandler& handler = GUISDLHandler::Get();
    while (handler.GetUICount() > 0) {
        handler.PopUI();
    }
    SDL_Event event;
    // Left-over events are dropped first, so that the HandleEvents below does not act on a
    // previous test's input while it runs the pending deletions.
    while (SDL_PollEvent(&event) != 0) {
    }
    bool redraw = false;
    handler.HandleEvents(redraw);
    GUIMouse() = GUIMouseState{};
}

void StartSDLEventQueue()
{
    // Later calls return here, so one start serves all tests of the process.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        return;
    }
    // SDL reads the driver name during SDL_Init, so it must be set before that.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(SDL_GetError());
    }
}

namespace {

void PushButton(Uint8 type, int x, int y, int button)
{
    SDL_Event event{};
    event.button.type = type;
    event.button.button = static_cast<Uint8>(button);
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    // A lost press or release would make a test fail in a puzzling place, so a full queue throws
    // at once.
    if (SDL_PushEvent(&event) != 0) {
        throw std::runtime_error("SDL event queue full");
    }
}

}  // namespace

void PushPress(int x, int y, int button)
{
    PushButton(SDL_MOUSEBUTTONDOWN, x, y, button);
}

void PushRelease(int x, int y, int button)
{
    PushButton(SDL_MOUSEBUTTONUP, x, y, button);
}

void PushMotion(int x, int y, uint8_t buttons)
{
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.state = buttons;
    event.motion.x = static_cast<Uint16>(x);
    event.motion.y = static_cast<Uint16>(y);
    SDL_PushEvent(&event);
}

void PushKey(int sym, uint16_t unicode)
{
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = static_cast<SDLKey>(sym);
    event.key.keysym.unicode = unicode;
    SDL_PushEvent(&event);
}

void PushQuit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

bool RunBatch(bool* redraw)
{
    // HandleEvents needs a bool to write to; the local one lets callers pass null when they don't
    // care about redrawing.
    bool drew = false;
    const bool quit = GUISDLHandler::Get().HandleEvents(drew);
    if (redraw != nullptr) {
        *redraw = drew;
    }
    return quit;
}

std::vector<std::string>& ProbeLog()
{
    static std::vector<std::string> log;
    return log;
}

ProbeWidget::ProbeWidget(const std::string& name, int32_t x, int32_t y, int32_t w, int32_t h,
                         bool takes, GUIController* owner)
    : GUIWidget(owner, x, y, w, h, 0), tag(name), takesMouse(takes)
{
}

ProbeWidget::~ProbeWidget()
{
    ProbeLog().push_back(tag + " deleted");
}

void ProbeWidget::Draw(int32_t ox, int32_t oy)
{
    ProbeLog().push_back(tag + " draw " + std::to_string(ox + x) + "," + std::to_string(oy + y));
}

// The hit test uses the point of the press, not the current one, so a drag or release that has
// left the widget is still logged. The right and bottom edges are outside: left 10 and width 5
// take 10 to 14. The line is logged before takesMouse is returned, so a probe that declines the
// event still shows that it was asked.
bool ProbeWidget::OnMouse(int32_t ox, int32_t oy, GUIMouseState& s)
{
    const int32_t left = ox + x;
    const int32_t top = oy + y;
    if (s.downX < left || s.downX >= left + width || s.downY < top || s.downY >= top + height) {
        return false;
    }
    static const char* const kinds[] = {"press", "drag", "release"};
    ProbeLog().push_back(tag + " " + kinds[s.kind] + " b" + std::to_string(s.button) + " at " +
                         std::to_string(s.curX) + "," + std::to_string(s.curY));
    return takesMouse;
}

bool ProbeWidget::OnKey(int32_t sym, uint16_t, int32_t)
{
    ProbeLog().push_back(tag + " key " + std::to_string(sym));
    return true;
}

bool ProbeWidget::OnHover(int32_t px, int32_t py)
{
    const bool inside = px >= x && px < x + width && py >= y && py < y + height;
    return takesHover && inside;
}

void ProbeWidget::OnLeave()
{
    ProbeLog().push_back(tag + " leave");
}

GUIContainer* ContainerWithProbe(const std::string& tag, int32_t x, int32_t y, int32_t w,
                                 int32_t h, bool takesMouse)
{
    auto* container = new GUIContainer(nullptr, x, y, w, h, "probe", 0, false);
    container->AddWidget(new ProbeWidget(tag, 0, 0, w - 1, h - 1, takesMouse));
    return container;
}

void LoggingController::OnWidgetEvent(GUIWidget*, int32_t id, void*)
{
    ids.push_back(id);
}
