// The post-processing effects and Show3D into a texture, seen through the
// GL-call recorder and the recording pbuffer: the blur's passes, what each
// phase sends, and that every stack of both caches ends where it began.
#include "basic_exception.h"
#include "blur_pass.h"
#include "camera3d.h"
#include "gl_recorder.h"
#include "kelvane_exports.h"
#include "kelvane_host.h"
#include "kelvane_library.h"
#include "recorded_pbuffer.h"
#include "render_texture.h"
#include "render_texture_maker.h"
#include "test_drawable.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const int32_t kWorld = AddName("theWorld");
const int32_t kRender1 = AddName("Render1");

// Prepares a host with a render texture and one rectangle in the world, over recorded GL calls.
// Recording starts and the window's cache is installed before the host is created, because its
// initialisation already uses both.
class PostCalls : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartGLRecording();
        InstallGLState(&window);
        host = std::make_unique<KelvaneHost>(&window);
        ASSERT_TRUE(host->Initialised());
        ASSERT_NE(Library()->Textures(), nullptr);
        CallRect(rect, 0, RectWords{kWorld});
        CallClear(clear, 1);
        CallRect(rect, 1, RectWords{kWorld});
        // Drops the calls made by the set-up, so that each test sees only those it causes itself.
        ClearRecordedGLCalls();
    }

    void TearDown() override
    {
        // The rectangle's end phase runs while the host still exists, and the cache is uninstalled
        // only after the host is gone.
        CallRect(rect, -1, RectWords{kWorld});
        host.reset();
        InstallGLState(nullptr);
    }

    RenderTexture& Textures() { return *Library()->Textures(); }

    GLStateCache window{640, 480};
    std::unique_ptr<KelvaneHost> host;
    TrackEvent clear, rect, post;
};

// What one BlurPass drew: its quads' first corners and the blend alphas.
struct PassRecord {
    std::vector<GLCall> firstCorners;  // glVertex3f of each quad
    std::vector<double> alphas;        // glBlendColor's alpha, in order
    int additivePasses = 0;            // passes blended GL_ONE, GL_ONE
};

// Reads a recorded call list back into passes. Only the first glVertex3f after each glBegin is
// kept, which is enough to tell how far a full-area quad was shifted. This counts one quad for
// each glBegin and glEnd pair.
PassRecord Passes(const GLCallList& calls)
{
    PassRecord record;
    bool inQuad = false, cornerSeen = false;
    for (const GLCall& call : calls) {
        if (call.name == "glBegin") {
            inQuad = true;
            cornerSeen = false;
        } else if (call.name == "glEnd") {
            inQuad = false;
        } else if (inQuad && !cornerSeen && call.name == "glVertex3f") {
            record.firstCorners.push_back(call);
            cornerSeen = true;
        } else if (call.name == "glBlendColor") {
            record.alphas.push_back(call.args[3]);
        } else if (call == GLCall("glBlendFunc", {GL_ONE, GL_ONE})) {
            ++record.additivePasses;
        }
    }
    return record;
}

// The expected passes of one blur. Two buffers take turns, and each pass draws the newer box
// beside the older one, weighted by its share of the sum. For size 3, one pixel and its copy
// shifted by 1 make a box of 2 with alpha 1/2. That box shifted by 1 onto the single pixel makes a
// box of 3 with alpha 2/3, centred 1 pixel from the start.
struct BlurCase {
    int32_t size;
    int32_t step;
    std::vector<double> shifts;  // pixels, one per pass
    std::vector<double> alphas;
    double centre;  // the reported offset is -centre along x, +centre along y
};

std::ostream& operator<<(std::ostream& out, const BlurCase& c)
{
    return out << "size " << c.size << " step " << c.step;
}

class BlurPasses : public PostCalls,
                   public ::testing::WithParamInterface<std::tuple<BlurCase, bool>> {};

