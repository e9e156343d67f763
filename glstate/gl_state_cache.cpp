#include "gl_state_cache.h"

#include <GL/glew.h>

namespace {

constexpr uint32_t kInitialValues[kGLStateCount] = {
    0,           // Blend: off
    GL_ZERO,     // BlendSrc
    GL_ZERO,     // BlendDst
    GL_FUNC_ADD, // BlendEquation
    0xFFFFFFFF,  // Color: opaque white
    0,           // ClearColor: transparent black
    15,          // ColorMask: all channels
    0,           // DepthTest: off
    1,           // DepthMask: on
    GL_SMOOTH,   // ShadeModel
    0,           // ClipPlanes: off
    1000,        // ClipMaxX
    0,           // ClipMinX
    700,         // ClipMaxY
    0,           // ClipMinY
};

// The default projection is a frustum centred on the screen whose y axis
// points down, like window pixels.
ProjectionEntry DefaultProjection(double width, double height)
{
    return ProjectionEntry{-width / 2, width / 2, height / 2, -height / 2, 1.0, 1000.0, false};
}

}  // namespace

GLStateCache::GLStateCache(uint32_t screenWidth, uint32_t screenHeight)
    : width(screenWidth),
      height(screenHeight),
      texture2D{false},
      texture2DTop(0),
      boundTexture{0},
      boundTextureTop(0),
      matrixMode{GL_MODELVIEW},
      matrixModeTop(0),
      viewport{{0, 0, static_cast<int32_t>(screenWidth), static_cast<int32_t>(screenHeight)}},
      viewportTop(0),
      projection{DefaultProjection(width, height)},
      projectionTop(0),
      valueTop{},
      values{},
      counters{0, 0}
{
    for (int32_t index = 0; index < kGLStateCount; ++index) {
        values[index][0] = kInitialValues[index];
    }
}
