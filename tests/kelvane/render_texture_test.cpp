// The render texture's calls, seen through the GL-call recorder and the
// recording pbuffer: which context is made current when, which buffer is
// drawn into, what is bound, and which cache is current afterwards.
#include "gl_recorder.h"
#include "kelvane_exports.h"
#include "kelvane_host.h"
#include "kelvane_library.h"
#include "recorded_pbuffer.h"
#include "render_texture.h"
#include "render_texture_maker.h"
#include "resource_registry.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

// Owns a render texture over a recorded 1024 x 1024 pbuffer, with a 640 x 480 cache as the
// window's. Both caches matter: drawing into the texture swaps the pbuffer's in, and ending it
// must bring window back.
class RenderTextureCalls : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartGLRecording();
        // The window's cache has to be installed before the render texture is built, because
        // construction works with another cache and must hand this one back.
        InstallGLState(&window);
        std::string error;
        textures = std::make_unique<RenderTexture>(MakeRecordedPbuffer(1024, error));
        // Drops the calls made by the construction, so that a test sees only those of its own
        // steps.
        ClearRecordedGLCalls();
    }

    void TearDown() override
    {
        // The render texture goes while the window's cache is still installed; only then is the
        // pointer to that cache withdrawn.
        textures.reset();
        InstallGLState(nullptr);
    }

    GLStateCache window{640, 480};
    std::unique_ptr<RenderTexture> textures;
};

TEST_F(RenderTextureCalls, CreationSetsThePbufferContextOnceWithThePbufferCurrent)
{
    // SetUp has already discarded the calls of its own construction, so the object is built again
    // with the recorder listening.
    textures.reset();
    ClearRecordedGLCalls();
    std::string error;
    textures = std::make_unique<RenderTexture>(MakeRecordedPbuffer(1024, error));
    const GLCallList calls = TakeRecordedGLCalls();
    // This has to be fatal: front() and back() below are undefined on an empty list.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front(), GLCall("MakePbufferCurrent", {}));
    EXPECT_EQ(calls.back(), GLCall("MakeWindowCurrent", {}));
    // A new context's blend factors are ONE and ZERO, the cache's ZERO and
    // ZERO; its viewport is the pbuffer's.
    auto sent = [&](const GLCall& call) {
        // Looks for a call anywhere in the list, so the order of the setup between the two context
        // switches is left open.
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    };
    EXPECT_TRUE(sent(GLCall("glBlendFunc", {GL_ZERO, GL_ZERO})));
    EXPECT_TRUE(sent(GLCall("glViewport", {0, 0, 1024, 1024})));
    // Half of 1024 each way, with y growing downwards as in the window's frustum.
    EXPECT_TRUE(sent(GLCall("glFrustum", {-512, 512, 512, -512, 1, 1000})));
    EXPECT_EQ(CurrentCache(), &window);
    EXPECT_EQ(textures->DrawTarget(), RenderTexture::kWindow);
    EXPECT_EQ(textures->Info(0).texture, kRecordedTexture0);
    EXPECT_EQ(textures->Info(1).texture, kRecordedTexture1);
    EXPECT_EQ(textures->Info(1).width, 1024);
    EXPECT_EQ(textures->Info(1).height, 1024);
}

// One row of the table: before brings the render texture into a starting state, steps are the
// calls under test, and expected is the full list that steps alone must produce.
struct SequenceCase {
    const char* name;
    std::function<void(RenderTexture&)> before;  // not recorded
    std::function<void(RenderTexture&)> steps;
    GLCallList expected;
};

class RenderTextureSequences : public RenderTextureCalls,
                               public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(RenderTextureSequences, MakeExactlyTheseCalls)
{
    GetParam().before(*textures);
    // Separates the two phases; without it the calls of before would count against expected.
    ClearRecordedGLCalls();
    GetParam().steps(*textures);
    EXPECT_TRUE(GLCallsAre(TakeRecordedGLCalls(), GetParam().expected));
    // Some cases stop while the pbuffer is still current. Ending here returns to the window before
    // TearDown, and it comes after the comparison so that its own call is not counted.
    textures->EndRenderToTexture();
}

