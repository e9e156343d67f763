// RunSetupWindow in this process under Xvfb, pressed through X with xdotool
// from a second thread: what it returns, and that it leaves nothing of
// itself behind, so that it can run again in the same process.

#include "basic_exception.h"
#include "font_cache.h"
#include "gl_state_cache.h"
#include "gl_test_window.h"
#include "gui_painter.h"
#include "gui_sdl_handler.h"
#include "gui_test_support.h"
#include "setup_window.h"
#include "setup_window_driver.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>

namespace {

// What the window leaves behind: nothing on the toolkit's stack, nothing
// waiting for deletion, no font, no painter, no GL state cache, no video.
void ExpectNothingLeft()
{
    EXPECT_EQ(GUISDLHandler::Get().GetUICount(), 0);
    EXPECT_EQ(GUISDLHandler::Get().PendingDeletions(), 0);
    EXPECT_EQ(CachedFontCount(), 0);
    EXPECT_FALSE(HasPainter());
    EXPECT_EQ(InstallGLState(nullptr), nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

struct Outcome {
    bool shown = false;
    bool run = true;
    DisplayConfig config{};
    double gamma = 1.5;
    int32_t volume = 77;
    float aspect = 0.0f;
};

void PushQuit()
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// Runs the window while hand does its part in X once the window is shown.
// A gesture that X lost is made again; at last the window is asked to
// close rather than left waiting for ever.
Outcome RunWindow(void (*hand)())
{
    Outcome outcome;
    DisplayConfigDefaults(&outcome.config);
    std::atomic<bool> returned{false};
    std::thread person([&] {
        for (int attempt = 0; attempt < 5 && !returned; ++attempt) {
            if (WaitForSetupWindow())
                hand();
            for (int wait = 0; wait < 300 && !returned; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!returned)
            PushQuit();
    });
    outcome.shown = RunSetupWindow(outcome.config, outcome.gamma, outcome.run, outcome.volume,
                                   outcome.aspect);
    returned = true;
    person.join();
    return outcome;
}

struct EndCase {
    const char* name;
    void (*hand)();
    bool run;
    bool opensAList;
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.name;
}

class SetupWindowEnd : public ::testing::TestWithParam<EndCase> {
protected:
    static void SetUpTestSuite() { KeepGLDriverLoaded(); }

    FontWorkingDirectory directory;
};

std::atomic<bool> listSeenOpen{false};

// Presses on the aspect-ratio box and holds the button: its list opens on
// top of the window's container. Then the window is asked to close.
void CloseWithTheListOpen()
{
    std::system("xdotool mousemove 280 20 mousedown 1");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (GUISDLHandler::Get().GetUICount() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    listSeenOpen = GUISDLHandler::Get().GetUICount() == 2;
    PushQuit();
    std::system("xdotool sleep 0.3 mouseup 1");
}

// Each way the window ends, twice in one process: the out values are
// written all the same, and nothing of the first run is left for the second
// to trip over.
TEST_P(SetupWindowEnd, WritesTheRecordAndLeavesNothingBehind)
{
    for (int round = 0; round < 2; ++round) {
        listSeenOpen = false;
        const Outcome outcome = RunWindow(GetParam().hand);
        ASSERT_TRUE(outcome.shown) << "round " << round;
        if (GetParam().opensAList) {
            EXPECT_TRUE(listSeenOpen) << "the list never opened";
        }
        EXPECT_EQ(outcome.run, GetParam().run);
        EXPECT_EQ(outcome.config.initFlags, 0x31u);
        EXPECT_EQ(outcome.config.width, 1280);
        EXPECT_EQ(outcome.config.height, 1024);
        EXPECT_EQ(outcome.config.videoFlags & SDL_FULLSCREEN, SDL_FULLSCREEN);
        EXPECT_EQ(outcome.config.videoFlags & SDL_OPENGL, 0u);
        EXPECT_EQ(outcome.gamma, 1.5);
        EXPECT_EQ(outcome.volume, 77);
        EXPECT_EQ(outcome.aspect, 4.0f / 3.0f);
        ExpectNothingLeft();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SetupWindowEnd,
    ::testing::Values(EndCase{"StartDemo", [] { PressStartDemo(); }, true, false},
                      EndCase{"Cancel", [] { PressCancel(); }, false, false},
                      EndCase{"Closed", PushQuit, false, false},
                      EndCase{"ClosedWithAListOpen", CloseWithTheListOpen, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

class SetupWindowFont : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KeepGLDriverLoaded(); }
};

// A missing font leaves the window by an exception: the window is closed
// and everything it made released all the same, and a later run works.
TEST_F(SetupWindowFont, MissingFontThrowsItsMessageAndLeavesNothingBehind)
{
    {
        FontWorkingDirectory withoutFont(false);
        DisplayConfig config;
        DisplayConfigDefaults(&config);
        double gamma = 1.0;
        bool run = true;
        int32_t volume = 255;
        float aspect = 0.0f;
        try {
            RunSetupWindow(config, gamma, run, volume, aspect);
            ADD_FAILURE() << "no exception";
        } catch (const BasicException& failure) {
            EXPECT_STREQ(failure.Message(), "Error 1 during opening of font FreeSerif.ttf!\n");
        }
        EXPECT_FALSE(run);
        ExpectNothingLeft();
    }
    FontWorkingDirectory withFont;
    const Outcome outcome = RunWindow([] { PressStartDemo(); });
    EXPECT_TRUE(outcome.shown);
    EXPECT_TRUE(outcome.run);
    ExpectNothingLeft();
}

}  // namespace
