// InstallGLState: every value state sent toggled and restored, then the
// stack tops that differ from the previous object.

#include "gl_state_fixture.h"

namespace {

using S = GLStateId;

// What installing an object in its initial state sends for the value states.
const GLCallList kInitialValueStateCalls = {
    {"glEnable", {GL_BLEND}},
    {"glDisable", {GL_BLEND}},
    {"glBlendFunc", {1, GL_ZERO}},
    {"glBlendFunc", {GL_ZERO, GL_ZERO}},
    {"glBlendFunc", {GL_ZERO, 1}},
    {"glBlendFunc", {GL_ZERO, GL_ZERO}},
    {"glBlendEquation", {0}},
    {"glBlendEquation", {GL_FUNC_ADD}},
    {"glColor4d", {0.0, 0.0, 0.0, 0.0}},
    {"glColor4d", {1.0, 1.0, 1.0, 1.0}},
    {"glClearColor", {0.0f, 0.0f, 1.0f / 255.0f, 0.0f}},
    {"glClearColor", {0.0f, 0.0f, 0.0f, 0.0f}},
    {"glColorMask", {false, false, false, false}},
    {"glColorMask", {true, true, true, true}},
    {"glEnable", {GL_DEPTH_TEST}},
    {"glDisable", {GL_DEPTH_TEST}},
    {"glDepthMask", {false}},
    {"glDepthMask", {true}},
    {"glShadeModel", {0}},
    {"glShadeModel", {GL_SMOOTH}},
    {"glEnable", {GL_CLIP_PLANE0}},
    {"glEnable", {GL_CLIP_PLANE1}},
    {"glEnable", {GL_CLIP_PLANE2}},
    {"glEnable", {GL_CLIP_PLANE3}},
    {"glDisable", {GL_CLIP_PLANE0}},
    {"glDisable", {GL_CLIP_PLANE1}},
    {"glDisable", {GL_CLIP_PLANE2}},
    {"glDisable", {GL_CLIP_PLANE3}},
    {"glClipPlane", {GL_CLIP_PLANE0, -1.0, 0.0, 0.0, 0.0}},
    {"glClipPlane", {GL_CLIP_PLANE0, -1.0, 0.0, 0.0, 1000.0}},
    {"glClipPlane", {GL_CLIP_PLANE1, 1.0, 0.0, 0.0, -1.0}},
    {"glClipPlane", {GL_CLIP_PLANE1, 1.0, 0.0, 0.0, 0.0}},
    {"glClipPlane", {GL_CLIP_PLANE2, 0.0, -1.0, 0.0, 0.0}},
    {"glClipPlane", {GL_CLIP_PLANE2, 0.0, -1.0, 0.0, 700.0}},
    {"glClipPlane", {GL_CLIP_PLANE3, 0.0, 1.0, 0.0, -1.0}},
    {"glClipPlane", {GL_CLIP_PLANE3, 0.0, 1.0, 0.0, 0.0}},
};

// Appends the expected stack top calls to the value state calls, which an install sends first. The
// first list is a copy, so the shared constant stays intact.
GLCallList Concat(GLCallList a, const GLCallList& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Starts each test with no current object, so that the first install has no previous one to
// compare with.
class GLStateInstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartGLRecording();
        InstallGLState(nullptr);
    }

    // The caches are locals of the test bodies, so the current pointer is cleared here and does
    // not carry over to the next test.
    void TearDown() override { InstallGLState(nullptr); }
};

// Without a previous object all five stack tops are sent, even where they equal OpenGL's own
// defaults.
TEST_F(GLStateInstallTest, FirstInstallSendsEverything)
{
    GLStateCache cache(640, 600);
    EXPECT_EQ(InstallGLState(&cache), nullptr);
    // The cached matrix mode goes out before the projection, whose loading switches to
    // GL_PROJECTION and then back to that mode.
    const GLCallList stackTops = {
        {"glDisable", {GL_TEXTURE_2D}},
        {"glBindTexture", {GL_TEXTURE_2D, 0}},
        {"glMatrixMode", {GL_MODELVIEW}},
        {"glViewport", {0, 0, 640, 600}},
        {"glMatrixMode", {GL_PROJECTION}},
        {"glLoadIdentity", {}},
        {"glFrustum", {-320.0, 320.0, 300.0, -300.0, 1.0, 1000.0}},
        {"glMatrixMode", {GL_MODELVIEW}},
    };
    EXPECT_TRUE(GLCallsAre(TakeRecordedGLCalls(), Concat(kInitialValueStateCalls, stackTops)));
    // Toggling sends 0 for the white colour first; the cache must hold the original value again
    // afterwards.
    EXPECT_EQ(GetGLState(S::Color), 0xFFFFFFFFu);
}

// Stack tops are compared by content: second is a different object, but its tops equal those of
// first and are skipped. The value states are sent regardless.
TEST_F(GLStateInstallTest, EqualStackTopsSendOnlyTheValueStates)
{
    GLStateCache first(640, 600);
    GLStateCache second(640, 600);
    InstallGLState(&first);
    ClearRecordedGLCalls();
    EXPECT_EQ(InstallGLState(&second), &first);
    EXPECT_TRUE(GLCallsAre(TakeRecordedGLCalls(), kInitialValueStateCalls));
}