// For the cases that start from a freshly built render texture.
void Nothing(RenderTexture&) {}

const GLCall kToPbuffer("MakePbufferCurrent", {});
const GLCall kToWindow("MakeWindowCurrent", {});

// The bind expected around an attachment; with 0 it is the unbinding that follows.
GLCall Bound(uint32_t texture)
{
    return GLCall("glBindTexture", {GL_TEXTURE_2D, texture});
}

// Attaching and releasing act on the texture bound at that moment, so each is enclosed by a bind
// of the buffer's texture and a bind of 0. Sizes are limited to 0..1024, so -5 x 5000 gives a
// viewport of 0 x 1024. A case expecting an empty list shows that the work was recognised as
// already done.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderTextureSequences,
    ::testing::Values(
        SequenceCase{"BeginFromTheWindow", Nothing,
                     [](RenderTexture& t) { t.BeginRenderToTexture(0, 320, 240); },
                     {kToPbuffer, {"SelectDrawBuffer", {0}}, {"glViewport", {0, 0, 320, 240}}}},
        SequenceCase{"SwitchingBuffersMakesOneContextCall", Nothing,
                     [](RenderTexture& t) {
                         // The second begin finds the pbuffer current and the viewport unchanged
                         // at 320 x 240, so only the draw buffer is selected. With the same buffer
                         // and another size, as in the next case, only the viewport is sent.
                         t.BeginRenderToTexture(0, 320, 240);
                         t.BeginRenderToTexture(1, 320, 240);
                     },
                     {kToPbuffer, {"SelectDrawBuffer", {0}}, {"glViewport", {0, 0, 320, 240}},
                      {"SelectDrawBuffer", {1}}}},
        SequenceCase{"TheSameBufferAgainSetsOnlyTheViewport",
                     [](RenderTexture& t) { t.BeginRenderToTexture(0, 320, 240); },
                     [](RenderTexture& t) { t.BeginRenderToTexture(0, 100, 50); },
                     {{"glViewport", {0, 0, 100, 50}}}},
        SequenceCase{"EndWhileNothingIsDrawnMakesNoCall", Nothing,
                     [](RenderTexture& t) { t.EndRenderToTexture(); }, {}},
        SequenceCase{"EndMakesTheWindowCurrent",
                     [](RenderTexture& t) { t.BeginRenderToTexture(1, 64, 64); },
                     [](RenderTexture& t) { t.EndRenderToTexture(); }, {kToWindow}},
        SequenceCase{"FirstBindAttachesThroughTheCache", Nothing,
                     [](RenderTexture& t) { t.BindRenderTexture(0); },
                     {Bound(kRecordedTexture0), {"BindTexImage", {0}}, Bound(0)}},
        SequenceCase{"RepeatedBindMakesNoCall", [](RenderTexture& t) { t.BindRenderTexture(0); },
                     [](RenderTexture& t) { t.BindRenderTexture(0); }, {}},
        SequenceCase{"BeginIntoABoundBufferReleasesItFirst",
                     [](RenderTexture& t) { t.BindRenderTexture(1); },
                     [](RenderTexture& t) { t.BeginRenderToTexture(1, 320, 240); },
                     {Bound(kRecordedTexture1), {"ReleaseTexImage", {1}}, Bound(0), kToPbuffer,
                      {"SelectDrawBuffer", {1}}, {"glViewport", {0, 0, 320, 240}}}},
        SequenceCase{"BindAfterDrawingAttachesAgain",
                     [](RenderTexture& t) {
                         // Drawing into buffer 1 releases its attachment, so the later bind has to
                         // attach it again. If it still counted as attached, that bind would be
                         // dropped as a repeat.
                         t.BindRenderTexture(1);
                         t.BeginRenderToTexture(1, 320, 240);
                         t.EndRenderToTexture();
                     },
                     [](RenderTexture& t) { t.BindRenderTexture(1); },
                     {Bound(kRecordedTexture1), {"BindTexImage", {1}}, Bound(0)}},
        // The window's context sees what the pbuffer's drew only once it
        // has bound the texture itself.
        SequenceCase{"BoundInThePbufferIsBoundAgainInTheWindow",
                     [](RenderTexture& t) {
                         // Buffer 0 may be bound here because buffer 1 is the one being drawn
                         // into. Ending must stop counting that attachment, or the bind in the
                         // window would send nothing.
                         t.BeginRenderToTexture(1, 320, 240);
                         t.BindRenderTexture(0);
                         t.EndRenderToTexture();
                     },
                     [](RenderTexture& t) { t.BindRenderTexture(0); },
                     {Bound(kRecordedTexture0), {"BindTexImage", {0}}, Bound(0)}},
        SequenceCase{"SizesAreClampedToTheBuffer", Nothing,
                     [](RenderTexture& t) { t.BeginRenderToTexture(0, -5, 5000); },
                     {kToPbuffer, {"SelectDrawBuffer", {0}}, {"glViewport", {0, 0, 0, 1024}}}},
        SequenceCase{"AnyNumberButZeroIsTheBackBuffer", Nothing,
                     [](RenderTexture& t) { t.BeginRenderToTexture(7, 10, 10); },
                     {kToPbuffer, {"SelectDrawBuffer", {1}}, {"glViewport", {0, 0, 10, 10}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTextureCalls, ExtentsAreTheFractionsDrawn)
{
    textures->BeginRenderToTexture(0, 320, 240);
    // The drawn size over the buffer's size: 320 / 1024 = 0.3125 and 240 / 1024 = 0.234375.
    // Whoever samples the texture needs these to stay within the part that was drawn.
    EXPECT_FLOAT_EQ(textures->Info(0).uExtent, 0.3125f);
    EXPECT_FLOAT_EQ(textures->Info(0).vExtent, 0.234375f);
    // The extents come from the clamped sizes: -5 becomes 0 / 1024 = 0, and 5000 becomes 1024 /
    // 1024 = 1.
    textures->BeginRenderToTexture(1, -5, 5000);
    EXPECT_EQ(textures->Info(1).uExtent, 0.0f);
    EXPECT_EQ(textures->Info(1).vExtent, 1.0f);
    // Buffer 0 keeps its own.
    EXPECT_FLOAT_EQ(textures->Info(0).uExtent, 0.3125f);
    textures->EndRenderToTexture();
}

TEST_F(RenderTextureCalls, DrawingSwapsThePbufferCacheInAndTheWindowsBack)
{
    textures->BeginRenderToTexture(0, 320, 240);
    EXPECT_EQ(CurrentCache(), &textures->PbufferCache());
    // The screen size follows the current cache, so code running during the drawing sees the
    // pbuffer's 1024 and not the window's 640.
    EXPECT_EQ(GetScreenWidth(), 1024);
    // A second begin without an end between them must not take the pbuffer's cache for the one to
    // return to; the check for window after the end would catch that.
    textures->BeginRenderToTexture(1, 320, 240);
    EXPECT_EQ(CurrentCache(), &textures->PbufferCache());
    textures->EndRenderToTexture();
    EXPECT_EQ(CurrentCache(), &window);
    EXPECT_EQ(textures->DrawTarget(), RenderTexture::kWindow);
    // The 320 x 240 viewports belong to the pbuffer's cache, so the top of the window's viewport
    // stack must still be its full size.
    const ViewportEntry& viewport = window.viewport[window.viewportTop];
    EXPECT_EQ(viewport, (ViewportEntry{0, 0, 640, 480}));
}

TEST_F(RenderTextureCalls, BindingTheBufferBeingDrawnIntoEndsTheProcess)
{
    // The statement runs in a child process, so this process never starts drawing and needs no
    // matching end. The text is matched against what the child writes to stderr.
    EXPECT_DEATH(
        {
            textures->BeginRenderToTexture(1, 10, 10);
            textures->BindRenderTexture(1);
        },
        "being drawn into");
}

TEST_F(RenderTextureCalls, BindReturnsTheSameRecordEachTime)
{
    TextureInfo* first = textures->BindRenderTexture(1);
    // The second bind sends no calls but must still return the record, and the same one, so a
    // pointer kept from earlier stays usable.
    EXPECT_EQ(textures->BindRenderTexture(1), first);
    EXPECT_EQ(first->texture, kRecordedTexture1);
}

// 'TXTR' through the library, as another library gets it.
class TextureResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartGLRecording();
        InstallGLState(&window);
        host = std::make_unique<KelvaneHost>(&window);
        ASSERT_TRUE(host->Initialised());
        // A fatal failure in SetUp skips the test body, so the tests can use the library's render
        // texture without checking it for null.
        ASSERT_NE(Library()->Textures(), nullptr);
    }

    void TearDown() override
    {
        // The host is shut down while the cache it was given is still installed.
        host.reset();
        InstallGLState(nullptr);
    }

    GLStateCache window{640, 480};
    std::unique_ptr<KelvaneHost> host;
};

TEST_F(TextureResources, RegistryHandsOutBothBuffersByTheirExactNames)
{
    const int32_t render1 = AddName("Render1");
    const int32_t render2 = AddName("Render2");
    const int32_t lower = AddName("render1");
    // Starts as true so that the later check proves the call wrote false and did not merely leave
    // it alone.
    bool flag = true;
    auto* front = static_cast<TextureInfo*>(
        AcquireResource(MORVEX_KIND_TXTR, render1, nullptr, false, "test", "texture", flag));
    ASSERT_NE(front, nullptr);
    EXPECT_FALSE(flag);
    EXPECT_EQ(front->texture, kRecordedTexture0);
    EXPECT_EQ(front->width, 1024);
    auto* back = static_cast<TextureInfo*>(
        AcquireResource(MORVEX_KIND_TXTR, render2, nullptr, false, "test", "texture", flag));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->texture, kRecordedTexture1);
    // Names are compared by case, so render1 gives null and a log line naming the caller and the
    // texture.
    EXPECT_EQ(AcquireResource(MORVEX_KIND_TXTR, lower, nullptr, false, "test", "texture", flag),
              nullptr);
    EXPECT_EQ(KelvaneHost::Log(), "test could not find the texture named render1");
    EXPECT_TRUE(ReleaseRenderTexture("Render1", nullptr));
    EXPECT_TRUE(ReleaseRenderTexture("Render2", nullptr));
    // Releasing follows the same exact match: a name that was not handed out reports false.
    EXPECT_FALSE(ReleaseRenderTexture("render1", nullptr));
}

