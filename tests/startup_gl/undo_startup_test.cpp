// What the undoing of the start-up sends OpenGL: the corrected viewport is
// popped, and nothing is sent when it was never pushed.
#include "command_line.h"
#include "demo.h"
#include "gl_recorder.h"
#include "gl_state_cache.h"
#include "startup_sequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// One undo to try: the step start-up had reached, whether the viewport was pushed, and the exact
// GL calls expected, none if the list is empty.
struct UndoCase {
    const char* name;
    StartupStep step;
    bool viewportCorrected;
    GLCallList calls;
};

void PrintTo(const UndoCase& c, std::ostream* out)
{
    *out << c.name;
}

class UndoStartupGL : public testing::TestWithParam<UndoCase> {};

TEST_P(UndoStartupGL, PopsTheCorrectedViewport)
{
    const UndoCase& c = GetParam();
    StartGLRecording();
    CommandLine options;
    Demo demo;
    StartupState state;
    // The cache's 640x480 is the size the expected glViewport(0, 0, 640, 480) returns to.
    state.glState = std::make_unique<GLStateCache>(640, 480);
    InstallGLState(state.glState.get());
    // A square 480 wide centred in 640 starts at (640 - 480) / 2 = 80.
    if (c.viewportCorrected)
        PushViewport(80, 0, 480, 480);
    state.viewportCorrected = c.viewportCorrected;
    // Drops whatever the set-up above recorded, so that the comparison sees only what UndoStartup
    // sends.
    ClearRecordedGLCalls();

    UndoStartup(options, demo, state, c.step);
    EXPECT_TRUE(GLCallsAre(TakeRecordedGLCalls(), c.calls));
    EXPECT_EQ(state.glState, nullptr) << "the window's cache is deleted";
    EXPECT_FALSE(state.viewportCorrected);
}

// The first and last cases undo from the same step, so only the viewport flag accounts for the
// empty list of the last.
INSTANTIATE_TEST_SUITE_P(
    Steps, UndoStartupGL,
    testing::Values(UndoCase{"AfterTheTimeline", kStepTimelineStarted, true,
                             {{"glViewport", {0, 0, 640, 480}}}},
                    UndoCase{"AfterAFailedInit", kStepSurfacesCreated, true,
                             {{"glViewport", {0, 0, 640, 480}}}},
                    UndoCase{"ViewportNeverCorrected", kStepTimelineStarted, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
