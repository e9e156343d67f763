// The widget gallery drawn into a real window: its colours at chosen
// pixels, and the gallery program driven through X with xdotool.

#include "gallery_scene.h"
#include "gl_test_window.h"
#include "gui_sdl_handler.h"
#include "gui_test_support.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace GalleryLayout;

// A point in window pixels, counted from the top left, and the colour expected there.
struct PixelCase {
    const char* what;
    int x;
    int y;
    uint32_t colour;
};

std::string Describe(const TestPixel& p)
{
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

// Allows each channel to differ by 2, which leaves room for rounding in the frame buffer.
// 0xFF705050 is 112, 80, 80, so a red value from 110 to 114 passes. The top byte is not compared.
bool Matches(const TestPixel& p, uint32_t colour)
{
    const int r = (colour >> 16) & 0xFF;
    const int g = (colour >> 8) & 0xFF;
    const int b = colour & 0xFF;
    return std::abs(p.r - r) <= 2 && std::abs(p.g - g) <= 2 && std::abs(p.b - b) <= 2;
}

// A line on a pixel boundary may land on either side: look one pixel
// around.
bool MatchesNear(int x, int y, uint32_t colour)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (Matches(ReadPixelFromTop(x + dx, y + dy), colour)) {
                return true;
            }
        }
    }
    return false;
}

class GalleryWindowTest : public ::testing::Test {
protected:
    // OpenTestGLWindow returns an error text, empty on success. The tests of the suite share the
    // one window.
    static void SetUpTestSuite() { ASSERT_EQ(OpenTestGLWindow(kGalleryWidth, kGalleryHeight), ""); }
    static void TearDownTestSuite() { CloseTestGLWindow(); }

    FontWorkingDirectory directory;
};

TEST_F(GalleryWindowTest, EveryWidgetShowsItsColours)
{
    // The screen comes before the gallery, because building the widgets needs an installed
    // painter; it is also destroyed after it.
    GUIScreen screen(kGalleryWidth, kGalleryHeight);
    Gallery gallery;
    screen.Redraw();
    // Points inside filled areas, where the exact pixel must match. The scroll area is not
    // scrolled yet, so its thumbs begin at the top and left: offset 10 down or 50 across is on a
    // thumb, while 60 down or 170 across is on the bare bar.
    const PixelCase fills[] = {
        {"background", 300, 280, 0xFF303030},
        {"press button", kPressButtonX + 3, kPressButtonY + 15, kPressButtonColour},
        {"start button", kStartButtonX + kStartButtonW - 4, kStartButtonY + 20, kStartButtonColour},
        {"combo box", kComboX + kComboW - 4, kComboY + 12, kComboColour},
        {"unchecked box", kUncheckedX + 8, kUncheckedY + 8, 0xFF505050},
        {"checked box cross", kCheckedX + 8, kCheckedY + 8, 0xFFC0FFC0},
        {"slider track", kSliderX + 50, kSliderY + 5, 0xFF000000},
        {"scroll area panel", 180, 165, kScrollPanelColour},
        {"vertical thumb", kScrollX + kScrollW - 4, kScrollY + 10, 0xFF0000FF},
        {"vertical bar", kScrollX + kScrollW - 4, kScrollY + 60, 0xFF000000},
        {"horizontal thumb", kScrollX + 50, kScrollY + kScrollH - 4, 0xFF0000FF},
        {"horizontal bar", kScrollX + 170, kScrollY + kScrollH - 4, 0xFF000000},
        {"second combo", kSecondComboX + kSecondComboW - 4, kSecondComboY + 12, kComboColour},
    };
    for (const PixelCase& c : fills) {
        const TestPixel p = ReadPixelFromTop(c.x, c.y);
        EXPECT_TRUE(Matches(p, c.colour)) << c.what << " at " << c.x << "," << c.y << " is " << Describe(p);
    }
    // Edges and markers. The marker positions repeat the sliders' integer arithmetic: 128 * 191 /
    // 255 is 95, which gives x 106, and 25 * 119 / 100 is 29, which gives y 65.
    const PixelCase lines[] = {
        {"press button light top", kPressButtonX + 45, kPressButtonY, 0xFFC0C0C0},
        {"press button dark bottom", kPressButtonX + 45, kPressButtonY + 24, 0xFF202020},
        {"checked box sunken top", kCheckedX + 3, kCheckedY, 0xFF202020},
        {"unchecked box raised top", kUncheckedX + 3, kUncheckedY, 0xFFC0C0C0},
        {"slider outline", kSliderX + 50, kSliderY + 1, 0xFFFFFFFF},
        {"slider marker at 128", kSliderX + 1 + 128 * 191 / 255, kSliderY + 5, 0xFFFF4040},
        {"vertical slider marker at 25", kVSliderX + 5, kVSliderY + 1 + 25 * 119 / 100, 0xFFFF4040},
        {"panel frame", 200, 0, 0xFFA0A0A0},
    };
    for (const PixelCase& c : lines) {
        EXPECT_TRUE(MatchesNear(c.x, c.y, c.colour)) << c.what << " near " << c.x << "," << c.y;
    }
    // Text: white pixels in the title and the button caption.
    int white = 0;
    for (int x = 10; x < 120; ++x) {
        for (int y = 8; y < 25; ++y) {
            // Red alone is enough to tell text here: the background has 48 and the panel's frame
            // 160, both below 200.
            white += ReadPixelFromTop(x, y).r > 200 ? 1 : 0;
        }
    }
    // A loose lower bound, so that small differences in glyph rendering do not matter.
    EXPECT_GT(white, 40);
}

