/*
 * Reads state back from the current OpenGL context and compares it, through gtest expectations,
 * with the top entry of each stack in a GL state cache. ExpectOpenGLHoldsTheCache first checks the
 * value states, then the texture, matrix mode, viewport and projection stacks. Cached values are
 * brought into OpenGL's form before comparing: packed colours become channels, viewports measured
 * from the top are turned over, and projection bounds become a matrix. The code only queries, so
 * it can run between any two steps of a test while a context is current.
 */
#include "gl_state_readback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

std::array<GLint, 4> GLViewport()
{
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return viewport;
}

GLint GLInteger(GLenum name)
{
    // name must be a state with a single value: OpenGL writes as many integers as the state has,
    // and there is room for one.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

std::array<GLfloat, 4> GLFloats4(GLenum name)
{
    std::array<GLfloat, 4> values{};
    glGetFloatv(name, values.data());
    return values;
}

std::array<GLboolean, 4> GLBooleans4(GLenum name)
{
    std::array<GLboolean, 4> values{};
    glGetBooleanv(name, values.data());
    return values;
}

std::array<GLdouble, 4> GLClipPlane(GLenum plane)
{
    std::array<GLdouble, 4> equation{};
    glGetClipPlane(plane, equation.data());
    return equation;
}

namespace {

using S = GLStateId;

// The matrix glOrtho or glFrustum builds from a projection entry, in
// OpenGL's column-major order.
std::array<double, 16> ProjectionMatrix(const ProjectionEntry& p)
{
    // The extents are signed and must not be zero, as they are divisors. For left 0, right 640,
    // bottom 480, top 0, w is 640 and h is -480, which gives an x scale of 0.003125 and
    // translations of -1 and 1.
    const double w = p.right - p.left, h = p.top - p.bottom, d = p.zFar - p.zNear;
    if (p.orthographic)
        return {2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, -2 / d, 0,
                -(p.right + p.left) / w, -(p.top + p.bottom) / h, -(p.zFar + p.zNear) / d, 1};
    // The -1 in element 11 copies the negated eye depth into w, which makes the later division by
    // w shrink distant things.
    return {2 * p.zNear / w, 0, 0, 0, 0, 2 * p.zNear / h, 0, 0,
            (p.right + p.left) / w, (p.top + p.bottom) / h, -(p.zFar + p.zNear) / d, -1,
            0, 0, -2 * p.zFar * p.zNear / d, 0};
}

std::array<double, 4> Unpacked(uint32_t argb)
{
    // Alpha sits in the top byte but goes last in the result, to match OpenGL's order: 0x80FF0000
    // becomes {1, 0, 0, 0.502}.
    return {((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
            (argb >> 24) / 255.0};
}

void ExpectColour(GLenum name, uint32_t argb, const char* what)
{
    const auto held = GLFloats4(name);
    const auto expected = Unpacked(argb);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(held[i], expected[i], 1e-6) << what << " channel " << i;
}

void ExpectValueStatesHeld(const GLStateCache& c)
{
    // Each state has its own stack, so the current value is found through that state's own top
    // index.
    auto value = [&](S id) { return c.values[int(id)][c.valueTop[int(id)]]; };
    EXPECT_EQ(glIsEnabled(GL_BLEND) != 0, value(S::Blend) != 0);
    EXPECT_EQ(uint32_t(GLInteger(GL_BLEND_SRC)), value(S::BlendSrc));
    EXPECT_EQ(uint32_t(GLInteger(GL_BLEND_DST)), value(S::BlendDst));
    EXPECT_EQ(uint32_t(GLInteger(GL_BLEND_EQUATION)), value(S::BlendEquation));
    ExpectColour(GL_CURRENT_COLOR, value(S::Color), "colour");
    ExpectColour(GL_COLOR_CLEAR_VALUE, value(S::ClearColor), "clear colour");
    const auto mask = GLBooleans4(GL_COLOR_WRITEMASK);
    // The mask's bits lie in the same order as the colour bytes: alpha is bit 3, red 2, green 1,
    // blue 0. A value of 11 (binary 1011) thus expects {0, 1, 1, 1}.
    const uint32_t colorMask = value(S::ColorMask);
    EXPECT_EQ(mask, (std::array<GLboolean, 4>{GLboolean((colorMask >> 2) & 1),
                                              GLboolean((colorMask >> 1) & 1),
                                              GLboolean(colorMask & 1),
                                              GLboolean((colorMask >> 3) & 1)}));
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST) != 0, value(S::DepthTest) != 0);
    EXPECT_EQ(GLInteger(GL_DEPTH_WRITEMASK) != 0, value(S::DepthMask) != 0);
    EXPECT_EQ(uint32_t(GLInteger(GL_SHADE_MODEL)), value(S::ShadeModel));
    // One cached flag stands for four planes, which have to be on or off together.
    for (GLenum plane = GL_CLIP_PLANE0; plane <= GL_CLIP_PLANE3; ++plane)
        EXPECT_EQ(glIsEnabled(plane) != 0, value(S::ClipPlanes) != 0);
    // Bounds are stored unsigned but may be negative: 0xFFFFFFF6 must be read as -10, not
    // 4294967286.
    const auto bound = [&](S id) { return double(int32_t(value(id))); };
    // A plane keeps points where its equation is not negative, so {-1, 0, 0, max} means x <= max.
    // OpenGL transforms planes by the modelview matrix when they are set, so these exact
    // comparisons need it to have been the identity then.
    EXPECT_EQ(GLClipPlane(GL_CLIP_PLANE0), (std::array<double, 4>{-1, 0, 0, bound(S::ClipMaxX)}));
    EXPECT_EQ(GLClipPlane(GL_CLIP_PLANE1), (std::array<double, 4>{1, 0, 0, -bound(S::ClipMinX)}));
    EXPECT_EQ(GLClipPlane(GL_CLIP_PLANE2), (std::array<double, 4>{0, -1, 0, bound(S::ClipMaxY)}));
    EXPECT_EQ(GLClipPlane(GL_CLIP_PLANE3), (std::array<double, 4>{0, 1, 0, -bound(S::ClipMinY)}));
}

void ExpectStacksHeld(const GLStateCache& c)
{
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D) != 0, c.texture2D[c.texture2DTop]);
    EXPECT_EQ(uint32_t(GLInteger(GL_TEXTURE_BINDING_2D)), c.boundTexture[c.boundTextureTop]);
    EXPECT_EQ(uint32_t(GLInteger(GL_MATRIX_MODE)), c.matrixMode[c.matrixModeTop]);
    const ViewportEntry& v = c.viewport[c.viewportTop];
    const GLint screenHeight = static_cast<GLint>(c.height);
    // OpenGL counts y from the bottom: on a screen 480 high, a viewport at y 10 with height 100 is
    // held at 370.
    EXPECT_EQ(GLViewport(),
              (std::array<GLint, 4>{v.x, screenHeight - v.y - v.height, v.width, v.height}));
    std::array<GLdouble, 16> held{};
    glGetDoublev(GL_PROJECTION_MATRIX, held.data());
    const auto expected = ProjectionMatrix(c.projection[c.projectionTop]);
    // The tolerance grows with the element, since OpenGL may hold it as a float: an expected -20
    // may be off by 0.000021.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(held[i], expected[i], 1e-6 * (1 + std::abs(expected[i]))) << "element " << i;
}

}  // namespace

// OpenGL must hold exactly the cache's current entries.
void ExpectOpenGLHoldsTheCache(const GLStateCache& cache, const std::string& step)
{
    SCOPED_TRACE("after " + step);
    ExpectValueStatesHeld(cache);
    ExpectStacksHeld(cache);
}
