/*
 * Switches drawing between the window and two texture buffers, keeping the current GL context and
 * the installed state cache in step. drawTarget_ records which side is active and so decides what
 * a call has to switch. Beginning a drawing drops the buffer's attachments; a later bind attaches
 * the picture once per context and returns the record whose extents the drawing set.
 */
#include "render_texture.h"

#include "programming_error.h"

#include <algorithm>

namespace {

int32_t ClampToSize(int32_t value, int32_t size)
{
    return std::clamp(value, 0, size);
}

}  // namespace

RenderTexture::RenderTexture(std::unique_ptr<PbufferContext> context)
    : context_(std::move(context)),
      cache_(static_cast<uint32_t>(context_->Size()), static_cast<uint32_t>(context_->Size()))
{
    for (int32_t index = 0; index < 2; ++index) {
        TextureInfo& info = buffers_[index].info;
        info.texture = context_->Texture(index);
        info.width = context_->Size();
        info.height = context_->Size();
        // Until something is drawn, the picture is the whole (cleared) texture.
        info.uExtent = 1.0f;
        info.vExtent = 1.0f;
    }
    // A new context starts with states that differ from a fresh cache's
    // (blend factors, clip planes, projection, viewport): send it all of
    // the cache once, with no previous object to compare against.
    context_->MakePbufferCurrent();
    GLStateCache* window = SwapGLStatePointer(nullptr);
    InstallGLState(&cache_);
    SetGLStatePointer(window);
    context_->MakeWindowCurrent();
}

RenderTexture::~RenderTexture()
{
    EndRenderToTexture();
}

std::unique_ptr<PbufferContext> RenderTexture::ReleaseContext()
{
    // Must come before the move, because ending a drawing still calls through context_. Afterwards
    // drawTarget_ is kWindow, so the destructor returns early and never touches the null pointer.
    EndRenderToTexture();
    return std::move(context_);
}

void RenderTexture::ClearBuffers()
{
    context_->MakePbufferCurrent();
    GLStateCache* window = SwapGLStatePointer(&cache_);
    context_->ClearBuffers();
    SetGLStatePointer(window);
    context_->MakeWindowCurrent();
}

// Clears both flags together, so each context has to attach the picture again after the next
// drawing.
void RenderTexture::Detach(int32_t index)
{
    Buffer& buffer = buffers_[index];
    if (!buffer.attached[kInWindow] && !buffer.attached[kInPbuffer]) {
        return;
    }
    PushBoundTexture(buffer.info.texture);
    context_->ReleaseTexImage(index);
    PopBoundTexture();
    buffer.attached = {false, false};
}

void RenderTexture::BeginRenderToTexture(int32_t buffer, int32_t width, int32_t height)
{
    const int32_t index = Index(buffer);
    if (index != drawTarget_) {
        Detach(index);
        // Only the step away from the window saves its cache. Going straight from buffer 0 to
        // buffer 1 skips this, or savedWindowCache_ would be overwritten with cache_.
        if (drawTarget_ == kWindow) {
            context_->MakePbufferCurrent();
            savedWindowCache_ = SwapGLStatePointer(&cache_);
        }
        context_->SelectDrawBuffer(index);
        drawTarget_ = index;
    }
    TextureInfo& info = buffers_[index].info;
    const int32_t w = ClampToSize(width, info.width);
    const int32_t h = ClampToSize(height, info.height);
    // A width of 640 in a texture of 1024 gives 0.625, the part of the texture that holds the
    // picture.
    info.uExtent = static_cast<float>(static_cast<double>(w) / info.width);
    info.vExtent = static_cast<float>(static_cast<double>(h) / info.height);
    SetViewport(0, GetScreenHeight() - h, w, h);
}

void RenderTexture::EndRenderToTexture()
{
    if (drawTarget_ == kWindow) {
        return;
    }
    context_->MakeWindowCurrent();
    SetGLStatePointer(savedWindowCache_);
    savedWindowCache_ = nullptr;
    drawTarget_ = kWindow;
}

TextureInfo* RenderTexture::BindRenderTexture(int32_t buffer)
{
    const int32_t index = Index(buffer);
    // kWindow is -1, so this cannot match while the window is the target.
    if (index == drawTarget_) {
        RaiseProgrammingError("a render texture buffer bound while it is being drawn into");
    }
    Buffer& entry = buffers_[index];
    const Context context = CurrentContext();
    if (!entry.attached[context]) {
        PushBoundTexture(entry.info.texture);
        context_->BindTexImage(index);
        PopBoundTexture();
        entry.attached[context] = true;
    }
    return &entry.info;
}