TEST_F(TextureResources, BackBufferIsRefusedWhileDrawnIntoAndHandedOutAfterwards)
{
    RenderTexture& textures = *Library()->Textures();
    bool flag = false;
    // Both calls happen in the child process, so here the library is still drawing into the window
    // when the next begin runs.
    EXPECT_DEATH(
        {
            textures.BeginRenderToTexture(1, 10, 10);
            ProduceRenderTexture("Render2", nullptr, flag);
        },
        "being drawn into");
    textures.BeginRenderToTexture(1, 10, 10);
    textures.EndRenderToTexture();
    // Once the drawing has ended, the same request returns the render texture's own record for
    // buffer 1, not a copy.
    EXPECT_EQ(ProduceRenderTexture("Render2", nullptr, flag), &textures.Info(1));
}

TEST(TextureResourcesWithoutAPbuffer, InitSaysWhyAndNothingIsHandedOut)
{
    StartGLRecording();
    GLStateCache window(640, 480);
    InstallGLState(&window);
    // Must come before the host is constructed, because initialisation is when the maker is
    // called.
    SetPbufferContextMaker(MakeNoPbuffer);
    {
        KelvaneHost host(&window);
        // A missing pbuffer does not fail initialisation: the reason set by the maker goes into
        // the log, and a request for a render texture then gives null.
        EXPECT_TRUE(host.Initialised());
        EXPECT_EQ(KelvaneHost::Log(),
                  "Kelvane: no render texture (no pbuffer in this test), so Show3D into Render1 "
                  "or Render2 and the post-processing effects draw nothing\n");
        bool flag = false;
        EXPECT_EQ(ProduceRenderTexture("Render1", nullptr, flag), nullptr);
    }
    // The maker is shared by the whole process, so later tests would get no render texture if the
    // failing one stayed. The inner scope has already destroyed the host by now.
    SetPbufferContextMaker(MakeRecordedPbuffer);
    InstallGLState(nullptr);
}

}  // namespace