TEST_P(BlurPasses, ShiftAndBlendAsTheFibonacciBoxesSay)
{
    const auto& [c, horizontal] = GetParam();
    // The picture starts in buffer 1. One pass leaves it in buffer 0 with current still 1, two
    // passes leave it in buffer 1 with current 0.
    int32_t current = 1;
    // A value no case expects, so a BlurPass that returns without writing the offset is noticed.
    float offset = 99.0f;
    BlurPass(Textures(), current, c.size, c.step, horizontal, 640, 480, 0, offset);
    Textures().EndRenderToTexture();
    const GLCallList calls = TakeRecordedGLCalls();
    const PassRecord passes = Passes(calls);
    // A size of 1 or less needs no blur: nothing is sent, not even the switch to the pbuffer, and
    // the offset is set to 0.
    if (c.shifts.empty()) {
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(current, 1);
        EXPECT_EQ(offset, 0.0f);
        return;
    }
    // One copy, then one full-area quad a pass.
    ASSERT_EQ(passes.firstCorners.size(), c.shifts.size() + 1);
    EXPECT_EQ(passes.firstCorners[0], GLCall("glVertex3f", {0, 0, 0}));
    for (size_t i = 0; i < c.shifts.size(); ++i) {
        // The calls are compared exactly, so the expected shift has to be rounded to float as the
        // argument of glVertex3f is.
        const float shift = static_cast<float>(c.shifts[i]);
        EXPECT_EQ(passes.firstCorners[i + 1],
                  GLCall("glVertex3f", {horizontal ? shift : 0.0f, horizontal ? 0.0f : shift, 0}))
            << "pass " << i + 1;
    }
    ASSERT_EQ(passes.alphas.size(), c.alphas.size());
    for (size_t i = 0; i < c.alphas.size(); ++i)
        EXPECT_FLOAT_EQ(passes.alphas[i], c.alphas[i]) << "pass " << i + 1;
    EXPECT_FLOAT_EQ(offset, horizontal ? -c.centre : c.centre);
    // The blurred picture is in buffer 1 - current: the last destination.
    EXPECT_EQ(current, c.shifts.size() % 2 == 1 ? 1 : 0);
}

// The distance between samples when a box of 13 is stretched to a width of 10 pixels.
constexpr double kTenOver13 = 10.0 / 13.0;

// Each case runs along both axes. Size 10 with step 1 grows through boxes of 2, 3, 5, 8 and 13
// samples. In samples, the box of 3 covers 0 to 2 and moves by -3 to lie beside 0 to 1, giving -3
// to 1. That moves by -2 to give -5 to 2, which moves by 7 to give -3 to 9. The middle of the last
// is 3, hence the centre of 3 * 10/13. With step 4 a single pass with a shift of 5 is enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlurPasses,
    ::testing::Combine(
        ::testing::Values(
            BlurCase{1, 1, {}, {}, 0}, BlurCase{-4, 1, {}, {}, 0},
            BlurCase{2, 1, {1}, {0.5}, 0.5}, BlurCase{3, 1, {1, 1}, {0.5, 2.0 / 3}, 1},
            BlurCase{10, 4, {5}, {0.5}, 2.5},
            BlurCase{10,
                     1,
                     {kTenOver13, kTenOver13, -3 * kTenOver13, -2 * kTenOver13, 7 * kTenOver13},
                     {0.5, 2.0 / 3, 3.0 / 5, 5.0 / 8, 8.0 / 13},
                     3 * kTenOver13},
            // A step below 1 counts as 1.
            BlurCase{2, 0, {1}, {0.5}, 0.5}),
        ::testing::Bool()));

// The member last is an index into the Fibonacci numbers 1, 1, 2, 3, 5, 8, 13 and so on, and scale
// is the size divided by the number found there. Size 10 gives index 6 and 10 / 13, size 64 gives
// index 10 and 64 / 89. A larger step stops earlier: size 10 with step 4 ends at index 2 with
// scale 5.
TEST(BlurPlan, ReachesTheSizeWithTheFewestFibonacciSteps)
{
    struct Case {
        int32_t size, step, last;
        float scale;
    };
    for (const Case& c : {Case{2, 1, 2, 1.0f}, Case{3, 1, 3, 1.0f}, Case{10, 1, 6, 10.0f / 13},
                          Case{10, 4, 2, 5.0f}, Case{2, 4, 2, 1.0f}, Case{64, 1, 10, 64.0f / 89},
                          Case{6765, 1, 19, 1.0f},
                          // Past the table: the last entry, coarser steps.
                          Case{6766, 1, 19, 6766.0f / 6765}, Case{20000, 1, 19, 20000.0f / 6765}}) {
        const BlurPlan plan = PlanBlur(c.size, c.step);
        EXPECT_EQ(plan.last, c.last) << c.size << "/" << c.step;
        EXPECT_FLOAT_EQ(plan.scale, c.scale) << c.size << "/" << c.step;
    }
}

TEST_F(PostCalls, BlurPastTheTableKeepsItsWidthWithCoarserSteps)
{
    int32_t current = 1;
    float offset = 0;
    BlurPass(Textures(), current, 20000, 1, true, 640, 480, 0, offset);
    Textures().EndRenderToTexture();
    const PassRecord passes = Passes(TakeRecordedGLCalls());
    // The copy and 18 passes, the most the table allows: its last index, 19, stands for 6765.
    ASSERT_EQ(passes.firstCorners.size(), 19u);
    EXPECT_FLOAT_EQ(passes.firstCorners[1].args[0], 20000.0f / 6765);
}