TEST_F(GalleryWindowTest, OpenListIsDrawnOverTheWidgetsBelow)
{
    GUIScreen screen(kGalleryWidth, kGalleryHeight);
    Gallery gallery;
    auto* combo = gallery.Root().FindWidget(40);
    ASSERT_NE(combo, nullptr);
    // The current position and the point of the press are the same, as at the start of a click.
    GUIMouseState press{kComboX + 20, kComboY + 5, kComboX + 20, kComboY + 5, 1, kMousePress};
    // Calls the widget directly, past SDL's queue. The offsets are 0 because the root container
    // sits at the window's corner.
    ASSERT_TRUE(combo->OnMouse(0, 0, press));
    // The open list is a container of its own, stacked above the root.
    ASSERT_EQ(GUISDLHandler::Get().GetUICount(), 2);
    screen.Redraw();
    // Row 3 ("Yellow") lies over the scroll area's level, in the list's colour.
    EXPECT_TRUE(Matches(ReadPixelFromTop(kComboX + kComboW - 4, kComboY + 3 * 24 + 12), kComboColour));
    GUISDLHandler::Get().PopUI();
}

// The gallery program in its own process, driven by real X events.
class GalleryProgramTest : public ::testing::Test {
protected:
    // Reads the whole file anew on each call, as the gallery keeps adding to it.
    std::string Output() const { return directory.Scratch().Read("gallery.out"); }

    // Looks every 50 ms through everything written since the start, not just the newest lines. A
    // text that an earlier step already produced would be found at once, so each step needs one
    // that is new.
    bool WaitFor(const std::string& text, std::chrono::seconds timeout = std::chrono::seconds(20))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            if (Output().find(text) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    static int Xdotool(const std::string& arguments)
    {
        // The command goes through the shell, which is why callers can quote and redirect. The
        // result is 0 when xdotool succeeded.
        return std::system(("xdotool " + arguments).c_str());
    }

    FontWorkingDirectory directory;
};

TEST_F(GalleryProgramTest, EveryWidgetAnswersRealInput)
{
    // The file name is relative to the program's working directory, the same scratch directory
    // that Output reads.
    auto program = StartProgram(GALLERY_BINARY, "gui_gallery", {"gallery.out"},
                                directory.Scratch().Path(), PlayerEnvironment({}));
    ASSERT_TRUE(WaitFor("ready")) << Output();
    // With --sync the search waits until the window exists, so no gesture is sent too early.
    ASSERT_EQ(Xdotool("search --sync --name 'GUI Gallery' > /dev/null"), 0);
    // Skips the five letters of "ready" and the space after it, so "ready 1234" gives 1234.
    const int pid = std::atoi(Output().substr(Output().find("ready") + 6).c_str());
    // Without a number atoi gives 0, and kill with 0 would signal the test's own process group.
    ASSERT_GT(pid, 0);

    // The steps build on each other: the last one scrolls back what the one before it scrolled. X
    // reports the wheel as buttons 5 (down) and 4 (up). The pauses let the gallery handle a press
    // in a batch of its own, which the combo box needs because its list receives events only from
    // the next batch. Releasing at y 119 is (119 - 35) / 24, row 3.
    const struct {
        std::string gesture;
        std::string expected;
    } steps[] = {
        {"mousemove 40 47 click 1", "button 10"},
        {"mousemove 48 83 click 1", "check 21 1"},
        {"mousemove 18 83 click 1", "check 20 0"},
        {"mousemove 60 109 mousedown 1 sleep 0.2 mousemove 150 109 sleep 0.2 mouseup 1",
         "slider 30 184"},
        {"mousemove 250 47 mousedown 1 sleep 0.3 mousemove 250 119 sleep 0.3 mouseup 1",
         "combo 40 3"},
        {"mousemove 100 180 click 5", "scroll 50 0 20"},
        {"mousemove 100 180 click 4", "scroll 50 0 0"},
    };
    for (const auto& step : steps) {
        // A failing xdotool ends the test, whereas a missing answer is only recorded and the
        // remaining steps still run.
        ASSERT_EQ(Xdotool(step.gesture), 0) << step.gesture;
        EXPECT_TRUE(WaitFor(step.expected, std::chrono::seconds(10)))
            << step.gesture << " did not give " << step.expected << "\n" << Output();
    }
    // SDL turns SIGTERM into a quit event, so the gallery leaves its loop in the ordinary way and
    // the exit code 0 below covers its shutdown too.
    kill(pid, SIGTERM);
    const PlayerRun run = program->Wait(std::chrono::seconds(20));
    EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
