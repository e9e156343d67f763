// GL_TEXTURE_2D, the bound texture, the matrix mode, the viewport and the
// projection: stacks whose entries are sent as they change.

#include "entry_stack.h"
#include "gl_state_internal.h"

namespace {

// The returned EntryStack is only a view: it points at the cache's array and refers to its top
// index, so the stack steps, which take it by value, still move the cache's own top.
EntryStack<bool> Texture2DStack(GLStateCache& cache)
{
    return {cache.texture2D, cache.texture2DTop, "GL_TEXTURE_2D stack overflow",
            "GL_TEXTURE_2D stack popped at its bottom"};
}

EntryStack<uint32_t> BoundTextureStack(GLStateCache& cache)
{
    return {cache.boundTexture, cache.boundTextureTop, "bound texture stack overflow",
            "bound texture stack popped at its bottom"};
}

EntryStack<uint32_t> MatrixModeStack(GLStateCache& cache)
{
    return {cache.matrixMode, cache.matrixModeTop, "matrix mode stack overflow",
            "matrix mode stack popped at its bottom"};
}

EntryStack<ViewportEntry> ViewportStack(GLStateCache& cache)
{
    return {cache.viewport, cache.viewportTop, "viewport stack overflow",
            "viewport stack popped at its bottom"};
}

EntryStack<ProjectionEntry> ProjectionStack(GLStateCache& cache)
{
    return {cache.projection, cache.projectionTop, "projection stack overflow",
            "projection stack popped at its bottom"};
}

// Binds the cache to a send function, for the stack steps.
template <typename Send>
auto Sender(GLStateCache& cache, Send send)
{
    // Holds the cache by reference, so the result must not outlive it; here it is used up within
    // one stack step.
    return [&cache, send](const auto& entry) { send(cache, entry); };
}

}  // namespace

// Reports whether a call was sent but leaves the operation uncounted, because SendProjection uses
// this as an inner step; counting here would add matrix mode operations to each projection sent.
bool PushMatrixModeEntry(GLStateCache& cache, uint32_t mode)
{
    return PushStackEntry(MatrixModeStack(cache), mode, Sender(cache, SendMatrixMode));
}

bool PopMatrixModeEntry(GLStateCache& cache)
{
    return PopStackEntry(MatrixModeStack(cache), Sender(cache, SendMatrixMode));
}

void PushTexture2D(bool enabled)
{
    GLStateCache& cache = CurrentGLStateCache();
    // Pushing true over false sends glEnable. Pushing true again sends nothing and counts as
    // unchanged, yet still takes an entry that needs its own pop.
    CountOperation(cache, PushStackEntry(Texture2DStack(cache), enabled, Sender(cache, SendTexture2D)));
}

void PopTexture2D()
{
    GLStateCache& cache = CurrentGLStateCache();
    CountOperation(cache, PopStackEntry(Texture2DStack(cache), Sender(cache, SendTexture2D)));
}

void SetBoundTexture(uint32_t texture)
{
    GLStateCache& cache = CurrentGLStateCache();
    // Overwrites the top entry at the same depth, so the value it replaces cannot be popped back.
    CountOperation(cache,
                   SetStackEntry(BoundTextureStack(cache), texture, Sender(cache, SendBoundTexture)));
}

void PushBoundTexture(uint32_t texture)
{
    GLStateCache& cache = CurrentGLStateCache();
    CountOperation(cache,
                   PushStackEntry(BoundTextureStack(cache), texture, Sender(cache, SendBoundTexture)));
}

void PopBoundTexture()
{
    GLStateCache& cache = CurrentGLStateCache();
    // With 7 below 5, the pop binds 7 again; with 5 below 5, it sends nothing.
    CountOperation(cache, PopStackEntry(BoundTextureStack(cache), Sender(cache, SendBoundTexture)));
}

void PushMatrixMode(uint32_t mode)
{
    GLStateCache& cache = CurrentGLStateCache();
    CountOperation(cache, PushMatrixModeEntry(cache, mode));
}

void PopMatrixMode()
{
    GLStateCache& cache = CurrentGLStateCache();
    CountOperation(cache, PopMatrixModeEntry(cache));
}

void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height)
{
    GLStateCache& cache = CurrentGLStateCache();
    const ViewportEntry viewport{x, y, width, height};
    // Entries are compared and stored with their top-left origin; SendViewport does the flip. On a
    // screen 600 high, y = 10 and height = 100 reach OpenGL as 490.
    CountOperation(cache, SetStackEntry(ViewportStack(cache), viewport, Sender(cache, SendViewport)));
}

void PushViewport(int32_t x, int32_t y, int32_t width, int32_t height)
{
    GLStateCache& cache = CurrentGLStateCache();
    const ViewportEntry viewport{x, y, width, height};
    CountOperation(cache, PushStackEntry(ViewportStack(cache), viewport, Sender(cache, SendViewport)));
}

void PopViewport()
{
    GLStateCache& cache = CurrentGLStateCache();
    CountOperation(cache, PopStackEntry(ViewportStack(cache), Sender(cache, SendViewport)));
}

void PushProjection(double left, double right, double bottom, double top, double zNear,
                    double zFar, bool orthographic)
{
    GLStateCache& cache = CurrentGLStateCache();
    const ProjectionEntry projection{left, right, bottom, top, zNear, zFar, orthographic};
    // A projection that differs is sent through SendProjection, which briefly pushes
    // GL_PROJECTION, so the matrix mode stack needs a free entry as well.
    CountOperation(cache,
                   PushStackEntry(ProjectionStack(cache), projection, Sender(cache, SendProjection)));
}

void PopProjection()
{
    GLStateCache& cache = CurrentGLStateCache();
    // The old matrix is rebuilt from its stored arguments, not taken from OpenGL's own matrix
    // stack, and only when it differs from the popped one.
    CountOperation(cache, PopStackEntry(ProjectionStack(cache), Sender(cache, SendProjection)));
}
