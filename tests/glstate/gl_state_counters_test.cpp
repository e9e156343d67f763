// The counters of GL calls sent and of operations that sent nothing.

#include "gl_state_fixture.h"

namespace {

using S = GLStateId;

using GLStateCountersTest = InstalledGLStateTest;

// Mixes operations that send calls with ones that change nothing and checks both totals.
TEST_F(GLStateCountersTest, CountCallsAndUnchangedOperations)
{
    SetGLState(S::Blend, 1);                              // 1 call
    SetGLState(S::Blend, 1);                              // unchanged
    PushGLState(S::Color, 0xFFFFFFFF);                    // unchanged
    PopGLState(S::Color);                                 // unchanged
    PushProjection(0, 1, 0, 1, -1, 1, true);              // 4 calls
    PushViewport(0, 0, 640, 600);                         // unchanged
    SetGLState(S::ClipPlanes, 1);                         // 4 calls
    PushMatrixMode(GL_PROJECTION);                        // 1 call
    PopProjection();                                      // 2 calls, no matrix mode
    const GLStateCounters counters = GetGLStateCounters();
    // 1 + 4 + 4 + 1 + 2 = 12.
    EXPECT_EQ(counters.glCalls, 12u);
    EXPECT_EQ(counters.unchangedOperations, 4u);
    // The recorder counts independently of the cache, so a call sent without being counted shows
    // up here.
    EXPECT_EQ(counters.glCalls, TakeRecordedGLCalls().size());
}

// The size differs from the fixture's cache, so viewport and projection are sent besides the value
// states.
TEST_F(GLStateCountersTest, InstallCountsEveryCallItSends)
{
    GLStateCache other(320, 240);
    InstallGLState(&other);
    EXPECT_EQ(GetGLStateCounters().glCalls, RecordedGLCalls().size());
    // Equal stack tops skipped by an install do not count as unchanged operations.
    EXPECT_EQ(GetGLStateCounters().unchangedOperations, 0u);
}

TEST_F(GLStateCountersTest, ResetClearsWithoutGLCalls)
{
    // One call and one unchanged operation make both counters non-zero before the reset.
    SetGLState(S::DepthTest, 1);
    SetGLState(S::DepthTest, 1);
    ClearRecordedGLCalls();
    ResetGLStateCounters();
    const GLStateCounters counters = GetGLStateCounters();
    EXPECT_EQ(counters.glCalls, 0u);
    EXPECT_EQ(counters.unchangedOperations, 0u);
    EXPECT_TRUE(RecordedGLCalls().empty());
}

// The counters live in the cache object, so work done while another object is current leaves the
// window's at 0.
TEST_F(GLStateCountersTest, EachObjectCountsItsOwnCalls)
{
    GLStateCache other(320, 240);
    GLStateCache* window = SwapGLStatePointer(&other);
    SetGLState(S::Blend, 1);
    SetGLState(S::Blend, 1);
    // GetGLStateCounters reads the current object, so the window must be back before the last two
    // checks.
    SwapGLStatePointer(window);
    EXPECT_EQ(other.counters.glCalls, 1u);
    EXPECT_EQ(other.counters.unchangedOperations, 1u);
    EXPECT_EQ(GetGLStateCounters().glCalls, 0u);
    EXPECT_EQ(GetGLStateCounters().unchangedOperations, 0u);
}

}  // namespace
