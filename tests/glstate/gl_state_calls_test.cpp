// Which GL calls each operation sends, for a table of operation sequences
// on a freshly installed 640 x 600 cache.

#include "gl_state_fixture.h"

#include <cstdint>
#include <functional>
#include <limits>

namespace {

using S = GLStateId;

// One row of a call table. The operations in act run on the fixture's fresh cache, and expected
// lists the calls they must send, in order; an empty list means that nothing may reach OpenGL.
// GoogleTest takes name as part of the test name, so it must be unique within its table and made
// of letters, digits and underscores.
struct CallCase {
    const char* name;
    std::function<void()> act;
    GLCallList expected;
};

// Reloading the bottom projection entry of a 640 x 600 cache: half of each side gives 320 and 300,
// with bottom positive and top negative so that y grows downwards. The closing glMatrixMode goes
// back to the cached mode, here the initial GL_MODELVIEW.
const GLCallList kDefaultFrustumCalls = {
    {"glMatrixMode", {GL_PROJECTION}},
    {"glLoadIdentity", {}},
    {"glFrustum", {-320.0, 320.0, 300.0, -300.0, 1.0, 1000.0}},
    {"glMatrixMode", {GL_MODELVIEW}},
};

// Joins two call lists in order.
GLCallList Concat(GLCallList a, const GLCallList& b)
{
    // The first list arrives by value, so extending it leaves the caller's list as it was.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Cases for the states addressed by id. The expected lists lean on the initial values: blending 0,
// both factors GL_ZERO, colour 0xFFFFFFFF, depth mask 1, ClipMaxX 1000. A clip bound is signed and
// negated as a wider number: the lowest int32_t, -2147483648, must come out as +2147483648.0,
// which an int32_t cannot hold.
const CallCase kValueStateCases[] = {
    {"BlendOnAgainThenOff",
     [] {
         // Three sets but two calls, because the second one finds the value already current.
         SetGLState(S::Blend, 1);
         SetGLState(S::Blend, 1);
         SetGLState(S::Blend, 0);
     },
     {{"glEnable", {GL_BLEND}}, {"glDisable", {GL_BLEND}}}},
    {"BlendAnyNonZeroIsOn", [] { SetGLState(S::Blend, 7); }, {{"glEnable", {GL_BLEND}}}},
    {"BlendSrcPushPopKeepsDestination",
     [] {
         // glBlendFunc takes both factors at once, so a change to one state sends the other's
         // current value along. The pop brings the source back to GL_ZERO while the destination
         // set here stays.
         SetGLState(S::BlendDst, GL_ONE_MINUS_SRC_ALPHA);
         PushGLState(S::BlendSrc, GL_SRC_ALPHA);
         PopGLState(S::BlendSrc);
     },
     {{"glBlendFunc", {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}},
      {"glBlendFunc", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
      {"glBlendFunc", {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}}}},
    {"BlendDstKeepsSource",
     [] {
         // The second call still carries GL_ONE, read from the source state, though only the
         // destination changes.
         SetGLState(S::BlendSrc, GL_ONE);
         SetGLState(S::BlendDst, GL_DST_COLOR);
     },
     {{"glBlendFunc", {GL_ONE, GL_ZERO}}, {"glBlendFunc", {GL_ONE, GL_DST_COLOR}}}},
    {"BlendEquationThroughGLEW", [] { SetGLState(S::BlendEquation, GL_MAX); },
     {{"glBlendEquation", {GL_MAX}}}},
    {"ColorChannelsInDouble", [] { SetGLState(S::Color, 0x80FF0000); },
     {{"glColor4d", {1.0, 0.0, 0.0, 128 / 255.0}}}},
    {"ResendSendsTheCurrentEntryAgain",
     [] {
         // Colours are packed as alpha, red, green, blue from the top byte down: 0x80FF0000 has
         // alpha 0x80 = 128 and red 255.
         SetGLState(S::Color, 0x80FF0000);
         // A resend skips the comparison with the current value, which would otherwise suppress
         // this call.
         ResendGLState(S::Color);
         // Blending was not touched in this case, so its initial 0 goes out as glDisable.
         ResendGLState(S::Blend);
     },
     {{"glColor4d", {1.0, 0.0, 0.0, 128 / 255.0}},
      {"glColor4d", {1.0, 0.0, 0.0, 128 / 255.0}},
      {"glDisable", {GL_BLEND}}}},
    {"ColorChannelOrder", [] { SetGLState(S::Color, 0x01020304); },
     {{"glColor4d", {2 / 255.0, 3 / 255.0, 4 / 255.0, 1 / 255.0}}}},
    {"ColorPushOfCurrentThenPopSendsNothing",
     [] {
         // White is the initial colour. The push still adds a level, which is why the pop is
         // allowed, but neither changes the value.
         PushGLState(S::Color, 0xFFFFFFFF);
         PopGLState(S::Color);
     },
     {}},
    {"ColorNestedPushesRestoreEachLevel",
     [] {
         // Each pop sends the entry it uncovers: first opaque black again, then the initial white.
         PushGLState(S::Color, 0xFF000000);
         PushGLState(S::Color, 0xFF0000FF);
         PopGLState(S::Color);
         PopGLState(S::Color);
     },
     {{"glColor4d", {0.0, 0.0, 0.0, 1.0}},
      {"glColor4d", {0.0, 0.0, 1.0, 1.0}},
      {"glColor4d", {0.0, 0.0, 0.0, 1.0}},
      {"glColor4d", {1.0, 1.0, 1.0, 1.0}}}},
    {"ColorPopOfEqualLevelSendsNothing",
     [] {
         // Only the first push changes the colour; the pop uncovers an equal entry and stays
         // silent.
         PushGLState(S::Color, 0xFF000000);
         PushGLState(S::Color, 0xFF000000);
         PopGLState(S::Color);
     },
     {{"glColor4d", {0.0, 0.0, 0.0, 1.0}}}},
    // Bytes whose product with the single-precision 1/255 differs from a
    // division by 255.
    {"ClearColorBytesTimesFloatReciprocal", [] { SetGLState(S::ClearColor, 0x1E33300C); },
     {{"glClearColor",
       {51 * (1.0f / 255.0f), 48 * (1.0f / 255.0f), 12 * (1.0f / 255.0f), 30 * (1.0f / 255.0f)}}}},
    {"ColorMaskRedOnly", [] { SetGLState(S::ColorMask, 4); },
     {{"glColorMask", {true, false, false, false}}}},
    {"ColorMaskAlphaOnly", [] { SetGLState(S::ColorMask, 8); },
     {{"glColorMask", {false, false, false, true}}}},
    {"ColorMaskGreenAndBlue", [] { SetGLState(S::ColorMask, 3); },
     {{"glColorMask", {false, true, true, false}}}},
    {"DepthTestOnOff",
     [] {
         SetGLState(S::DepthTest, 1);
         SetGLState(S::DepthTest, 0);
     },
     {{"glEnable", {GL_DEPTH_TEST}}, {"glDisable", {GL_DEPTH_TEST}}}},
    {"DepthMaskAnyNonZeroIsTrue",
     [] {
         // The depth mask starts at 1, so it is cleared first to make the following non-zero value
         // a visible change.
         SetGLState(S::DepthMask, 0);
         SetGLState(S::DepthMask, 7);
     },
     {{"glDepthMask", {false}}, {"glDepthMask", {true}}}},
    {"ShadeModel", [] { SetGLState(S::ShadeModel, GL_FLAT); }, {{"glShadeModel", {GL_FLAT}}}},
    {"ClipPlanesAllFourInOrder",
     [] {
         // A single on/off value switches all four planes, hence eight calls for two sets.
         SetGLState(S::ClipPlanes, 1);
         SetGLState(S::ClipPlanes, 0);
     },
     {{"glEnable", {GL_CLIP_PLANE0}},
      {"glEnable", {GL_CLIP_PLANE1}},
      {"glEnable", {GL_CLIP_PLANE2}},
      {"glEnable", {GL_CLIP_PLANE3}},
      {"glDisable", {GL_CLIP_PLANE0}},
      {"glDisable", {GL_CLIP_PLANE1}},
      {"glDisable", {GL_CLIP_PLANE2}},
      {"glDisable", {GL_CLIP_PLANE3}}}},
    {"ClipMinXKeepsXAtLeast", [] { SetGLState(S::ClipMinX, 10); },
     {{"glClipPlane", {GL_CLIP_PLANE1, 1.0, 0.0, 0.0, -10.0}}}},
    {"ClipMaxXNegativeBound", [] { SetGLState(S::ClipMaxX, Bits(-5)); },
     {{"glClipPlane", {GL_CLIP_PLANE0, -1.0, 0.0, 0.0, -5.0}}}},
    {"ClipMaxYKeepsYAtMost", [] { SetGLState(S::ClipMaxY, 480); },
     {{"glClipPlane", {GL_CLIP_PLANE2, 0.0, -1.0, 0.0, 480.0}}}},
    {"ClipMinYNegativeBound", [] { SetGLState(S::ClipMinY, Bits(-7)); },
     {{"glClipPlane", {GL_CLIP_PLANE3, 0.0, 1.0, 0.0, 7.0}}}},
    {"ClipMinXLowestBoundNegatedExactly",
     [] { SetGLState(S::ClipMinX, Bits(std::numeric_limits<int32_t>::min())); },
     {{"glClipPlane", {GL_CLIP_PLANE1, 1.0, 0.0, 0.0, 2147483648.0}}}},
    {"ClipBoundPushPop",
     [] {
         // OpenGL keeps points where ax + by + cz + d >= 0, so (-1, 0, 0, 300) keeps x <= 300. A
         // lower bound has the opposite signs: 10 becomes (1, 0, 0, -10). The pop returns to the
         // initial bound of 1000.
         PushGLState(S::ClipMaxX, 300);
         PopGLState(S::ClipMaxX);
     },
     {{"glClipPlane", {GL_CLIP_PLANE0, -1.0, 0.0, 0.0, 300.0}},
      {"glClipPlane", {GL_CLIP_PLANE0, -1.0, 0.0, 0.0, 1000.0}}}},
};

// Cases for the five stacks with functions of their own. They start with texturing off, texture 0,
// GL_MODELVIEW, the full viewport and the default frustum.
const CallCase kStackCases[] = {
    {"Texture2DPushPop",
     [] {
         PushTexture2D(true);
         PopTexture2D();
     },
     {{"glEnable", {GL_TEXTURE_2D}}, {"glDisable", {GL_TEXTURE_2D}}}},
    {"Texture2DPushOfCurrentSendsNothing",
     [] {
         PushTexture2D(false);
         PopTexture2D();
     },
     {}},
    {"BoundTextureSetTwice",
     [] {
         SetBoundTexture(5);
         SetBoundTexture(5);
     },
     {{"glBindTexture", {GL_TEXTURE_2D, 5}}}},
    {"BoundTexturePushPop",
     [] {
         PushBoundTexture(7);
         PopBoundTexture();
     },
     {{"glBindTexture", {GL_TEXTURE_2D, 7}}, {"glBindTexture", {GL_TEXTURE_2D, 0}}}},
    {"BoundTexturePushOfCurrentThenPopSendsNothing",
     [] {
         // The pop uncovers another 7, so the first set accounts for the only call.
         SetBoundTexture(7);
         PushBoundTexture(7);
         PopBoundTexture();
     },
     {{"glBindTexture", {GL_TEXTURE_2D, 7}}}},
    {"BoundTextureSetReplacesPushedEntry",
     [] {
         // Set overwrites the top entry instead of adding one, so the pop goes back to texture 0
         // and not to 3.
         PushBoundTexture(3);
         SetBoundTexture(4);
         PopBoundTexture();
     },
     {{"glBindTexture", {GL_TEXTURE_2D, 3}},
      {"glBindTexture", {GL_TEXTURE_2D, 4}},
      {"glBindTexture", {GL_TEXTURE_2D, 0}}}},
    {"MatrixModePushPop",
     [] {
         PushMatrixMode(GL_TEXTURE);
         PopMatrixMode();
     },
     {{"glMatrixMode", {GL_TEXTURE}}, {"glMatrixMode", {GL_MODELVIEW}}}},
    {"MatrixModePushOfCurrentSendsNothing",
     [] {
         PushMatrixMode(GL_MODELVIEW);
         PopMatrixMode();
     },
     {}},
    {"ViewportFromTopLeftOrigin",
     [] {
         // The cache measures y from the top of the screen and OpenGL from the bottom: 600 - 20 -
         // 50 = 530.
         PushViewport(10, 20, 100, 50);
         PopViewport();
     },
     {{"glViewport", {10, 530, 100, 50}}, {"glViewport", {0, 0, 640, 600}}}},
    {"ViewportNestedPopSendsEntryBelowConverted",
     [] {
         // Entries stay in top-left coordinates and are converted whenever they are sent. The pop
         // therefore computes 530 again for the first entry.
         PushViewport(10, 20, 100, 50);
         PushViewport(0, 0, 320, 200);
         PopViewport();
     },
     {{"glViewport", {10, 530, 100, 50}},
      {"glViewport", {0, 400, 320, 200}},
      {"glViewport", {10, 530, 100, 50}}}},
    {"ViewportPushOfCurrentSendsNothing",
     [] {
         PushViewport(0, 0, 640, 600);
         PopViewport();
     },
     {}},
    {"ViewportPopOfEqualEntrySendsNothing",
     [] {
         // The height enters the conversion too: 600 - 2 - 4 = 594.
         PushViewport(1, 2, 3, 4);
         PushViewport(1, 2, 3, 4);
         PopViewport();
     },
     {{"glViewport", {1, 594, 3, 4}}}},
    {"ViewportSet",
     [] {
         // The first set equals the initial viewport and the third equals the second, which leaves
         // one call.
         SetViewport(0, 0, 640, 600);
         SetViewport(5, 5, 10, 10);
         SetViewport(5, 5, 10, 10);
     },
     {{"glViewport", {5, 585, 10, 10}}}},
    {"ProjectionPushPop",
     [] {
         // The last argument picks glOrtho when true and glFrustum when false.
         PushProjection(0, 320, 240, 0, -1, 1, true);
         PopProjection();
     },
     Concat({{"glMatrixMode", {GL_PROJECTION}},
             {"glLoadIdentity", {}},
             {"glOrtho", {0.0, 320.0, 240.0, 0.0, -1.0, 1.0}},
             {"glMatrixMode", {GL_MODELVIEW}}},
            kDefaultFrustumCalls)},
    {"ProjectionPushOfCurrentSendsNothing",
     [] {
         // These are the initial frustum's own values, flag included, so there is nothing to load.
         PushProjection(-320, 320, 300, -300, 1, 1000, false);
         PopProjection();
     },
     {}},
    {"ProjectionDiffersByFlagOnly",
     [] { PushProjection(-320, 320, 300, -300, 1, 1000, true); },
     {{"glMatrixMode", {GL_PROJECTION}},
      {"glLoadIdentity", {}},
      {"glOrtho", {-320.0, 320.0, 300.0, -300.0, 1.0, 1000.0}},
      {"glMatrixMode", {GL_MODELVIEW}}}},
    {"ProjectionUnderProjectionModeSendsNoMatrixMode",
     [] {
         // With GL_PROJECTION already current, the projection's own switch of mode and the switch
         // back change nothing.
         PushMatrixMode(GL_PROJECTION);
         PushProjection(0, 1, 0, 1, 2, 3, false);
     },
     {{"glMatrixMode", {GL_PROJECTION}},
      {"glLoadIdentity", {}},
      {"glFrustum", {0.0, 1.0, 0.0, 1.0, 2.0, 3.0}}}},
    {"ProjectionRestoresAnotherMatrixMode",
     [] {
         // The mode restored after loading is the one on the stack, not a fixed GL_MODELVIEW.
         PushMatrixMode(GL_TEXTURE);
         PushProjection(0, 1, 0, 1, -1, 1, true);
     },
     {{"glMatrixMode", {GL_TEXTURE}},
      {"glMatrixMode", {GL_PROJECTION}},
      {"glLoadIdentity", {}},
      {"glOrtho", {0.0, 1.0, 0.0, 1.0, -1.0, 1.0}},
      {"glMatrixMode", {GL_TEXTURE}}}},
};

// Joins the installed 640 x 600 cache with a table row as the test parameter.
class GLStateCallsTest : public InstalledGLStateTest,
                         public ::testing::WithParamInterface<CallCase> {};

// Runs one row. The fixture has already cleared the calls of the install, so the recorder holds
// only what act sent.
TEST_P(GLStateCallsTest, SendsExactlyTheseCalls)
{
    GetParam().act();
    EXPECT_TRUE(GLCallsAre(TakeRecordedGLCalls(), GetParam().expected));
}

// GoogleTest finds this through the namespace of CallCase and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const CallCase& c, std::ostream* out)
{
    *out << c.name;
}

// Replaces GoogleTest's numeric test suffixes with the row names.
std::string CaseName(const ::testing::TestParamInfo<CallCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(ValueStates, GLStateCallsTest, ::testing::ValuesIn(kValueStateCases),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Stacks, GLStateCallsTest, ::testing::ValuesIn(kStackCases), CaseName);

}  // namespace
