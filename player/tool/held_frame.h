#pragma once

#include <cstdint>

// The last frame of an OpenGL demo, kept in a texture while the demo is
// paused and drawn again for each paused frame: the demo's effects run only
// once for a paused time, so the picture cannot change while it stands still
// (a feedback effect would move on with every drawing).
class HeldFrame {
public:
    HeldFrame(int32_t width, int32_t height);
    ~HeldFrame();
    HeldFrame(const HeldFrame&) = delete;
    HeldFrame& operator=(const HeldFrame&) = delete;

    // Copies the window's back buffer. Needs the window's GL context.
    void Take();
    // Draws the picture over the whole window, pixel for pixel, leaving every
    // GL state as it found it.
    void Draw() const;

private:
    int32_t width_;
    int32_t height_;
    uint32_t texture_ = 0;
};