// Installing the current object again returns that same object and still sends the value states,
// toggled and restored.
TEST_F(GLStateInstallTest, ReinstallOfCurrentObjectSendsOnlyTheValueStates)
{
    GLStateCache cache(640, 600);
    InstallGLState(&cache);
    ClearRecordedGLCalls();
    EXPECT_EQ(InstallGLState(&cache), &cache);
    EXPECT_TRUE(GLCallsAre(TakeRecordedGLCalls(), kInitialValueStateCalls));
}

// Installing null returns the object that was current, and null when there was none.
TEST_F(GLStateInstallTest, NullUninstallsWithoutCalls)
{
    GLStateCache cache(640, 600);
    InstallGLState(&cache);
    ClearRecordedGLCalls();
    EXPECT_EQ(InstallGLState(nullptr), &cache);
    EXPECT_TRUE(TakeRecordedGLCalls().empty());
    EXPECT_EQ(InstallGLState(nullptr), nullptr);
}

// Three of the five tops of first are changed. Matrix mode and projection still match in both
// objects, so they are missing from the expected calls.
TEST_F(GLStateInstallTest, SendsOnlyStackTopsThatDifferFromPrevious)
{
    GLStateCache first(640, 600);
    InstallGLState(&first);
    PushTexture2D(true);
    PushBoundTexture(9);
    PushViewport(10, 20, 100, 50);
    // Drops the calls of the pushes, leaving only those of the second install to compare.
    ClearRecordedGLCalls();
    GLStateCache second(640, 600);
    InstallGLState(&second);
    const GLCallList stackTops = {
        {"glDisable", {GL_TEXTURE_2D}},
        {"glBindTexture", {GL_TEXTURE_2D, 0}},
        {"glViewport", {0, 0, 640, 600}},
    };
    EXPECT_TRUE(GLCallsAre(TakeRecordedGLCalls(), Concat(kInitialValueStateCalls, stackTops)));
}

// Viewport and frustum follow from the screen size, so a smaller object differs from the window's
// in both.
TEST_F(GLStateInstallTest, ObjectOfOtherSizeSendsItsViewportAndFrustum)
{
    GLStateCache window(640, 600);
    InstallGLState(&window);
    ClearRecordedGLCalls();
    GLStateCache small(320, 240);
    // Writes the bottom entry directly, before the install, so no call is sent for it. Its y
    // converts with the object's own height: 240 - 40 - 200 = 0.
    small.viewport[0] = ViewportEntry{0, 40, 320, 200};
    InstallGLState(&small);
    const GLCallList stackTops = {
        {"glViewport", {0, 0, 320, 200}},
        {"glMatrixMode", {GL_PROJECTION}},
        {"glLoadIdentity", {}},
        {"glFrustum", {-160.0, 160.0, 120.0, -120.0, 1.0, 1000.0}},
        {"glMatrixMode", {GL_MODELVIEW}},
    };
    EXPECT_TRUE(GLCallsAre(TakeRecordedGLCalls(), Concat(kInitialValueStateCalls, stackTops)));
}

// The mode is sent first, and loading the projection must then return to GL_TEXTURE rather than
// GL_MODELVIEW.
TEST_F(GLStateInstallTest, DifferentMatrixModeIsSentBeforeProjection)
{
    GLStateCache first(640, 600);
    InstallGLState(&first);
    ClearRecordedGLCalls();
    GLStateCache second(640, 600);
    second.matrixMode[0] = GL_TEXTURE;
    // The bounds equal those of first; the flag alone makes the projection differ and turns
    // glFrustum into glOrtho.
    second.projection[0].orthographic = true;
    InstallGLState(&second);
    const GLCallList stackTops = {
        {"glMatrixMode", {GL_TEXTURE}},
        {"glMatrixMode", {GL_PROJECTION}},
        {"glLoadIdentity", {}},
        {"glOrtho", {-320.0, 320.0, 300.0, -300.0, 1.0, 1000.0}},
        {"glMatrixMode", {GL_TEXTURE}},
    };
    EXPECT_TRUE(GLCallsAre(TakeRecordedGLCalls(), Concat(kInitialValueStateCalls, stackTops)));
}

// Non-zero values are toggled to 0 first, zero values to 1, and the pushed
// level is the one that is sent.
TEST_F(GLStateInstallTest, SendsCurrentEntriesToggledThenRestored)
{
    GLStateCache first(640, 600);
    InstallGLState(&first);
    // 3 shows that the toggle keeps the exact value: an on/off round trip would leave 1.
    PushGLState(S::Blend, 3);
    PushGLState(S::ShadeModel, GL_FLAT);
    ClearRecordedGLCalls();
    InstallGLState(&first);
    const GLCallList calls = TakeRecordedGLCalls();
    // Stops the test here if the count is wrong, since the fixed indices below would otherwise
    // reach past the list.
    ASSERT_EQ(calls.size(), kInitialValueStateCalls.size());
    // Blending is the first state sent. It is on, so the pair comes in the opposite order to
    // kInitialValueStateCalls.
    EXPECT_EQ(calls[0], (GLCall{"glDisable", {GL_BLEND}}));
    EXPECT_EQ(calls[1], (GLCall{"glEnable", {GL_BLEND}}));
    // Calls 18 and 19 are the shade model's pair, at the same positions as in
    // kInitialValueStateCalls.
    EXPECT_EQ(calls[18], (GLCall{"glShadeModel", {0}}));
    EXPECT_EQ(calls[19], (GLCall{"glShadeModel", {GL_FLAT}}));
    EXPECT_EQ(GetGLState(S::Blend), 3u);
}

}  // namespace
