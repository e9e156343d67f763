#include "gui_sdl_handler.h"

#include "basic_exception.h"
#include "gui_container.h"

#include <SDL.h>

namespace {

constexpr int32_t kDeferredGrowth = 10;

// The receivers, lowest first, until one takes the mouse state.
void OfferMouse(GUIContainer** receivers, int32_t count, GUIMouseState& state)
{
    for (int32_t i = 0; i < count; ++i) {
        if (receivers[i]->DispatchMouse(0, 0, state)) {
            return;
        }
    }
}

void OfferKey(GUIContainer** receivers, int32_t count, const SDL_keysym& key)
{
    for (int32_t i = 0; i < count; ++i) {
        if (receivers[i]->enabled &&
            receivers[i]->OnKey(key.sym, static_cast<uint16_t>(key.unicode), key.mod)) {
            return;
        }
    }
}

void OfferHover(GUIContainer** receivers, int32_t count, int32_t x, int32_t y)
{
    for (int32_t i = 0; i < count; ++i) {
        if (receivers[i]->OnHover(x, y)) {
            return;
        }
    }
}

// A motion counts as a drag only while the last pressed button is held.
bool HoldsLastButton(uint8_t buttonMask, int32_t button)
{
    if (button < 1 || button > 8) {
        return false;
    }
    return (buttonMask & (1u << (button - 1))) != 0;
}

void DeliverMotion(const SDL_MouseMotionEvent& motion, GUIContainer** receivers, int32_t count)
{
    GUIMouseState& mouse = GUIMouse();
    if (!HoldsLastButton(motion.state, mouse.button)) {
        return;
    }
    mouse.kind = kMouseDrag;
    mouse.curX = motion.x;
    mouse.curY = motion.y;
    OfferMouse(receivers, count, mouse);
}

void DeliverPress(const SDL_MouseButtonEvent& press, GUIContainer** receivers, int32_t count)
{
    GUIMouseState& mouse = GUIMouse();
    const int32_t button = press.button;
    // A press of another button ends the one held before. A wheel step's
    // release has already come with it: releasing it again would scroll
    // once more, under a pointer that is about to press something else.
    if (mouse.button != 0 && mouse.button != button && !IsWheelButton(mouse.button)) {
        mouse.kind = kMouseRelease;
        mouse.curX = press.x;
        mouse.curY = press.y;
        OfferMouse(receivers, count, mouse);
    }
    if (!IsWheelButton(button)) {
        OfferHover(receivers, count, press.x, press.y);
    }
    mouse.kind = kMousePress;
    mouse.downX = mouse.curX = press.x;
    mouse.downY = mouse.curY = press.y;
    mouse.button = button;
    OfferMouse(receivers, count, mouse);
}

void DeliverRelease(const SDL_MouseButtonEvent& release, GUIContainer** receivers, int32_t count)
{
    GUIMouseState& mouse = GUIMouse();
    mouse.kind = kMouseRelease;
    mouse.curX = release.x;
    mouse.curY = release.y;
    OfferMouse(receivers, count, mouse);
}

}  // namespace

GUIMouseState& GUIMouse()
{
    static GUIMouseState state{};
    return state;
}

GUISDLHandler& GUISDLHandler::Get()
{
    // Never destroyed: deferred objects may still be waiting at exit.
    static GUISDLHandler* handler = new GUISDLHandler();
    return *handler;
}

void GUISDLHandler::PushUI(GUIContainer* container)
{
    if (count_ >= kStackCapacity) {
        throw BasicException(" Too much GUIContainers stacked in GUISDLHandler!");
    }
    stack_[count_++] = container;
}

void GUISDLHandler::PopUI()
{
    if (count_ <= 0) {
        throw BasicException(" Pop on empty stack in GUISDLHandler!");
    }
    stack_[--count_] = nullptr;
}

GUIContainer* GUISDLHandler::GetUI(int32_t index) const
{
    if (index < 0 || index >= count_) {
        throw BasicException("GetUI on empty stack in GUISDLHandler!");
    }
    return stack_[index];
}

// From the top down to the first modal container (included), returned
// lowest first. Taken once per call, so a container pushed during the call
// receives from the next call on, and one popped still gets the rest.
int32_t GUISDLHandler::CollectReceivers(GUIContainer** receivers) const
{
    int32_t first = 0;
    for (int32_t i = count_ - 1; i >= 0; --i) {
        if (stack_[i]->modal) {
            first = i;
            break;
        }
    }
    int32_t n = 0;
    for (int32_t i = first; i < count_; ++i) {
        receivers[n++] = stack_[i];
    }
    return n;
}

bool GUISDLHandler::HandleEvents(bool& redraw)
{
    redraw = false;
    bool quit = false;
    GUIContainer* receivers[kStackCapacity];
    const int32_t receiverCount = CollectReceivers(receivers);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        redraw = true;
        DeliverEvent(&event, receivers, receiverCount, quit);
    }
    RunDeferredDeletions();
    return quit;
}

void GUISDLHandler::DeliverEvent(const void* raw, GUIContainer** receivers,
                                 int32_t receiverCount, bool& quit)
{
    const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
    switch (event.type) {
    case SDL_KEYDOWN:
        OfferKey(receivers, receiverCount, event.key.keysym);
        break;
    case SDL_MOUSEMOTION:
        DeliverMotion(event.motion, receivers, receiverCount);
        break;
    case SDL_MOUSEBUTTONDOWN:
        DeliverPress(event.button, receivers, receiverCount);
        break;
    case SDL_MOUSEBUTTONUP:
        DeliverRelease(event.button, receivers, receiverCount);
        break;
    case SDL_QUIT:
        quit = true;
        break;
    default:
        break;
    }
}

void GUISDLHandler::DeleteLater(GUIObject* object)
{
    if (flushing_) {
        delete object;
        return;
    }
    if (deferredCount_ == deferredCapacity_) {
        const int32_t capacity = deferredCapacity_ + kDeferredGrowth;
        auto** grown = new GUIObject*[capacity];
        for (int32_t i = 0; i < deferredCount_; ++i) {
            grown[i] = deferred_[i];
        }
        delete[] deferred_;
        deferred_ = grown;
        deferredCapacity_ = capacity;
    }
    deferred_[deferredCount_++] = object;
}

void GUISDLHandler::RunDeferredDeletions()
{
    flushing_ = true;
    for (int32_t i = 0; i < deferredCount_; ++i) {
        delete deferred_[i];
        deferred_[i] = nullptr;
    }
    deferredCount_ = 0;
    flushing_ = false;
}
