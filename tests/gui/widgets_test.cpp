// The widgets, driven by real SDL events through the toolkit's routing.

#include "font_cache.h"
#include "gui_font.h"
#include "gui_recorded_fixture.h"
#include "gui_widgets.h"

#include <SDL.h>

#include <climits>

namespace {

using WidgetTest = ScreenTest;

// Queues SDL mouse events, lets RunBatch process them, and then checks the widget's own state and
// the ids its controller was notified with. Drawing is checked through recorded GL calls instead
// of pixels. Where it matters who consumed an event, a probe container is pushed above the screen
// and its log shows what the widgets let through. Slider positions are table driven: each row
// lists presses and drags, the final value and the number of notifications.
struct SliderCase {
    const char* what;
    std::vector<std::pair<bool, int>> moves;  // (press?, x) at y = 154
    int32_t value;
    int notifications;
};

// GoogleTest finds this by name and prints it for a failing case instead of the raw bytes.
void PrintTo(const SliderCase& c, std::ostream* out)
{
    *out << c.what;
}

// A slider at x = 120, length 192, range 0..255; the track starts at x 121.
const SliderCase kSliderCases[] = {
    {"PressAtTheStart", {{true, 121}}, 0, 0},
    {"PressInTheMiddle", {{true, 217}}, 127, 1},
    {"PressAtTheLastTrackPixel", {{true, 312}}, 253, 1},
    {"PressJustPastTheTrack", {{true, 313}}, 255, 1},
    {"DragFarRight", {{true, 217}, {false, 400}}, 255, 2},
    {"DragFarLeft", {{true, 217}, {false, 0}}, 0, 2},
    {"DragWithoutChange", {{true, 217}, {false, 217}}, 127, 1},
    {"PressLeftOfTheSlider", {{true, 119}}, 0, 0},
    {"PressRightOfTheSlider", {{true, 314}}, 0, 0},
};

class SliderTest : public WidgetTest, public ::testing::WithParamInterface<SliderCase> {};

// The expected values fit (x - 121) * 255 / 192 rounded down, held within 0 and 255: x 217 gives
// 96 * 255 / 192 = 127, x 312 gives 253 and x 313 gives 255.
TEST_P(SliderTest, PositionSetsTheValue)
{
    auto* slider = Add(new GUISlider(&controller, 120, 150, 192, 7, 0, 255, 0, true));
    for (const auto& [press, x] : GetParam().moves) {
        if (press) {
            PushPress(x, 154);
        } else {
            // The motion event carries the mask of held buttons; with button 1 in it the move is a
            // drag.
            PushMotion(x, 154, SDL_BUTTON(1));
        }
    }
    RunBatch();
    EXPECT_EQ(slider->value, GetParam().value);
    // The slider starts at 0, so a press that yields 0 changes nothing and sends no notification.
    EXPECT_EQ(controller.ids.size(), static_cast<size_t>(GetParam().notifications));
}

INSTANTIATE_TEST_SUITE_P(Moves, SliderTest, ::testing::ValuesIn(kSliderCases),
                         [](const ::testing::TestParamInfo<SliderCase>& info) {
                             return std::string(info.param.what);
                         });

TEST_F(WidgetTest, VerticalSliderFollowsY)
{
    // The limits are given in reverse and the value lies outside them: the slider must order them
    // to 0 and 100 and clamp 500 to 100.
    auto* slider = Add(new GUISlider(&controller, 10, 10, 100, 3, 100, 0, 500, false));
    EXPECT_EQ(slider->minimum, 0);
    EXPECT_EQ(slider->maximum, 100);
    EXPECT_EQ(slider->value, 100);
    EXPECT_EQ(slider->height, 100);
    // The track starts one pixel in, at y 11, so y 61 is 50 pixels along a track of 100.
    PushPress(14, 61);
    RunBatch();
    EXPECT_EQ(slider->value, 50);
}

TEST_F(WidgetTest, SliderMarkerAtTheTopValueIsOnTheLastPixel)
{
    auto* slider = Add(new GUISlider(&controller, 120, 150, 192, 7, 0, 255, 255, true));
    // The highest value maps to length - 1, not to length, which keeps the marker on the track.
    EXPECT_EQ(slider->MarkerOffset(), 191);
    slider->Draw(0, 0);
    const GLCallList vertices = CallsNamed(TakeRecordedGLCalls(), "glVertex2d");
    // The marker is the last two of the ten vertices, at x 121 + 191 = 312.
    ASSERT_EQ(vertices.size(), 10u);
    EXPECT_EQ(vertices[8], (GLCall{"glVertex2d", {312, 151}}));
    EXPECT_EQ(vertices[9], (GLCall{"glVertex2d", {312, 160}}));
}

// Lengths of 0 or less and empty or huge ranges must neither divide by zero
// nor overflow (UndefinedBehaviorSanitizer watches the arithmetic).
TEST_F(WidgetTest, DegenerateSlidersStaySound)
{
    auto* flat = Add(new GUISlider(&controller, 10, 10, 0, 1, 0, 100, 50, true));
    auto* negative = Add(new GUISlider(&controller, 10, 30, -20, 2, 0, 100, 50, false));
    auto* empty = Add(new GUISlider(&controller, 10, 50, 100, 3, 5, 5, 9, true));
    auto* huge = Add(new GUISlider(&controller, 10, 70, 200, 4, INT_MIN, INT_MAX, 0, true));
    EXPECT_EQ(flat->length, 1);
    EXPECT_EQ(flat->width, 1);
    EXPECT_EQ(negative->length, 1);
    EXPECT_EQ(empty->value, 5);
    EXPECT_EQ(empty->MarkerOffset(), 0);
    // Value 0 is 2^31 above the minimum, and 2^31 * 199 / (2^32 - 1) is about 99.5, rounded down
    // to 99. Neither the range nor the product fits in 32 bits.
    EXPECT_EQ(huge->MarkerOffset(), 99);
    screen->Draw(0, 0);
    // The one-pixel track is x 11 alone, so x 12 is already past it and gives the maximum.
    PushPress(12, 14);
    RunBatch();
    EXPECT_EQ(flat->value, 100);
    PushPress(60, 54);
    RunBatch();
    EXPECT_EQ(empty->value, 5);
    PushPress(111, 74);
    PushMotion(500, 74, SDL_BUTTON(1));
    RunBatch();
    EXPECT_EQ(huge->value, INT_MAX);
    // No new press is needed: the drag begun in the previous batch is still active.
    PushMotion(0, 74, SDL_BUTTON(1));
    RunBatch();
    EXPECT_EQ(huge->value, INT_MIN);
}

TEST_F(WidgetTest, CheckBoxClickTogglesAndNotifiesOnce)
{
    auto* box = Add(new GUICheckBox(&controller, 297, 115, 17, 5, true, 0xFF505050));
    box->Draw(0, 0);
    const GLCallList calls = TakeRecordedGLCalls();
    // Sunken frame (dark first) and the cross.
    const GLCallList colours = CallsNamed(calls, "glColor4d");
    // Stops the test before the fixed indices below could run past the end.
    ASSERT_GE(colours.size(), 12u);
    EXPECT_EQ(colours[2], ColourCall(GUIColours::kDark));
    EXPECT_EQ(colours[10], ColourCall(GUIColours::kCross));
    Click(300, 120);
    EXPECT_FALSE(box->checked);
    EXPECT_EQ(controller.ids, (std::vector<int32_t>{5}));
    Click(300, 120);
    EXPECT_TRUE(box->checked);
    EXPECT_EQ(controller.ids.size(), 2u);
}

TEST_F(WidgetTest, ButtonNotifiesOnReleaseInsideOnly)
{
    auto* button = Add(new GUIButton(&controller, 50, 200, 70, 20, 8, String("Cancel"),
                                     0xFF705050, 0xFFFFFFFF, 16));
    // The requested height of 20 is raised to 24 for a font of size 16.
    EXPECT_EQ(button->height, 24);
    // A press only arms the button; the notification waits for the release.
    PushPress(60, 210);
    RunBatch();
    EXPECT_TRUE(button->pressed);
    EXPECT_TRUE(controller.ids.empty());
    PushRelease(61, 211);
    RunBatch();
    EXPECT_FALSE(button->pressed);
    EXPECT_EQ(controller.ids, (std::vector<int32_t>{8}));
}

// A second container above the screen shows whether the release was
// consumed: it only sees what the screen's widgets leave.
TEST_F(WidgetTest, ReleaseOutsideDisarmsWithoutNotifyingAndIsConsumed)
{
    auto* button = Add(new GUIButton(&controller, 50, 200, 70, 20, 8, String("Cancel"),
                                     0xFF705050, 0xFFFFFFFF, 16));
    GUIContainer* above = ContainerWithProbe("above", 0, 0, 320, 240);
    GUISDLHandler::Get().PushUI(above);
    // Only what happens from here on should be in the log.
    ProbeLog().clear();
    PushPress(60, 210);
    PushMotion(200, 100, SDL_BUTTON(1));
    PushRelease(200, 100);
    RunBatch();
    EXPECT_FALSE(button->pressed);
    EXPECT_TRUE(controller.ids.empty());
    // The drag reached the container above, but the press and the release did not, so the button
    // consumed both.
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"above drag b1 at 200,100"}));
    // Popped before it is deleted, so that the handler does not keep a pointer to a dead
    // container.
    GUISDLHandler::Get().PopUI();
    delete above;
}

