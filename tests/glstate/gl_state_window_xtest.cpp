// The cache against a real OpenGL context: what OpenGL holds after the
// cache's calls, and what it draws.

#include "gl_state_cache.h"
#include "gl_state_readback.h"
#include "gl_test_window.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using S = GLStateId;

// The window and the cache share this size, so viewport positions computed by the cache match real
// pixels.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A pixel without its alpha, so that comparisons do not depend on whether the window stores one.
struct Rgb {
    int r;
    int g;
    int b;
};

bool operator==(const Rgb& a, const Rgb& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Makes a failed comparison print the channels as numbers.
std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Takes y from the top, as the cache's viewports do, so expected positions need no flipping.
Rgb PixelFromTop(int x, int y)
{
    const TestPixel pixel = ReadPixelFromTop(x, y);
    return Rgb{pixel.r, pixel.g, pixel.b};
}

// Fills the whole viewport when the projection runs from 0 to 1 on both axes. The colour is
// whatever the cache sent last.
void DrawUnitQuad()
{
    glBegin(GL_QUADS);
    glVertex2d(0, 0);
    glVertex2d(1, 0);
    glVertex2d(1, 1);
    glVertex2d(0, 1);
    glEnd();
}

// Spans the window in pixel units, for a projection with the window's own bounds.
void DrawWindowQuad()
{
    glBegin(GL_QUADS);
    glVertex2d(0, 0);
    glVertex2d(kWidth, 0);
    glVertex2d(kWidth, kHeight);
    glVertex2d(0, kHeight);
    glEnd();
}

// Installing sends deliberately toggled values first, some of them not
// valid enums; only what follows matters.
void DiscardGLErrors()
{
    // One call returns and clears a single error, and several can be pending, so it is repeated
    // until none is left.
    while (glGetError() != GL_NO_ERROR) {
    }
}

// One window per process: every close makes the X server reset itself.
class GLStateWindowTest : public ::testing::Test {
protected:
    // The result is kept as text, empty on success, because the window opens once for the suite
    // and SetUp checks it for each test.
    static void SetUpTestSuite() { windowError = OpenTestGLWindow(kWidth, kHeight); }

    static void TearDownTestSuite() { CloseTestGLWindow(); }

    void SetUp() override
    {
        // A fatal failure in SetUp keeps GoogleTest from running the test body without a window.
        ASSERT_TRUE(windowError.empty()) << windowError;
        InstallGLState(&cache);
        // Must follow the install and precede the test body, so that the check in TearDown sees
        // only errors raised by the test itself.
        DiscardGLErrors();
    }

    void TearDown() override
    {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        InstallGLState(nullptr);
    }

    // Static because GoogleTest builds a new fixture object for each test while the window
    // outlives them all.
    static inline std::string windowError;
    // A fresh cache per test. The context keeps what an earlier test left, and installing this
    // object brings it back to the initial state.
    GLStateCache cache{kWidth, kHeight};
};

// Reads the state back from OpenGL and compares it with the cache's initial values.
TEST_F(GLStateWindowTest, InstallLeavesOpenGLInTheCachedState)
{
    EXPECT_EQ(GLViewport(), (std::array<GLint, 4>{0, 0, kWidth, kHeight}));
    EXPECT_EQ(GLInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(GLInteger(GL_BLEND_SRC_RGB), GL_ZERO);
    EXPECT_EQ(GLInteger(GL_BLEND_DST_RGB), GL_ZERO);
    EXPECT_EQ(GLInteger(GL_BLEND_EQUATION_RGB), GL_FUNC_ADD);
    EXPECT_EQ(GLFloats4(GL_CURRENT_COLOR), (std::array<GLfloat, 4>{1, 1, 1, 1}));
    EXPECT_EQ(GLFloats4(GL_COLOR_CLEAR_VALUE), (std::array<GLfloat, 4>{0, 0, 0, 0}));
    EXPECT_EQ(GLBooleans4(GL_COLOR_WRITEMASK),
              (std::array<GLboolean, 4>{GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE}));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLboolean depthMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_TRUE(depthMask);
    EXPECT_EQ(GLInteger(GL_SHADE_MODEL), GL_SMOOTH);
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE0));
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE3));
    // OpenGL stores a plane transformed by the inverse of the modelview matrix in force when it is
    // set. The numbers come back unchanged because that matrix is the identity.
    EXPECT_EQ(GLClipPlane(GL_CLIP_PLANE0), (std::array<GLdouble, 4>{-1, 0, 0, 1000}));
    EXPECT_EQ(GLClipPlane(GL_CLIP_PLANE2), (std::array<GLdouble, 4>{0, -1, 0, 700}));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(GLInteger(GL_TEXTURE_BINDING_2D), 0);
}

// glFrustum(-160, 160, 120, -120, 1, 1000), column by column.
TEST_F(GLStateWindowTest, InstallLoadsTheDefaultFrustum)
{
    GLfloat matrix[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, matrix);
    // The diagonal starts with 2n / (r - l) = 2 / 320 and 2n / (t - b) = 2 / -240, negative
    // because y points down. Then come -(f + n) / (f - n) = -1001 / 999 and -2fn / (f - n) = -2000
    // / 999.
    const float expected[16] = {2.0f / 320, 0, 0, 0, 0, 2.0f / -240, 0, 0,
                                0, 0, -1001.0f / 999, -1, 0, 0, -2000.0f / 999, 0};
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(matrix[i], expected[i], 1e-6) << "element " << i;
    }
}

