#pragma once

// The player's window as X shows it, read with xwininfo. SDL 1.2 draws into
// a child window: in a window of its own (the one with the program's class)
// or, full screen, in an unnamed top-level window over the whole screen.

#include <string>

struct PlayerWindow {
    bool found = false;
    bool fullscreen = false;
    int width = 0;   // of the window SDL draws into: the video mode
    int height = 0;
    int screenWidth = 0;  // of the window that holds it
    int screenHeight = 0;
};

std::ostream& operator<<(std::ostream& out, const PlayerWindow& window);

// The player's drawing window now; found is false when there is none.
PlayerWindow FindPlayerWindow();
