// Kelvane's effects on a real OpenGL context: after Show3D, OpenGL holds
// exactly what the GL state cache says, and the picture is what was asked.
#include "gl_state_readback.h"
#include "kelvane_window.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using Show3DWindow = KelvaneWindow;

TEST_F(Show3DWindow, OpenGLHoldsEveryCachedStateAfterwards)
{
    const int32_t world = AddName("theWorld");
    GroupWords group{AddName("window-group")};
    group.axes = 1;
    group.qz = 20000;
    group.qw = 100000;
    RectWords opaque{group.name};
    opaque.axes = 1;
    RectWords blended{world};
    blended.z = -8000;
    blended.alpha = 128;
    blended.blendSrc = GL_SRC_ALPHA;
    blended.blendDst = GL_ONE_MINUS_SRC_ALPHA;
    TrackEvent clear, eg, eo, eb, show;
    CallGroup(eg, 0, group);
    CallRect(eo, 0, opaque);
    CallRect(eb, 0, blended);
    for (int frame = 0; frame < 2; ++frame) {
        CallClear(clear, 1);
        CallGroup(eg, 1, group);
        CallRect(eo, 1, opaque);
        CallRect(eb, 1, blended);
        ASSERT_TRUE(CallShow(show, 1, 1, 10, 20, 30));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        ExpectOpenGLHoldsTheCache(cache, "Show3D, frame " + std::to_string(frame));
    }
    // Red under half-transparent red reads red; the clear colour is outside.
    const TestPixel centre = ReadPixelFromTop(kWidth / 2, kHeight / 2);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    const TestPixel corner = ReadPixelFromTop(2, 2);
    EXPECT_EQ(corner.r, 10);
    EXPECT_EQ(corner.g, 20);
    EXPECT_EQ(corner.b, 30);
    EXPECT_EQ(KelvaneHost::Log(), "");
    CallRect(eb, -1, blended);
    CallRect(eo, -1, opaque);
    CallGroup(eg, -1, group);
}

}  // namespace
