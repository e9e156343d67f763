// What each value state sends to OpenGL when its current entry changes.

#include "gl_state_internal.h"

#include <GL/glew.h>

namespace {

// Senders receive no value and read the top entry here, so a new value must be stored before its
// sender runs.
uint32_t CurrentValue(const GLStateCache& cache, GLStateId id)
{
    const auto index = static_cast<int32_t>(id);
    return cache.values[index][cache.valueTop[index]];
}

void SendCapability(GLStateCache& cache, GLenum capability, bool enabled)
{
    if (enabled) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
    CountGLCall(cache);
}

double ColorChannel(uint32_t color, int shift)
{
    // Dividing by 255 maps a full byte to exactly 1.0; 0x80 becomes about 0.502.
    return static_cast<double>((color >> shift) & 0xFFu) / 255.0;
}

float ClearColorChannel(uint32_t color, int shift)
{
    // Multiplies by a rounded reciprocal in float, which may differ in the last bit from
    // ColorChannel's division.
    constexpr float kByteScale = 1.0f / 255.0f;
    return static_cast<float>((color >> shift) & 0xFFu) * kByteScale;
}

GLboolean MaskBit(uint32_t mask, int bit)
{
    return ((mask >> bit) & 1u) != 0 ? GL_TRUE : GL_FALSE;
}

// A bound of a clip state is a signed value kept in 32 unsigned bits.
double ClipBound(const GLStateCache& cache, GLStateId id)
{
    // Without the step through int32_t, a stored -50 (0xFFFFFFCE) would read as 4294967246.
    return static_cast<double>(static_cast<int32_t>(CurrentValue(cache, id)));
}

// OpenGL keeps points where a*x + b*y + d >= 0, and fixes the plane using the modelview matrix
// current at this call; later matrix changes do not move it.
void SendClipPlane(GLStateCache& cache, GLenum plane, double a, double b, double d)
{
    const GLdouble equation[4] = {a, b, 0.0, d};
    glClipPlane(plane, equation);
    CountGLCall(cache);
}

void SendBlend(GLStateCache& cache)
{
    SendCapability(cache, GL_BLEND, CurrentValue(cache, GLStateId::Blend) != 0);
}

// Serves both factors, since OpenGL takes them in one call. Changing source and then destination
// sends two calls, the first pairing the new source with the old destination.
void SendBlendFunc(GLStateCache& cache)
{
    glBlendFunc(CurrentValue(cache, GLStateId::BlendSrc), CurrentValue(cache, GLStateId::BlendDst));
    CountGLCall(cache);
}

void SendBlendEquation(GLStateCache& cache)
{
    // An extension entry point: without a driver that offers it there is
    // nothing to call.
    if (glBlendEquation == nullptr) {
        // Nothing was sent, so no call is counted.
        return;
    }
    glBlendEquation(CurrentValue(cache, GLStateId::BlendEquation));
    CountGLCall(cache);
}

void SendColor(GLStateCache& cache)
{
    const uint32_t color = CurrentValue(cache, GLStateId::Color);
    // Reorders 0xAARRGGBB into red, green, blue, alpha: 0x80FF0000 is half-transparent red.
    glColor4d(ColorChannel(color, 16), ColorChannel(color, 8), ColorChannel(color, 0),
              ColorChannel(color, 24));
    CountGLCall(cache);
}

void SendClearColor(GLStateCache& cache)
{
    const uint32_t color = CurrentValue(cache, GLStateId::ClearColor);
    glClearColor(ClearColorChannel(color, 16), ClearColorChannel(color, 8),
                 ClearColorChannel(color, 0), ClearColorChannel(color, 24));
    CountGLCall(cache);
}

void SendColorMask(GLStateCache& cache)
{
    const uint32_t mask = CurrentValue(cache, GLStateId::ColorMask);
    // A mask of 7 writes the colours but leaves alpha alone; 8 writes only alpha.
    glColorMask(MaskBit(mask, 2), MaskBit(mask, 1), MaskBit(mask, 0), MaskBit(mask, 3));
    CountGLCall(cache);
}

void SendDepthTest(GLStateCache& cache)
{
    SendCapability(cache, GL_DEPTH_TEST, CurrentValue(cache, GLStateId::DepthTest) != 0);
}

void SendDepthMask(GLStateCache& cache)
{
    glDepthMask(CurrentValue(cache, GLStateId::DepthMask) != 0 ? GL_TRUE : GL_FALSE);
    CountGLCall(cache);
}

void SendShadeModel(GLStateCache& cache)
{
    glShadeModel(CurrentValue(cache, GLStateId::ShadeModel));
    CountGLCall(cache);
}

void SendClipPlanes(GLStateCache& cache)
{
    const bool enabled = CurrentValue(cache, GLStateId::ClipPlanes) != 0;
    constexpr GLenum kPlanes[] = {GL_CLIP_PLANE0, GL_CLIP_PLANE1, GL_CLIP_PLANE2, GL_CLIP_PLANE3};
    for (GLenum plane : kPlanes) {
        // One change of this state therefore counts as four GL calls.
        SendCapability(cache, plane, enabled);
    }
}

void SendClipMaxX(GLStateCache& cache)
{
    // With a bound of 1000 the test is -x + 1000 >= 0, which keeps x <= 1000.
    SendClipPlane(cache, GL_CLIP_PLANE0, -1.0, 0.0, ClipBound(cache, GLStateId::ClipMaxX));
}

void SendClipMinX(GLStateCache& cache)
{
    // A bound of -50 gives x + 50 >= 0. The negation happens in double, so even the lowest int32
    // has a valid opposite.
    SendClipPlane(cache, GL_CLIP_PLANE1, 1.0, 0.0, -ClipBound(cache, GLStateId::ClipMinX));
}

void SendClipMaxY(GLStateCache& cache)
{
    SendClipPlane(cache, GL_CLIP_PLANE2, 0.0, -1.0, ClipBound(cache, GLStateId::ClipMaxY));
}

void SendClipMinY(GLStateCache& cache)
{
    SendClipPlane(cache, GL_CLIP_PLANE3, 0.0, 1.0, -ClipBound(cache, GLStateId::ClipMinY));
}

using ValueSender = void (*)(GLStateCache&);

// Indexed by GLStateId.
constexpr ValueSender kValueSenders[kGLStateCount] = {
    SendBlend,      SendBlendFunc,  SendBlendFunc, SendBlendEquation, SendColor,
    SendClearColor, SendColorMask,  SendDepthTest, SendDepthMask,     SendShadeModel,
    SendClipPlanes, SendClipMaxX,   SendClipMinX,  SendClipMaxY,      SendClipMinY,
};

}  // namespace

void SendValueState(GLStateCache& cache, int32_t index)
{
    // The index is used as it comes and must lie in 0..14; the table's order has to match
    // GLStateId.
    kValueSenders[index](cache);
}