TEST_F(PostCalls, FirstAdditivePassesAddInsteadOfAveraging)
{
    int32_t current = 1;
    float offset = 0;
    // The boxes are 2, 3 and 5 samples wide. The first two passes add with GL_ONE, GL_ONE and set
    // no blend colour, so the one alpha left is that of the third, 3/5.
    BlurPass(Textures(), current, 5, 1, true, 640, 480, 2, offset);  // three passes
    Textures().EndRenderToTexture();
    const PassRecord passes = Passes(TakeRecordedGLCalls());
    EXPECT_EQ(passes.additivePasses, 2);
    ASSERT_EQ(passes.alphas.size(), 1u);
    EXPECT_FLOAT_EQ(passes.alphas[0], 3.0 / 5);
}

// PostGlare splits its additive passes: x takes additive / 2, y the rest.
// A width of 3 makes two passes an axis.
TEST_F(PostCalls, GlareSplitsItsAdditivePassesBetweenTheAxes)
{
    // Both axes together make four passes, and each additive one sends no alpha. One axis has only
    // two, so the counts for 3 and 4 come out right only if both axes take a share.
    for (int32_t additive = 0; additive <= 4; ++additive) {
        ClearRecordedGLCalls();
        ASSERT_TRUE(PostGlare(post.Phase(1), &post.slot, 64, 3, additive));
        const PassRecord passes = Passes(TakeRecordedGLCalls());
        EXPECT_EQ(passes.alphas.size(), static_cast<size_t>(4 - additive)) << additive;
    }
}

TEST_F(PostCalls, BlurUglyMovesTheSecondFrustumByAPixelAndPutsItBack)
{
    // Divisors below 1 must not be divided by, so this call also covers 0 and a negative one.
    ASSERT_TRUE(PostBlurUgly(post.Phase(1), &post.slot, 0, -2));
    std::vector<GLCall> frusta;
    for (const GLCall& call : TakeRecordedGLCalls())
        if (call.name == "glFrustum" && call.args[4] == 5)  // the camera's near distance
            frusta.push_back(call);
    ASSERT_EQ(frusta.size(), 2u);
    // Mirrored: bottom and top exchanged.
    EXPECT_EQ(frusta[0], GLCall("glFrustum", {-1.0f, 1.0f, 0.75f, -0.75f, 5, 10000}));
    const float dx = 1.0f / 640, dy = 1.0f / 480;
    // Opposite edges move by the same amount, so the second picture is shifted and not scaled.
    EXPECT_EQ(frusta[1], GLCall("glFrustum", {-1.0f + dx, 1.0f + dx, 0.75f + dy, -0.75f + dy, 5,
                                              10000}));
    // The mirroring and the shift must not stay in the camera: its own bottom is the unmirrored
    // -0.75 again.
    float l, r, b, t, n, f;
    Library()->Camera().GetFrustum(l, r, b, t, n, f);
    EXPECT_EQ(l, -1.0f);
    EXPECT_EQ(b, -0.75f);
}

TEST_F(PostCalls, Show3DIntoATextureDrawsMirroredBetweenOneSwitchEachWay)
{
    ASSERT_TRUE(CallShowIntoTexture(post, 1, kRender1, 320, 240, 1, 0, 0, 80));
    const GLCallList calls = TakeRecordedGLCalls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], GLCall("MakePbufferCurrent", {}));
    EXPECT_EQ(calls[1], GLCall("SelectDrawBuffer", {0}));
    EXPECT_EQ(calls[2], GLCall("glViewport", {0, 0, 320, 240}));
    EXPECT_EQ(calls.back(), GLCall("MakeWindowCurrent", {}));
    // Switching contexts is expensive and swaps the current cache, so the whole picture is drawn
    // between one pair of switches.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), GLCall("MakePbufferCurrent", {})), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), GLCall("MakeWindowCurrent", {})), 1);
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        GLCall("glFrustum", {-1.0f, 1.0f, 0.75f, -0.75f, 5, 10000})),
              calls.end());
    EXPECT_EQ(CurrentCache(), &window);
    // The part of the texture's width that the picture fills: 320 of 1024 texels.
    EXPECT_FLOAT_EQ(Textures().Info(0).uExtent, 0.3125f);
    EXPECT_EQ(KelvaneHost::Log(), "");
}

