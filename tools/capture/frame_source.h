#pragma once

#include "demo.h"
#include "frame.h"

struct SDL_Surface;

// Reads the picture of the frame just played, before it is presented: the
// window's back buffer through glReadPixels, or output surface 0 for a demo
// that does not use OpenGL.
class FrameSource {
public:
    FrameSource(const Demo& demo, const SDL_Surface* screen);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Throws std::runtime_error when the picture cannot be read.
    void Read(Frame& frame) const;

private:
    void ReadSurface(Frame& frame) const;

    const Demo& demo_;
    int width_;
    int height_;
};
