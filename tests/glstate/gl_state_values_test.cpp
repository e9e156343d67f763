// What the cache holds and reports: initial values, queries, full stacks and
// the switching of the current object.

#include "gl_state_fixture.h"

#include <utility>

namespace {

using S = GLStateId;

using GLStateValuesTest = InstalledGLStateTest;

// Reads the value states through the public query and the other stacks straight from the object,
// at their top index.
TEST_F(GLStateValuesTest, NewObjectHoldsTheInitialValues)
{
    const std::pair<S, uint32_t> initial[] = {
        {S::Blend, 0},        {S::BlendSrc, GL_ZERO},   {S::BlendDst, GL_ZERO},
        {S::BlendEquation, GL_FUNC_ADD}, {S::Color, 0xFFFFFFFF}, {S::ClearColor, 0},
        {S::ColorMask, 15},   {S::DepthTest, 0},        {S::DepthMask, 1},
        {S::ShadeModel, GL_SMOOTH}, {S::ClipPlanes, 0}, {S::ClipMaxX, 1000},
        {S::ClipMinX, 0},     {S::ClipMaxY, 700},       {S::ClipMinY, 0},
    };
    for (const auto& [id, value] : initial) {
        // The id is added to the message because the loop shares one line for all the states.
        EXPECT_EQ(GetGLState(id), value) << "state " << static_cast<int>(id);
    }
    EXPECT_FALSE(cache.texture2D[cache.texture2DTop]);
    EXPECT_EQ(cache.boundTexture[cache.boundTextureTop], 0u);
    EXPECT_EQ(cache.matrixMode[cache.matrixModeTop], static_cast<uint32_t>(GL_MODELVIEW));
    EXPECT_EQ(cache.viewport[cache.viewportTop], (ViewportEntry{0, 0, 640, 600}));
    EXPECT_EQ(cache.projection[cache.projectionTop],
              (ProjectionEntry{-320.0, 320.0, 300.0, -300.0, 1.0, 1000.0, false}));
}

// The halves are taken in floating point: 641 / 2 = 320.5 and 479 / 2 = 239.5. Integer division
// would give 320 and 239. The object is only constructed, not installed.
TEST_F(GLStateValuesTest, OddScreenSizeGivesHalfPixelFrustum)
{
    const GLStateCache odd(641, 479);
    EXPECT_EQ(odd.projection[0], (ProjectionEntry{-320.5, 320.5, 239.5, -239.5, 1.0, 1000.0, false}));
}

TEST_F(GLStateValuesTest, QueriesReportScreenAndViewport)
{
    EXPECT_EQ(GetScreenWidth(), 640);
    EXPECT_EQ(GetScreenHeight(), 600);
    EXPECT_EQ(GetViewportWidth(), 640);
    PushViewport(10, 20, 100, 50);
    EXPECT_EQ(GetViewportWidth(), 100);
    // Replaces the pushed viewport, so the single pop below returns to the full width of 640.
    SetViewport(0, 0, 33, 50);
    EXPECT_EQ(GetViewportWidth(), 33);
    PopViewport();
    EXPECT_EQ(GetViewportWidth(), 640);
}

// A set changes only the top entry: 33 replaces 22, and the pops then uncover 11 and the initial
// 0.
TEST_F(GLStateValuesTest, PushPopRestoresEveryLevel)
{
    PushGLState(S::ClipMinY, 11);
    PushGLState(S::ClipMinY, 22);
    SetGLState(S::ClipMinY, 33);
    EXPECT_EQ(GetGLState(S::ClipMinY), 33u);
    PopGLState(S::ClipMinY);
    EXPECT_EQ(GetGLState(S::ClipMinY), 11u);
    PopGLState(S::ClipMinY);
    EXPECT_EQ(GetGLState(S::ClipMinY), 0u);
}

TEST_F(GLStateValuesTest, ValueStackHoldsThirtyOnePushedEntries)
{
    // Starts at 1 because entry 0 holds the initial value: a depth of 32 leaves room for 31
    // pushes.
    for (uint32_t level = 1; level < kGLStateStackDepth; ++level) {
        PushGLState(S::Color, level);
    }
    EXPECT_EQ(GetGLState(S::Color), 31u);
    for (uint32_t level = 1; level < kGLStateStackDepth; ++level) {
        PopGLState(S::Color);
    }
    EXPECT_EQ(GetGLState(S::Color), 0xFFFFFFFFu);
    // The top index is back at the initial entry, so pushes and pops balance.
    EXPECT_EQ(cache.valueTop[static_cast<int>(S::Color)], 0);
}

// Projections go first: loading one takes a matrix mode entry of its own.
TEST_F(GLStateValuesTest, OtherStacksHoldThirtyOnePushedEntries)
{
    for (int32_t level = 1; level < kGLStateStackDepth; ++level) {
        // The level serves as the right bound, so each entry differs from the one below and is
        // really loaded.
        PushProjection(0, level, 0, 1, -1, 1, true);
    }
    for (int32_t level = 1; level < kGLStateStackDepth; ++level) {
        // Odd levels push true, even ones false, so the flag changes with each push.
        PushTexture2D(level % 2 == 1);
        PushBoundTexture(level);
        PushMatrixMode(GL_TEXTURE);
        PushViewport(level, 0, 10, 10);
    }
    EXPECT_EQ(cache.viewport[cache.viewportTop].x, 31);
    EXPECT_EQ(cache.projection[cache.projectionTop].right, 31.0);
    for (int32_t level = 1; level < kGLStateStackDepth; ++level) {
        PopTexture2D();
        PopBoundTexture();
        PopMatrixMode();
        PopViewport();
    }
    // Projections are popped last for the same reason that they are pushed first: each pop reloads
    // the entry below and needs a free matrix mode entry.
    for (int32_t level = 1; level < kGLStateStackDepth; ++level) {
        PopProjection();
    }
    EXPECT_EQ(cache.texture2DTop + cache.boundTextureTop + cache.matrixModeTop +
                  cache.viewportTop + cache.projectionTop,
              0);
    EXPECT_EQ(cache.boundTexture[0], 0u);
}

// The push of GL_PROJECTION made while loading is popped again, so the caller sees the same top
// index and mode.
TEST_F(GLStateValuesTest, ProjectionLeavesMatrixModeStackAsItWas)
{
    PushProjection(0, 1, 0, 1, -1, 1, true);
    EXPECT_EQ(cache.matrixModeTop, 0);
    EXPECT_EQ(cache.matrixMode[0], static_cast<uint32_t>(GL_MODELVIEW));
}

// Only the pointer moves. The blend call is the sole one recorded, and it changes the other
// object's values while the fixture's stay at 0.
TEST_F(GLStateValuesTest, SetPointerMakesNoCallAndRedirectsOperations)
{
    GLStateCache other(320, 240);
    SetGLStatePointer(&other);
    EXPECT_EQ(GetScreenWidth(), 320);
    SetGLState(S::Blend, 1);
    EXPECT_EQ(other.values[static_cast<int>(S::Blend)][0], 1u);
    EXPECT_EQ(cache.values[static_cast<int>(S::Blend)][0], 0u);
    EXPECT_TRUE(GLCallsAre(TakeRecordedGLCalls(), {{"glEnable", {GL_BLEND}}}));
    // Points back to the fixture's cache before the local object goes out of scope.
    SetGLStatePointer(&cache);
}

// Each swap hands back the object it replaces, which lets a caller restore it later.
TEST_F(GLStateValuesTest, SwapPointerReturnsThePreviousAndMakesNoCall)
{
    GLStateCache other(320, 240);
    EXPECT_EQ(SwapGLStatePointer(&other), &cache);
    EXPECT_EQ(GetScreenHeight(), 240);
    EXPECT_EQ(SwapGLStatePointer(&cache), &other);
    EXPECT_EQ(GetScreenHeight(), 600);
    EXPECT_TRUE(TakeRecordedGLCalls().empty());
}

// The conversion uses the current object's height: 240 - 10 - 30 = 200. With the window's 600 it
// would give 560.
TEST_F(GLStateValuesTest, ViewportOfSwappedObjectUsesItsOwnHeight)
{
    GLStateCache other(320, 240);
    GLStateCache* window = SwapGLStatePointer(&other);
    PushViewport(0, 10, 20, 30);
    SwapGLStatePointer(window);
    EXPECT_TRUE(GLCallsAre(TakeRecordedGLCalls(), {{"glViewport", {0, 200, 20, 30}}}));
}

TEST_F(GLStateValuesTest, BlendEquationWithoutEntryPointIsStoredAndNotCalled)
{
    // GLEW reaches glBlendEquation through this pointer, which is null when the context does not
    // provide the function.
    __glewBlendEquation = nullptr;
    SetGLState(S::BlendEquation, GL_MIN);
    // The cache takes the new value even though no call is made, and the counter of calls stays at
    // 0.
    EXPECT_EQ(GetGLState(S::BlendEquation), static_cast<uint32_t>(GL_MIN));
    EXPECT_TRUE(TakeRecordedGLCalls().empty());
    EXPECT_EQ(GetGLStateCounters().glCalls, 0u);
}

}  // namespace