TEST_F(PostCalls, Show3DClampsNegativeSizes)
{
    ASSERT_TRUE(CallShowIntoTexture(post, 1, kRender1, -320, -1));
    const GLCallList calls = TakeRecordedGLCalls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[2], GLCall("glViewport", {0, 0, 0, 0}));
    const GLStateCache& pbuffer = Textures().PbufferCache();
    // The second value is 1024 in the cache's entry but 0 in the glViewport call above, so the two
    // cannot be compared field by field.
    EXPECT_EQ(pbuffer.viewport[pbuffer.viewportTop], (ViewportEntry{0, 1024, 0, 0}));
}

// Marked in its result, but true: the lower tracks still run.
TEST_F(PostCalls, Show3DIntoAnUnknownTextureMarksItsResultAndSaysSoOnce)
{
    // Differs from Render1 only in case: texture names are matched exactly.
    const int32_t lower = AddName("render1");
    TrackEvent show;
    EXPECT_TRUE(CallShowIntoTexture(show, 0, lower, 10, 10));
    EXPECT_TRUE(CallShowIntoTexture(show, 1, lower, 10, 10));
    EXPECT_EQ(show.state.result, -1);
    EXPECT_TRUE(CallShowIntoTexture(show, 1, lower, 10, 10));
    EXPECT_EQ(show.state.result, -1);
    // Two calls in phase 1 failed, yet the message stands here once. Repeating it each frame would
    // flood the log.
    EXPECT_EQ(KelvaneHost::Log(),
              "Show3D: there is no texture render1; the render textures are Render1 and "
              "Render2\n");
    EXPECT_TRUE(RecordedGLCalls().empty());
}

// A drawable whose vertices cannot be had: the exception leaves Show3D.
class FailingDrawable : public TestDrawable {
public:
    // Throws from within the drawing, when the pbuffer is already current, so only unwinding can
    // bring the window back.
    const float* GetVertices() override { throw BasicException("no vertices"); }
};

TEST_F(PostCalls, AnExceptionWhileDrawingIntoTheTextureLeavesTheWindowCurrent)
{
    FailingDrawable failing;
    Library()->World().AddChild(&failing, true);
    EXPECT_THROW(CallShowIntoTexture(post, 1, kRender1, 320, 240), BasicException);
    // The world holds a pointer to a local object, which must be taken out before the object goes
    // out of scope.
    Library()->World().RemoveChild(&failing);
    EXPECT_EQ(RecordedGLCalls().back(), GLCall("MakeWindowCurrent", {}));
    EXPECT_EQ(CurrentCache(), &window);
    EXPECT_EQ(Textures().DrawTarget(), RenderTexture::kWindow);
}

struct NamedEffect {
    const char* name;
    bool usesTexture;
    std::function<bool(TrackEvent&, int32_t phase)> call;
};

// Used by the parameterised tests and by the one without a render texture, so an effect added here
// is covered by both. The flag usesTexture decides how many context switches are expected and
// whether the effect must fail without a texture.
const NamedEffect kEffects[] = {
    {"PostBlurUgly", true,
     [](TrackEvent& e, int32_t phase) { return PostBlurUgly(e.Phase(phase), &e.slot, 2, 2); }},
    {"PostBlurPrecise", true,
     [](TrackEvent& e, int32_t phase) {
         return PostBlurPrecise(e.Phase(phase), &e.slot, 9, 5, 1);
     }},
    {"PostGlare", true,
     [](TrackEvent& e, int32_t phase) { return PostGlare(e.Phase(phase), &e.slot, 100, 7, 3); }},
    {"InvertColors", false,
     [](TrackEvent& e, int32_t phase) { return InvertColors(e.Phase(phase), &e.slot); }},
};

void PrintTo(const NamedEffect& effect, std::ostream* out)
{
    *out << effect.name;
}

class EachPostEffect : public PostCalls, public ::testing::WithParamInterface<NamedEffect> {};

// Only phase 1 draws. The start and end phases still return true and report 1 as their result.
TEST_P(EachPostEffect, StartAndEndMakeNoGLCall)
{
    for (int32_t phase : {0, -1}) {
        EXPECT_TRUE(GetParam().call(post, phase));
        EXPECT_EQ(post.state.result, 1);
    }
    EXPECT_TRUE(RecordedGLCalls().empty());
}

// Every stack top of a cache, value states and the five others.
std::vector<int32_t> StackTops(const GLStateCache& cache)
{
    std::vector<int32_t> tops(cache.valueTop, cache.valueTop + kGLStateCount);
    tops.insert(tops.end(), {cache.texture2DTop, cache.boundTextureTop, cache.matrixModeTop,
                             cache.viewportTop, cache.projectionTop});
    return tops;
}