TEST_F(WidgetTest, LabelIsAsWideAsItsTextAndOneTallerThanTheFont)
{
    const String text("Select your screens gamma:");
    auto* label = Add(new GUILabel(&controller, 10, 85, 1, text, 0xFFFFFFFF));
    EXPECT_EQ(label->height, 17);
    EXPECT_EQ(label->width, label->font->TextWidth(text, 0, -1));
    EXPECT_GT(label->width, 100);
    Click(12, 88);
    EXPECT_TRUE(controller.ids.empty());
}

TEST_F(WidgetTest, PanelTakesNoInput)
{
    auto* panel = Add(new GUIPanel(&controller, 0, 0, 320, 240, 2, 0xFF303030));
    EXPECT_FALSE(panel->enabled);
    GUIContainer* above = ContainerWithProbe("above", 0, 0, 320, 240);
    GUISDLHandler::Get().PushUI(above);
    ProbeLog().clear();
    Click(100, 100);
    // The press and the release of the click both passed through the panel, though it covers the
    // whole screen.
    EXPECT_EQ(ProbeLog().size(), 2u);
    GUISDLHandler::Get().PopUI();
    delete above;
}

TEST_F(WidgetTest, TextWidgetKeepsItsFontWhenANewOneCannotBeHad)
{
    auto* label = Add(new GUILabel(&controller, 10, 10, 1, String("x"), 0xFFFFFFFF));
    GUIFont* before = label->font;
    // The exception must come before the old font is given up, so the label still has a usable one
    // afterwards.
    EXPECT_THROW(label->SetFontName(String("missing.ttf")), BasicException);
    EXPECT_EQ(label->font, before);
    label->SetFontSize(20);
    EXPECT_EQ(label->font->GetSize(), 20);
    // Only the size 20 font remains, so changing the size released the previous one.
    EXPECT_EQ(CachedFontCount(), 1);
    EXPECT_EQ(label->height, 17);  // a new font does not resize
}

}  // namespace
