#pragma once

#include <cstdint>

// The platform side of the render texture: a pbuffer with a GL context of
// its own that shares textures with the window's context, and two colour
// buffers, 0 (the front, "Render1") and 1 (the back, "Render2"), each of
// which is a texture of Size() x Size() pixels. Everything that switches GL
// contexts or selects what the pbuffer's context draws into goes through
// here, where a test can see it.
class PbufferContext {
public:
    virtual ~PbufferContext() = default;

    // Width and height of both textures, and of what the pbuffer's context
    // draws into.
    virtual int32_t Size() const = 0;
    // The texture name of buffer 0 or 1.
    virtual uint32_t Texture(int32_t buffer) const = 0;

    // Makes the pbuffer's context current on this thread.
    virtual void MakePbufferCurrent() = 0;
    // Makes the window's context current again.
    virtual void MakeWindowCurrent() = 0;
    // Directs the pbuffer context's drawing into buffer 0 or 1.
    virtual void SelectDrawBuffer(int32_t buffer) = 0;
    // Makes the buffer's picture usable as its texture in the context that
    // is current: what was drawn into it is complete and visible there. The
    // caller has bound the texture through the GL state cache around it.
    virtual void BindTexImage(int32_t buffer) = 0;
    // The buffer is about to be drawn into again.
    virtual void ReleaseTexImage(int32_t buffer) = 0;
    // Clears both buffers to transparent black, as they are when made. The
    // pbuffer's context is current, with its states as a fresh cache has
    // them.
    virtual void ClearBuffers() = 0;
};
