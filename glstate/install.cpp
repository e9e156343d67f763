// Making an object current and bringing OpenGL in line with it.

#include "gl_state_internal.h"

namespace {

// Every value state is sent, whatever OpenGL held: the toggled value first,
// so that the real value is always a change.
void SendAllValueStates(GLStateCache& cache)
{
    for (int32_t index = 0; index < kGLStateCount; ++index) {
        const uint32_t value = cache.values[index][cache.valueTop[index]];
        SetValueEntry(cache, index, value == 0 ? 1 : 0);
        SetValueEntry(cache, index, value);
    }
}

template <typename Entry, typename Send>
void SendTopIfDifferent(GLStateCache& cache, const GLStateCache* previous,
                        Entry (GLStateCache::*entries)[kGLStateStackDepth],
                        int32_t GLStateCache::*top, Send send)
{
    const Entry& current = (cache.*entries)[cache.*top];
    if (previous == nullptr || (previous->*entries)[previous->*top] != current) {
        send(cache, current);
    }
}

// The previous object is taken to describe what OpenGL holds, so only the
// stack tops that differ from it are sent.
void SendStackTops(GLStateCache& cache, const GLStateCache* previous)
{
    using C = GLStateCache;
    SendTopIfDifferent(cache, previous, &C::texture2D, &C::texture2DTop, SendTexture2D);
    SendTopIfDifferent(cache, previous, &C::boundTexture, &C::boundTextureTop, SendBoundTexture);
    SendTopIfDifferent(cache, previous, &C::matrixMode, &C::matrixModeTop, SendMatrixMode);
    SendTopIfDifferent(cache, previous, &C::viewport, &C::viewportTop, SendViewport);
    SendTopIfDifferent(cache, previous, &C::projection, &C::projectionTop, SendProjection);
}

}  // namespace

GLStateCache* InstallGLState(GLStateCache* cache)
{
    GLStateCache* previous = SwapGLStatePointer(cache);
    if (cache != nullptr) {
        SendAllValueStates(*cache);
        SendStackTops(*cache, previous);
    }
    return previous;
}
