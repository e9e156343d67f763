#pragma once

// The one event router of the toolkit: a stack of top-level containers fed
// with SDL 1.2 events, and the deferred deletion that lets a widget's own
// handler discard widgets (even itself) while its event is being routed.

#include "gui_widget.h"

#include <cstdint>

class GUIContainer;

constexpr int32_t kStackCapacity = 128;

class GUISDLHandler {
public:
    // Created on first use and never destroyed.
    static GUISDLHandler& Get();

    // Throws " Too much GUIContainers stacked in GUISDLHandler!" when full.
    void PushUI(GUIContainer* container);
    // Removes the top without deleting it; throws " Pop on empty stack in
    // GUISDLHandler!" when empty.
    void PopUI();
    // Throws "GetUI on empty stack in GUISDLHandler!" outside 0..count-1.
    GUIContainer* GetUI(int32_t index) const;
    int32_t GetUICount() const { return count_; }

    // Drains SDL's event queue into the stacked containers, from the bottom
    // up to the first modal one from the top, then runs the deferred
    // deletions. redraw: at least one event came. Returns whether one was
    // SDL_QUIT.
    bool HandleEvents(bool& redraw);

    // Deletes object at the end of the next HandleEvents (at once while the
    // deletions run).
    void DeleteLater(GUIObject* object);
    int32_t PendingDeletions() const { return deferredCount_; }
    // Deletes what is waiting, in the order it was handed over; HandleEvents
    // ends with this. A screen that closes runs it itself, while its GL
    // context and state cache are still there for the fonts to be released.
    void RunDeferredDeletions();

private:
    GUISDLHandler() = default;
    int32_t CollectReceivers(GUIContainer** receivers) const;
    void DeliverEvent(const void* event, GUIContainer** receivers, int32_t receiverCount,
                      bool& quit);

    int32_t count_ = 0;
    GUIContainer* stack_[kStackCapacity] = {};
    GUIObject** deferred_ = nullptr;
    int32_t deferredCapacity_ = 0;
    int32_t deferredCount_ = 0;
    bool flushing_ = false;
};

// The mouse state that HandleEvents fills and hands to every mouse
// operation; all 0 before the first event, kept from one call to the next.
GUIMouseState& GUIMouse();

// Draws every stacked container whose visible is true, from index 0 up,
// with the offset (0, 0).
void DrawGUIStack();