// Checks the flip of the y axis both in OpenGL's viewport numbers and in the pixels drawn.
TEST_F(GLStateWindowTest, ViewportFromTopLeftDrawsWhereExpected)
{
    SetGLState(S::ClearColor, 0xFF336699);
    // glClear ignores the viewport, so the whole window gets the background, including the parts
    // probed outside the quad.
    glClear(GL_COLOR_BUFFER_BIT);
    PushViewport(10, 20, 100, 50);
    // 240 - 20 - 50 = 170, counted from the bottom edge.
    EXPECT_EQ(GLViewport(), (std::array<GLint, 4>{10, 170, 100, 50}));
    // Bottom is 1 and top is 0, which puts y = 0 at the upper edge.
    PushProjection(0, 1, 1, 0, -1, 1, true);
    SetGLState(S::Color, 0xFFFF0000);
    DrawUnitQuad();

    const Rgb red{255, 0, 0};
    const Rgb clear{0x33, 0x66, 0x99};
    // The viewport covers x from 10 to 109 and y from 20 to 69. The probes take its middle, two
    // opposite corners, and pixels just outside the left, upper and lower edges.
    EXPECT_EQ(PixelFromTop(60, 45), red);
    EXPECT_EQ(PixelFromTop(10, 20), red);
    EXPECT_EQ(PixelFromTop(109, 69), red);
    EXPECT_EQ(PixelFromTop(9, 45), clear);
    EXPECT_EQ(PixelFromTop(60, 19), clear);
    EXPECT_EQ(PixelFromTop(60, 70), clear);
    EXPECT_EQ(PixelFromTop(5, 5), clear);

    PopProjection();
    PopViewport();
    EXPECT_EQ(GLViewport(), (std::array<GLint, 4>{0, 0, kWidth, kHeight}));
    EXPECT_EQ(GLInteger(GL_MATRIX_MODE), GL_MODELVIEW);
}

TEST_F(GLStateWindowTest, ColorMaskKeepsChannelsOut)
{
    SetGLState(S::ClearColor, 0xFF000000);
    glClear(GL_COLOR_BUFFER_BIT);
    // Bit value 4 is red, so the white clear below changes only that channel: black becomes (255,
    // 0, 0).
    SetGLState(S::ColorMask, 4);
    EXPECT_EQ(GLBooleans4(GL_COLOR_WRITEMASK),
              (std::array<GLboolean, 4>{GL_TRUE, GL_FALSE, GL_FALSE, GL_FALSE}));
    SetGLState(S::ClearColor, 0xFFFFFFFF);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(PixelFromTop(100, 100), (Rgb{255, 0, 0}));
    // glClear obeys the colour mask, so all four channels are opened again.
    SetGLState(S::ColorMask, 15);
}

