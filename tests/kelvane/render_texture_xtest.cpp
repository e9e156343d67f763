// The render texture on a real GLX pbuffer under Xvfb: its context agrees
// with its cache from the start, pictures drawn into it show in the window's
// context, and drawing into it leaves the window alone.
#include "gl_state_readback.h"
#include "kelvane_exports.h"
#include "kelvane_host.h"
#include "kelvane_library.h"
#include "kelvane_window.h"
#include "render_texture.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Last: Xlib's macros (None, Bool) clash with gtest's names.
#include <GL/glx.h>

namespace {

class RenderTextureWindow : public KelvaneWindow {
protected:
    void SetUp() override
    {
        windowContext = glXGetCurrentContext();
        KelvaneWindow::SetUp();
        ASSERT_NE(Library()->Textures(), nullptr) << KelvaneHost::Log();
    }

    RenderTexture& Textures() { return *Library()->Textures(); }

    // Starts the rectangle's event and runs its first frame after Clear3D's:
    // the world then holds the camera and the rectangle.
    static void PutIntoTheWorld(TrackEvent& rect, const RectWords& words)
    {
        TrackEvent clear;
        CallRect(rect, 0, words);
        CallClear(clear, 1);
        CallRect(rect, 1, words);
    }

    GLXContext windowContext = nullptr;
};

// Fills the window through the cache, as an effect library would.
void ClearWindow(uint32_t argb)
{
    PushGLState(GLStateId::ClearColor, argb);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    PopGLState(GLStateId::ClearColor);
}

// Draws the picture of a texture record over the window rectangle
// (left, top)-(right, bottom), its top row at the top: what was rendered
// mirrored into the texture shows upright.
void DrawPicture(const TextureInfo& info, float left, float top, float right, float bottom)
{
    PushProjection(0, KelvaneWindow::kWidth, KelvaneWindow::kHeight, 0, 1, -1, true);
    PushTexture2D(true);
    PushBoundTexture(info.texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(left, top);
    glTexCoord2f(info.uExtent, 0);
    glVertex2f(right, top);
    glTexCoord2f(info.uExtent, info.vExtent);
    glVertex2f(right, bottom);
    glTexCoord2f(0, info.vExtent);
    glVertex2f(left, bottom);
    glEnd();
    PopBoundTexture();
    PopTexture2D();
    PopProjection();
}

// The texels of a texture, row 0 (t = 0) first.
std::vector<unsigned char> Texels(const TextureInfo& info)
{
    std::vector<unsigned char> texels(static_cast<size_t>(info.width) * info.height * 4);
    PushBoundTexture(info.texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    PopBoundTexture();
    return texels;
}

TestPixel Texel(const std::vector<unsigned char>& texels, const TextureInfo& info, int s, int t)
{
    const unsigned char* p = &texels[(static_cast<size_t>(t) * info.width + s) * 4];
    return TestPixel{p[0], p[1], p[2], p[3]};
}

TEST_F(RenderTextureWindow, IsTheSmallestPowerOfTwoCoveringTheWindow)
{
    EXPECT_EQ(Textures().Size(), 1024);
    EXPECT_EQ(Textures().PbufferCache().width, 1024.0);
    EXPECT_EQ(KelvaneHost::Log(), "");
}

// The pbuffer is one pixel: what its context draws lands in the whole of
// the framebuffer object's texture all the same.
TEST_F(RenderTextureWindow, PbufferOfOnePixelDrawsOverTheWholeTexture)
{
    const int32_t world = AddName("theWorld");
    const int32_t render2 = AddName("Render2");
    RectWords everywhere{world};
    everywhere.width = 100;
    everywhere.height = 100;
    TrackEvent rect, show;
    PutIntoTheWorld(rect, everywhere);
    Textures().BeginRenderToTexture(1, 1024, 1024);
    unsigned int width = 0, height = 0;
    glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_WIDTH, &width);
    glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_HEIGHT, &height);
    Textures().EndRenderToTexture();
    EXPECT_EQ(width, 1u);
    EXPECT_EQ(height, 1u);
    ASSERT_TRUE(CallShowIntoTexture(show, 1, render2, 1024, 1024, 1, 0, 255, 0));
    bool flag = false;
    auto* info = static_cast<TextureInfo*>(ProduceRenderTexture("Render2", nullptr, flag));
    ASSERT_NE(info, nullptr);
    const std::vector<unsigned char> texels = Texels(*info);
    const std::pair<int, int> corners[] = {{0, 0}, {1023, 1023}, {1023, 0}, {0, 1023}, {512, 700}};
    for (const auto& [s, t] : corners) {
        const TestPixel texel = Texel(texels, *info, s, t);
        EXPECT_EQ(texel.r, 255) << s << ", " << t;
        EXPECT_EQ(texel.g, 0) << s << ", " << t;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(KelvaneHost::Log(), "");
    CallRect(rect, -1, everywhere);
}

TEST_F(RenderTextureWindow, PbufferContextHoldsEveryCachedStateFromTheStart)
{
    // Drawing into the whole buffer sets the viewport the cache already
    // holds: nothing is sent, and the context shows what creation left.
    Textures().BeginRenderToTexture(0, 1024, 1024);
    EXPECT_NE(glXGetCurrentContext(), windowContext);
    // Installing a cache sends each value state toggled first, and OpenGL
    // refuses the toggled enums (glShadeModel(0), glBlendEquation(0)): the
    // only errors creation leaves.
    GLenum error;
    while ((error = glGetError()) != GL_NO_ERROR)
        EXPECT_EQ(error, static_cast<GLenum>(GL_INVALID_ENUM));
    ExpectOpenGLHoldsTheCache(Textures().PbufferCache(), "creation");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    Textures().EndRenderToTexture();
    EXPECT_EQ(glXGetCurrentContext(), windowContext);
    ExpectOpenGLHoldsTheCache(cache, "the end of drawing into the texture");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderTextureWindow, RedDrawnIntoRender1ShowsOnATexturedQuad)
{
    ClearWindow(0xFF000050u);
    Textures().BeginRenderToTexture(0, 320, 240);
    ClearWindow(0xFFFF0000u);
    Textures().EndRenderToTexture();
    bool flag = true;
    auto* info = static_cast<TextureInfo*>(ProduceRenderTexture("Render1", nullptr, flag));
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(flag);
    EXPECT_EQ(info->width, 1024);
    EXPECT_EQ(info->height, 1024);
    EXPECT_FLOAT_EQ(info->uExtent, 0.3125f);
    EXPECT_FLOAT_EQ(info->vExtent, 0.234375f);
    DrawPicture(*info, 100, 100, 300, 200);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const TestPixel inside = ReadPixelFromTop(200, 150);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    EXPECT_EQ(inside.b, 0);
    const TestPixel outside = ReadPixelFromTop(50, 50);
    EXPECT_EQ(outside.b, 0x50);
    EXPECT_EQ(outside.r, 0);
    ExpectOpenGLHoldsTheCache(cache, "drawing the texture");
}

// Red in the upper half of the view, Show3D into "Render2" over 320 x 240
// with a green clear: the window keeps what it showed, and the texture's
// lower-left 320 x 240 holds the picture mirrored, so that the rows from
// t = 0 hold the top of the view.
TEST_F(RenderTextureWindow, Show3DIntoATextureLeavesTheWindowAndMirrorsThePicture)
{
    const int32_t world = AddName("theWorld");
    const int32_t render2 = AddName("Render2");
    RectWords upper{world};
    upper.width = 4;
    upper.scale = 50000;
    upper.y = 750;
    TrackEvent rect, show;
    PutIntoTheWorld(rect, upper);
    ClearWindow(0xFF000050u);
    const std::vector<TestPixel> before = ReadPixelsFromTop(0, 0, kWidth, kHeight);
    ASSERT_TRUE(CallShowIntoTexture(show, 1, render2, 320, 240, 1, 0, 255, 0));
    EXPECT_EQ(show.state.result, 1);
    EXPECT_EQ(glXGetCurrentContext(), windowContext);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const std::vector<TestPixel> after = ReadPixelsFromTop(0, 0, kWidth, kHeight);
    size_t changed = 0;
    for (size_t i = 0; i < before.size(); ++i)
        changed += before[i].r != after[i].r || before[i].g != after[i].g ||
                           before[i].b != after[i].b
                       ? 1
                       : 0;
    EXPECT_EQ(changed, 0u);
    bool flag = false;
    auto* info = static_cast<TextureInfo*>(ProduceRenderTexture("Render2", nullptr, flag));
    ASSERT_NE(info, nullptr);
    EXPECT_FLOAT_EQ(info->uExtent, 0.3125f);
    EXPECT_FLOAT_EQ(info->vExtent, 0.234375f);
    const std::vector<unsigned char> texels = Texels(*info);
    // The rectangle: 2 x 1 units at z -10 (80 pixels a unit in this
    // 320 x 240 picture, 1.5 units above the middle to its top), 0.75 units
    // up: x 80..239 and view rows 20..99 from the top, which are texel rows
    // 20..99 from t = 0.
    const TestPixel red = Texel(texels, *info, 160, 60);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
    const TestPixel belowIt = Texel(texels, *info, 160, 200);
    EXPECT_EQ(belowIt.r, 0);
    EXPECT_EQ(belowIt.g, 255);
    const TestPixel aboveIt = Texel(texels, *info, 160, 10);
    EXPECT_EQ(aboveIt.r, 0);
    EXPECT_EQ(aboveIt.g, 255);
    // The clear colour's alpha is 0: the picture is see-through where
    // nothing was drawn.
    EXPECT_EQ(aboveIt.a, 0);
    EXPECT_EQ(red.a, 255);
    ExpectOpenGLHoldsTheCache(cache, "Show3D into a texture");
    CallRect(rect, -1, upper);
}

}  // namespace
