#pragma once

// The GL side of a toolkit screen in a window of its own: a GL state cache
// installed for the window, a painter with the default font size 16, a clip
// rectangle of the whole window, and a viewport and projection of one unit
// per pixel with the origin at the top-left corner and y down.

#include "gl_state_cache.h"

class GUIScreen {
public:
    // Needs a current GL context.
    GUIScreen(int width, int height);
    // Pops the viewport and projection, runs the deferred deletions (the
    // fonts of deleted widgets are released through this screen's painter
    // and cache, in its context), then removes the painter and uninstalls
    // the cache. Containers of this screen must be off the stack and
    // deleted by then.
    ~GUIScreen();
    GUIScreen(const GUIScreen&) = delete;
    GUIScreen& operator=(const GUIScreen&) = delete;

    // Clears and draws every stacked container.
    void Redraw();

private:
    GLStateCache cache_;
};
