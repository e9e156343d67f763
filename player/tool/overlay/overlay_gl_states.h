#pragma once

// The states the overlay draws with, for the lifetime of one object: window
// pixels with the origin at the top-left corner, alpha blending, no depth,
// no clipping, fill polygons, and nothing of the demo's lighting, culling,
// fog, tests, texture units or shaders. What the GL state cache covers is
// pushed and popped through it; what it does not cover is saved and put
// back as found, so that the demo's next frame starts where it stopped.

#include <GL/glew.h>

#include <array>
#include <cstdint>

// A fixed-function matrix read back as floats, which is how OpenGL keeps
// it, so that loading it back restores it bit for bit.
struct SavedMatrix {
    std::array<GLfloat, 16> values;
    bool identity;
};

class OverlayDrawingStates {
public:
    OverlayDrawingStates(int32_t windowWidth, int32_t windowHeight);
    ~OverlayDrawingStates();
    OverlayDrawingStates(const OverlayDrawingStates&) = delete;
    OverlayDrawingStates& operator=(const OverlayDrawingStates&) = delete;

private:
    void SetRawStates();
    void RestoreRawStates();
    void PushCachedStates(int32_t windowWidth, int32_t windowHeight);
    void PopCachedStates();

    SavedMatrix modelview_{};
    SavedMatrix texture_{};
    GLint program_ = 0;
    GLint textureEnvMode_ = GL_MODULATE;
};

// OpenGL's default pixel unpacking for the lifetime of one object, and no
// unpack buffer bound, so that a texture uploaded then reads its texels as
// given whatever a demo set before; the demo's settings are put back.
class DefaultPixelUnpacking {
public:
    DefaultPixelUnpacking();
    ~DefaultPixelUnpacking();
    DefaultPixelUnpacking(const DefaultPixelUnpacking&) = delete;
    DefaultPixelUnpacking& operator=(const DefaultPixelUnpacking&) = delete;

private:
    GLint unpackBuffer_ = 0;
};
