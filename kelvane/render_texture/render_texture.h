#pragma once

#include "gl_state_cache.h"
#include "morvex_texture.h"
#include "pbuffer_context.h"

#include <array>
#include <cstdint>
#include <memory>

// Kelvane's off-screen target: two buffers of a pbuffer, 0 ("Render1") and
// 1 ("Render2"), each also a texture that the window's context (and any
// effect library, through 'TXTR' resources) can draw with. Any buffer
// number other than 0 means buffer 1.
//
// While something is drawn into a buffer, the pbuffer's context is current
// and so is its own GL state cache, swapped in for the window's; ending the
// drawing puts the window's context and cache back. Every Begin is followed
// by an End before the effect returns (TextureDrawingScope sees to it).
class RenderTexture {
public:
    static constexpr int32_t kWindow = -1;

    // Takes the platform's pbuffer and brings the pbuffer's context into
    // agreement with a fresh cache of its size, once, with the pbuffer
    // current; the window's context is current again afterwards.
    explicit RenderTexture(std::unique_ptr<PbufferContext> context);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    // Gives up the pbuffer, to be taken by a new render texture that clears
    // it (ClearBuffers): a GL context costs far more to make than to clear.
    std::unique_ptr<PbufferContext> ReleaseContext();
    // Clears both buffers as a new pbuffer's are, through a fresh cache.
    void ClearBuffers();

    // Directs drawing into buffer, over its lower-left width x height
    // pixels (each clamped to 0..Size(): the cache must never hold a
    // viewport that OpenGL refused).
    void BeginRenderToTexture(int32_t buffer, int32_t width, int32_t height);
    // Back to the window; nothing when nothing is being drawn.
    void EndRenderToTexture();
    // The buffer's record, its picture usable as a texture in the current
    // context. Binding the buffer that is being drawn into is a programming
    // error.
    TextureInfo* BindRenderTexture(int32_t buffer);

    // kWindow, 0 or 1.
    int32_t DrawTarget() const { return drawTarget_; }
    int32_t Size() const { return context_->Size(); }
    const TextureInfo& Info(int32_t buffer) const { return buffers_[Index(buffer)].info; }
    const GLStateCache& PbufferCache() const { return cache_; }

private:
    // Where a buffer's picture has been made usable. On this platform that
    // is per context: the window's context must bind the texture again
    // after the pbuffer's context drew into it.
    enum Context { kInWindow = 0, kInPbuffer = 1 };

    struct Buffer {
        std::array<bool, 2> attached{};
        TextureInfo info{};
    };

    static int32_t Index(int32_t buffer) { return buffer == 0 ? 0 : 1; }
    Context CurrentContext() const { return drawTarget_ == kWindow ? kInWindow : kInPbuffer; }
    void Detach(int32_t index);

    std::unique_ptr<PbufferContext> context_;
    GLStateCache cache_;
    GLStateCache* savedWindowCache_ = nullptr;
    int32_t drawTarget_ = kWindow;
    std::array<Buffer, 2> buffers_;
};

// Ends the drawing into the render texture when the scope is left, also by
// an exception: the player must never get control back with the pbuffer's
// context current.
class TextureDrawingScope {
public:
    explicit TextureDrawingScope(RenderTexture& target) : target_(target) {}
    ~TextureDrawingScope() { target_.EndRenderToTexture(); }
    TextureDrawingScope(const TextureDrawingScope&) = delete;
    TextureDrawingScope& operator=(const TextureDrawingScope&) = delete;

private:
    RenderTexture& target_;
};