TEST_P(EachPostEffect, LeavesEveryStackOfBothCachesWhereItBegan)
{
    const std::vector<int32_t> windowTops = StackTops(window);
    const std::vector<int32_t> pbufferTops = StackTops(Textures().PbufferCache());
    // The second frame starts from what the first left behind, so it would also show an effect
    // that works only once.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_TRUE(GetParam().call(post, 1));
        EXPECT_EQ(post.state.result, 1);
        EXPECT_EQ(StackTops(window), windowTops);
        EXPECT_EQ(StackTops(Textures().PbufferCache()), pbufferTops);
        EXPECT_EQ(CurrentCache(), &window);
        EXPECT_EQ(Textures().DrawTarget(), RenderTexture::kWindow);
    }
    const GLCallList calls = TakeRecordedGLCalls();
    const auto switches = std::count(calls.begin(), calls.end(), GLCall("MakePbufferCurrent", {}));
    // One switch to the pbuffer in each of the two frames, none for an effect that works on the
    // window alone.
    EXPECT_EQ(switches, GetParam().usesTexture ? 2 : 0);
    EXPECT_EQ(KelvaneHost::Log(), "");
}

INSTANTIATE_TEST_SUITE_P(Effects, EachPostEffect, ::testing::ValuesIn(kEffects),
                         [](const auto& info) { return std::string(info.param.name); });

// The quads set OpenGL's colour behind the cache's back; afterwards the
// cache's colour goes out again only when OpenGL holds another one.
struct ColourCase {
    const char* name;
    // Packed as alpha, red, green, blue: 0x80FF0000 is expected as glColor4d(1, 0, 0, 128 / 255).
    uint32_t cacheColour;
    bool resent;
};

class QuadColourRestore : public PostCalls, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(QuadColourRestore, SendsTheCachesColourOnlyWhenTheQuadsLeftAnother)
{
    // Set before the recording is cleared, so that the colour call this may cause is not counted
    // as a restore.
    SetGLState(GLStateId::Color, GetParam().cacheColour);
    ClearRecordedGLCalls();
    EXPECT_TRUE(InvertColors(post.Phase(1), &post.slot));
    const GLCallList calls = TakeRecordedGLCalls();
    // Counting starts at the glEnd, which leaves out the colour set for the quads themselves.
    const auto end = std::find(calls.begin(), calls.end(), GLCall("glEnd", {}));
    ASSERT_NE(end, calls.end());
    const auto colours = std::count_if(end, calls.end(), [](const GLCall& call) {
        return call.name == "glColor4d" || call.name == "glColor4f";
    });
    EXPECT_EQ(colours, GetParam().resent ? 1 : 0);
    if (GetParam().resent) {
        EXPECT_NE(std::find(end, calls.end(), GLCall("glColor4d", {1.0, 0.0, 0.0, 128 / 255.0})),
                  calls.end());
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, QuadColourRestore,
                         ::testing::Values(ColourCase{"OpaqueWhiteAsTheQuads", 0xFFFFFFFFu, false},
                                           ColourCase{"HalfRed", 0x80FF0000u, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a render texture the effects that need one, Show3D into a
// texture among them, draw nothing, mark their result and still return
// true; InvertColors needs none.
TEST(PostWithoutARenderTexture, DrawNothingMarkTheResultAndGoOn)
{
    StartGLRecording();
    GLStateCache window(640, 480);
    InstallGLState(&window);
    SetPbufferContextMaker(MakeNoPbuffer);
    {
        KelvaneHost host(&window);
        ASSERT_TRUE(host.Initialised());
        ASSERT_EQ(Library()->Textures(), nullptr);
        ClearRecordedGLCalls();
        TrackEvent event;
        for (const NamedEffect& effect : kEffects) {
            if (!effect.usesTexture)
                continue;
            EXPECT_TRUE(effect.call(event, 1)) << effect.name;
            EXPECT_EQ(event.state.result, -1) << effect.name;
        }
        EXPECT_TRUE(CallShowIntoTexture(event, 1, kRender1, 10, 10));
        EXPECT_EQ(event.state.result, -1);
        EXPECT_TRUE(RecordedGLCalls().empty());
        EXPECT_TRUE(InvertColors(event.Phase(1), &event.slot));
        // The same event held -1 until now, so the result is written anew on each call and a
        // failure does not stick.
        EXPECT_EQ(event.state.result, 1);
        EXPECT_FALSE(RecordedGLCalls().empty());
    }
    // Put back for the tests that need a render texture, since the maker is not tied to this host.
    SetPbufferContextMaker(MakeRecordedPbuffer);
    InstallGLState(nullptr);
}

}  // namespace