// Blue with alpha 0x80 = 128 over opaque red: blue becomes 255 * 128 / 255 = 128 and red 255 * 127
// / 255 = 127. The tolerance of 1 allows for rounding in the driver.
TEST_F(GLStateWindowTest, BlendMixesHalfTransparentColour)
{
    SetGLState(S::ClearColor, 0xFFFF0000);
    glClear(GL_COLOR_BUFFER_BIT);
    PushProjection(0, 1, 1, 0, -1, 1, true);
    PushGLState(S::Blend, 1);
    PushGLState(S::BlendSrc, GL_SRC_ALPHA);
    PushGLState(S::BlendDst, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(GLInteger(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(GLInteger(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    PushGLState(S::Color, 0x800000FF);
    DrawUnitQuad();
    const Rgb mixed = PixelFromTop(160, 120);
    EXPECT_NEAR(mixed.r, 127, 1);
    EXPECT_EQ(mixed.g, 0);
    EXPECT_NEAR(mixed.b, 128, 1);
    // Each state has its own stack, so the pops need not mirror the pushes; what counts is one pop
    // per push.
    PopGLState(S::Color);
    PopGLState(S::BlendDst);
    PopGLState(S::BlendSrc);
    PopGLState(S::Blend);
    PopProjection();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(GLInteger(GL_BLEND_SRC_RGB), GL_ZERO);
    EXPECT_EQ(GLFloats4(GL_CURRENT_COLOR), (std::array<GLfloat, 4>{1, 1, 1, 1}));
}

TEST_F(GLStateWindowTest, ClipBoundsKeepTheRangeBetweenThem)
{
    SetGLState(S::ClearColor, 0xFF000000);
    glClear(GL_COLOR_BUFFER_BIT);
    // One unit is one pixel with y downwards. With an identity modelview matrix the clip bounds
    // below are therefore pixel positions too.
    PushProjection(0, kWidth, kHeight, 0, -1, 1, true);
    PushGLState(S::ClipMinX, 100);
    PushGLState(S::ClipMaxX, 200);
    PushGLState(S::ClipMinY, 50);
    PushGLState(S::ClipMaxY, 150);
    // The bounds are set before the planes are enabled, so the drawing below is cut by the new
    // bounds on all four sides.
    PushGLState(S::ClipPlanes, 1);
    EXPECT_TRUE(glIsEnabled(GL_CLIP_PLANE1));
    SetGLState(S::Color, 0xFF00FF00);
    DrawWindowQuad();
    const Rgb green{0, 255, 0};
    const Rgb black{0, 0, 0};
    // Three probes lie inside 100 to 200 by 50 to 150, two of them one pixel from opposite
    // corners. The four black ones lie beyond the left, right, upper and lower bounds in turn.
    EXPECT_EQ(PixelFromTop(150, 100), green);
    EXPECT_EQ(PixelFromTop(101, 51), green);
    EXPECT_EQ(PixelFromTop(199, 149), green);
    EXPECT_EQ(PixelFromTop(50, 100), black);
    EXPECT_EQ(PixelFromTop(250, 100), black);
    EXPECT_EQ(PixelFromTop(150, 20), black);
    EXPECT_EQ(PixelFromTop(150, 200), black);
    PopGLState(S::ClipPlanes);
    PopGLState(S::ClipMaxY);
    PopGLState(S::ClipMinY);
    PopGLState(S::ClipMaxX);
    PopGLState(S::ClipMinX);
    PopProjection();
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE1));
}

}  // namespace

// Walks one cache through a fixed sequence of changes and compares all of it with OpenGL after
// each one, so a call that disturbs another state is noticed at the step that made it.
TEST_F(GLStateWindowTest, OpenGLHoldsTheCachedStateAfterEveryStep)
{
    GLuint textures[2];
    glGenTextures(2, textures);
    // The order matters: later steps build on the stacks left by earlier ones, and a pop moved
    // before its push would hit the bottom of its stack. The empty first step checks the state
    // straight after the install.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"install", [] {}},
        {"blend on", [] { SetGLState(S::Blend, 1); }},
        {"push source factor", [] { PushGLState(S::BlendSrc, GL_SRC_ALPHA); }},
        {"set destination factor", [] { SetGLState(S::BlendDst, GL_ONE_MINUS_SRC_ALPHA); }},
        {"push blend equation", [] { PushGLState(S::BlendEquation, GL_FUNC_REVERSE_SUBTRACT); }},
        {"push colour", [] { PushGLState(S::Color, 0x80FF4020u); }},
        {"set clear colour", [] { SetGLState(S::ClearColor, 0x40102030u); }},
        {"push colour mask", [] { PushGLState(S::ColorMask, 0x5); }},
        {"depth test on", [] { SetGLState(S::DepthTest, 1); }},
        {"push depth mask off", [] { PushGLState(S::DepthMask, 0); }},
        {"flat shading", [] { SetGLState(S::ShadeModel, GL_FLAT); }},
        {"clip bounds", [] {
             SetGLState(S::ClipMaxX, 300);
             // The bound travels as unsigned bits and is read back as signed, so -20 survives the
             // conversion.
             SetGLState(S::ClipMinX, uint32_t(-20));
             PushGLState(S::ClipMaxY, 200);
             SetGLState(S::ClipMinY, 10);
         }},
        {"clip planes on", [] { PushGLState(S::ClipPlanes, 1); }},
        {"push texturing", [] { PushTexture2D(true); }},
        {"set bound texture", [&] { SetBoundTexture(textures[0]); }},
        {"push bound texture", [&] { PushBoundTexture(textures[1]); }},
        {"push matrix mode", [] { PushMatrixMode(GL_TEXTURE); }},
        {"push viewport", [] { PushViewport(10, 20, 100, 50); }},
        {"set viewport", [] { SetViewport(5, 5, 200, 100); }},
        {"push orthographic projection", [] { PushProjection(0, 320, 240, 0, -1, 1, true); }},
        {"push frustum", [] { PushProjection(-2, 2, -1.5, 1.5, 2, 50, false); }},
        {"pop frustum", [] { PopProjection(); }},
        {"pop projection", [] { PopProjection(); }},
        {"pop viewport", [] { PopViewport(); }},
        {"pop matrix mode", [] { PopMatrixMode(); }},
        {"pop bound texture", [] { PopBoundTexture(); }},
        {"pop texturing", [] { PopTexture2D(); }},
        {"pop clip planes", [] { PopGLState(S::ClipPlanes); }},
        {"pop clip bound", [] { PopGLState(S::ClipMaxY); }},
        {"pop depth mask", [] { PopGLState(S::DepthMask); }},
        {"pop colour mask", [] { PopGLState(S::ColorMask); }},
        {"pop colour", [] { PopGLState(S::Color); }},
        {"pop blend equation", [] { PopGLState(S::BlendEquation); }},
        {"pop source factor", [] { PopGLState(S::BlendSrc); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        // Ends the test at the first failing step and names it, as the steps after it depend on
        // its result.
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << name;
        ExpectOpenGLHoldsTheCache(cache, name);
    }
    glDeleteTextures(2, textures);
}
