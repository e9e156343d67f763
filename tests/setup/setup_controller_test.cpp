// The setup window's controller with its real widgets, driven by real SDL
// events, against the GL-call recorder: what each choice sets.

#include "font_cache.h"
#include "gui_font.h"
#include "gui_recorded_fixture.h"
#include "gui_widgets.h"
#include "setup_controller.h"

#include <SDL.h>

#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

constexpr int kRow = 24;  // a combo box's height and its list's row height

// The top left corner of a combo box in window coordinates. Choose derives its pointer positions
// from it, so the three constants below have to agree with the x and y that the layout test
// expects for widgets 3, 4 and 6.
struct Box {
    int x;
    int y;
};
constexpr Box kAspectBox{265, 10};
constexpr Box kResolutionBox{215, 45};
constexpr Box kGammaBox{205, 80};

// Each test starts with a window built for volume 200 and gamma 1.3. Tests push pointer events
// with Choose or Click, RunBatch delivers them to the window that Open pushed onto the GUI
// handler, and the results are read back from the controller's fields and the widgets. The window
// and the controller point at each other, so Open and TearDown have to take them apart in a fixed
// order.
class SetupControllerTest : public RecordedEventsTest {
protected:
    void SetUp() override
    {
        RecordedEventsTest::SetUp();
        // Set before Open, because Build creates the labels there and the layout test expects
        // their font at size 16.
        Painter().SetDefaultFontSize(16);
        Open(200, 1.3);
    }

    void TearDown() override
    {
        // The toolkit is emptied while the window still exists, since the handler was given its
        // raw pointer. The font count is checked only after the window and its widgets are
        // destroyed.
        EmptyGUIToolkit();
        window.reset();
        RunBatch();
        EXPECT_EQ(CachedFontCount(), 0) << "every font goes with its widgets";
        RecordedEventsTest::TearDown();
    }

    // The setup window's container on the stack, built by a new controller.
    void Open(int32_t volume, double gamma)
    {
        // A test may call Open again for other starting values. The old window goes before the
        // controller is replaced, because it holds a raw pointer to that controller.
        EmptyGUIToolkit();
        window.reset();
        controller = std::make_unique<SetupController>(volume, gamma);
        window = std::make_unique<GUIContainer>(controller.get(), 0, 0, 320, 240, "Setup Window",
                                                0, false);
        // The container takes the controller in its constructor, so the link back can only be set
        // once both exist.
        controller->container = window.get();
        controller->Build(window.get());
        GUISDLHandler::Get().PushUI(window.get());
    }

    // A press on the box, the pointer to the row with the button held, the
    // release: each in its own batch, as a hand makes them.
    void Choose(Box box, int row)
    {
        // 20 pixels in from the left edge lies inside each of the three boxes. Rows count from the
        // top of the box itself, so row 0 lies over the box: for the aspect box, row 2 is at y =
        // 10 + 2 * 24 + 12 = 70.
        const int x = box.x + 20;
        PushPress(x, box.y + kRow / 2);
        RunBatch();
        PushMotion(x, box.y + row * kRow + kRow / 2, SDL_BUTTON(1));
        RunBatch();
        PushRelease(x, box.y + row * kRow + kRow / 2);
        RunBatch();
    }

    // Press and release at the same point, in one batch; enough for buttons, the check box and the
    // slider, while a combo box needs Choose.
    void Click(int x, int y)
    {
        PushPress(x, y);
        PushRelease(x, y);
        RunBatch();
    }

    // Looks the box up anew at each call, which matters for id 4: choosing a ratio replaces that
    // box, so a reference kept across the choice would not be the one in the window. The id must
    // belong to a combo box, as the cast result is dereferenced unchecked.
    GUIComboBox& ComboBox(int32_t id) { return *dynamic_cast<GUIComboBox*>(window->FindWidget(id)); }

    static std::vector<std::string> Entries(const GUIComboBox& box)
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < box.entries.Count(); ++i)
            texts.push_back(box.entries.At(i).CStr());
        return texts;
    }

    // Declared first, so it is constructed before SetUp builds any widget and destroyed after the
    // controller and the window.
    FontWorkingDirectory directory;
    std::unique_ptr<SetupController> controller;
    std::unique_ptr<GUIContainer> window;
};

// The expected type and geometry of one widget. A width of -1 marks a label, whose width is
// measured from its text instead of compared with the table.
struct WidgetRow {
    const std::type_info& kind;
    int32_t id;
    int32_t x, y, width, height;
};

TEST_F(SetupControllerTest, BuildsItsThirteenWidgetsInOrder)
{
    const int32_t labelHeight = 17;
    const WidgetRow rows[] = {
        {typeid(GUIPanel), 2, 0, 0, 320, 240},
        {typeid(GUILabel), 1, 10, 15, -1, labelHeight},
        {typeid(GUIComboBox), 3, 265, 10, 50, 24},
        {typeid(GUILabel), 1, 10, 50, -1, labelHeight},
        {typeid(GUIComboBox), 4, 215, 45, 100, 24},
        {typeid(GUILabel), 1, 10, 85, -1, labelHeight},
        {typeid(GUIComboBox), 6, 205, 80, 110, 24},
        {typeid(GUILabel), 1, 10, 120, -1, labelHeight},
        {typeid(GUICheckBox), 5, 297, 115, 17, 17},
        {typeid(GUILabel), 1, 10, 150, -1, labelHeight},
        {typeid(GUISlider), 7, 120, 150, 192, 9},
        {typeid(GUIButton), 8, 50, 200, 70, 24},
        {typeid(GUIButton), 9, 150, 200, 100, 24},
    };
    // Fatal on a mismatch, because the loop and the fixed indices below read widgets 0 to 12.
    ASSERT_EQ(window->count, 13);
    for (int32_t i = 0; i < 13; ++i) {
        const GUIWidget& widget = *window->widgets[i];
        const WidgetRow& row = rows[i];
        // typeid on a reference gives the dynamic type, so a class derived from the expected one
        // does not match.
        EXPECT_EQ(typeid(widget), row.kind) << "widget " << i;
        EXPECT_EQ(widget.id, row.id) << "widget " << i;
        EXPECT_EQ(widget.x, row.x) << "widget " << i;
        EXPECT_EQ(widget.y, row.y) << "widget " << i;
        if (auto* label = dynamic_cast<const GUILabel*>(&widget))
            EXPECT_EQ(widget.width, label->font->TextWidth(label->text, 0, -1)) << "widget " << i;
        else
            EXPECT_EQ(widget.width, row.width) << "widget " << i;
        EXPECT_EQ(widget.height, row.height) << "widget " << i;
        EXPECT_EQ(widget.controller, controller.get());
    }
    const char* const labels[] = {"Select your screens aspect ratio:",
                                  "Select your screens resolution:", "Select your screens gamma:",
                                  "Show the demo fullscreen:", "Music volume:"};
    for (int32_t i = 0; i < 5; ++i) {
        // The five labels sit at the odd indices 1, 3, 5, 7 and 9, each just before the widget it
        // describes.
        auto& label = static_cast<GUILabel&>(*window->widgets[1 + 2 * i]);
        EXPECT_STREQ(label.text.CStr(), labels[i]);
        EXPECT_EQ(label.textColor, 0xFFFFFFFFu);
        EXPECT_EQ(label.font->GetSize(), 16);
    }
    EXPECT_EQ(static_cast<GUIPanel&>(*window->widgets[0]).colour, 0xFF303030u);
    EXPECT_EQ(Entries(ComboBox(3)), (std::vector<std::string>{"5/4", "4/3", "16/9", "16/10"}));
    EXPECT_EQ(ComboBox(3).selection, 1);
    EXPECT_EQ(Entries(ComboBox(4)),
              (std::vector<std::string>{"640 by 480", "800 by 600", "1024 by 768", "1152 by 864",
                                        "1280 by 960", "1280 by 1024", "1600 by 1200",
                                        "1920 by 1440"}));
    EXPECT_EQ(ComboBox(4).selection, 5);
    EXPECT_EQ(Entries(ComboBox(6)),
              (std::vector<std::string>{"0.9", "1.0 for TFTs", "1.1 for CRTs", "1.2",
                                        "1.3 for beamers", "1.4"}));
    // Entry 1 is "1.0 for TFTs" although the caller passed 1.3: the box does not follow the
    // caller's gamma, and the controller keeps 1.3 until an entry is chosen.
    EXPECT_EQ(ComboBox(6).selection, 1);
    for (int32_t id : {3, 4, 6})
        EXPECT_EQ(ComboBox(id).background, 0xFF505050u);
    auto& check = static_cast<GUICheckBox&>(*window->widgets[8]);
    EXPECT_TRUE(check.checked);
    EXPECT_EQ(check.background, 0xFF505050u);
    auto& slider = static_cast<GUISlider&>(*window->widgets[10]);
    EXPECT_EQ(slider.minimum, 0);
    EXPECT_EQ(slider.maximum, 255);
    EXPECT_EQ(slider.value, 200);
    EXPECT_TRUE(slider.horizontal);
    auto& cancel = static_cast<GUIButton&>(*window->widgets[11]);
    auto& start = static_cast<GUIButton&>(*window->widgets[12]);
    EXPECT_STREQ(cancel.caption.CStr(), "Cancel");
    EXPECT_EQ(cancel.background, 0xFF705050u);
    EXPECT_STREQ(start.caption.CStr(), "Start Demo");
    EXPECT_EQ(start.background, 0xFF507050u);
}

// The choices before any is made, for the caller's volume 200 and gamma
// 1.3.
void ExpectStartingChoices(const SetupController& choices)
{
    EXPECT_FALSE(choices.cancel);
    EXPECT_FALSE(choices.start);
    EXPECT_EQ(choices.width, 1280);
    EXPECT_EQ(choices.height, 1024);
    EXPECT_TRUE(choices.fullscreen);
    EXPECT_EQ(choices.volume, 200);
    // The double nearest to 1.3f. A gamma held in double precision would be 1.3 and fail this
    // exact comparison.
    EXPECT_EQ(static_cast<double>(choices.gamma), 1.2999999523162842);
    EXPECT_EQ(choices.aspect, 4.0f / 3.0f);
}

TEST_F(SetupControllerTest, StartsWithTheCallersVolumeAndGammaInSinglePrecision)
{
    ExpectStartingChoices(*controller);
}

TEST_F(SetupControllerTest, CallerVolumeOutsideTheSliderIsKeptUntilTheSliderMoves)
{
    // The slider clamps 300 to its maximum of 255, but building it must not write that back to the
    // controller. The click at x 121, the slider's zero position, is the first change.
    Open(300, 1.0);
    EXPECT_EQ(static_cast<GUISlider&>(*window->FindWidget(7)).value, 255);
    EXPECT_EQ(controller->volume, 300);
    Click(121, 155);
    EXPECT_EQ(controller->volume, 0);
}

struct AspectCase {
    int row;
    int32_t width, height;
    float aspect;
    std::vector<std::string> resolutions;
    int32_t resolution;  // the new box's selection
};

// GoogleTest finds this by argument-dependent lookup and names the case by it in its messages.
void PrintTo(const AspectCase& c, std::ostream* out)
{
    *out << "row " << c.row;
}

class AspectChoice : public SetupControllerTest,
                     public ::testing::WithParamInterface<AspectCase> {};

// A ratio sets its mode at once and replaces the resolution box, which
// becomes the last widget.
TEST_P(AspectChoice, SetsTheModeAndReplacesTheResolutionBox)
{
    const AspectCase& c = GetParam();
    if (c.row == 1)
        Choose(kAspectBox, 2);  // away first, so that 4/3 is a change
    // Taken after the detour, so it is the box that the next choice must replace. It is only
    // compared as a pointer, never dereferenced, since that choice removes the box.
    GUIWidget* before = window->FindWidget(4);
    Choose(kAspectBox, c.row);
    EXPECT_EQ(ComboBox(3).selection, c.row);
    EXPECT_EQ(controller->width, c.width);
    EXPECT_EQ(controller->height, c.height);
    EXPECT_EQ(controller->aspect, c.aspect);
    // Still 13: one box removed and one appended.
    ASSERT_EQ(window->count, 13);
    GUIWidget* box = window->widgets[12];
    EXPECT_NE(box, before);
    EXPECT_EQ(box->id, 4);
    EXPECT_EQ(box->x, 215);
    EXPECT_EQ(box->y, 45);
    EXPECT_EQ(box->width, 100);
    EXPECT_EQ(box->height, 24);
    EXPECT_EQ(Entries(ComboBox(4)), c.resolutions);
    EXPECT_EQ(ComboBox(4).selection, c.resolution);
    EXPECT_EQ(ComboBox(4).background, 0xFF505050u);
    EXPECT_EQ(ComboBox(4).textColor, 0xFFFFFFFFu);
    // The replaced box must already be deleted when the batch ends, not left waiting in the
    // handler.
    EXPECT_EQ(GUISDLHandler::Get().PendingDeletions(), 0);
}

// Rows 0 and 1 both give 1280 by 1024, so only the aspect tells them apart. In each row the
// selected entry names the expected mode: for 16/10, index 2 is "1680 by 1050".
INSTANTIATE_TEST_SUITE_P(
    Rows, AspectChoice,
    ::testing::Values(
        AspectCase{0, 1280, 1024, 1.25f, {"1280 by 1024"}, 0},
        AspectCase{1, 1280, 1024, 4.0f / 3.0f,
                   {"640 by 480", "800 by 600", "1024 by 768", "1152 by 864", "1280 by 960",
                    "1280 by 1024", "1600 by 1200", "1920 by 1440"},
                   5},
        AspectCase{2, 1280, 720, 16.0f / 9.0f, {"1280 by 720", "1600 by 900"}, 0},
        AspectCase{3, 1680, 1050, 1.6f,
                   {"1280 by 800", "1440 by 900", "1680 by 1050", "1920 by 1200"}, 2}));

// Here ratio is a row of the aspect box, and row is a row of the resolution list which that ratio
// brings.
struct ResolutionCase {
    int ratio;
    int row;
    int32_t width, height;
};

void PrintTo(const ResolutionCase& c, std::ostream* out)
{
    *out << "ratio " << c.ratio << " row " << c.row;
}

class ResolutionChoice : public SetupControllerTest,
                         public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(ResolutionChoice, SetsTheModeOfItsRatio)
{
    const ResolutionCase& c = GetParam();
    // Ratio 1, 4/3, is already selected when the window opens.
    if (c.ratio != 1)
        Choose(kAspectBox, c.ratio);
    const float aspect = controller->aspect;
    // A row that is already selected is not a change: go elsewhere first.
    const int32_t initial = ComboBox(4).selection;
    // For 4/3 and row 5 the detour goes to row 0 and back to 5; for 16/9 and row 0 it goes to row
    // 1 first. For 5/4 it releases below the single entry, and the mode must still be 1280 by
    // 1024.
    if (c.row == initial)
        Choose(kResolutionBox, initial == 0 ? 1 : 0);
    if (ComboBox(4).entries.Count() == 1) {
        // 5/4 has one resolution: choosing it changes nothing and says nothing.
        Choose(kResolutionBox, 0);
    } else {
        Choose(kResolutionBox, c.row);
        EXPECT_EQ(ComboBox(4).selection, c.row);
    }
    EXPECT_EQ(controller->width, c.width);
    EXPECT_EQ(controller->height, c.height);
    EXPECT_EQ(controller->aspect, aspect) << "a resolution leaves the ratio alone";
}

// One case for each entry of the four lists, 1 + 8 + 2 + 4 = 15. An entry added to a list needs a
// case here too.
INSTANTIATE_TEST_SUITE_P(
    Rows, ResolutionChoice,
    ::testing::Values(ResolutionCase{0, 0, 1280, 1024}, ResolutionCase{1, 0, 640, 480},
                      ResolutionCase{1, 1, 800, 600}, ResolutionCase{1, 2, 1024, 768},
                      ResolutionCase{1, 3, 1152, 864}, ResolutionCase{1, 4, 1280, 960},
                      ResolutionCase{1, 5, 1280, 1024}, ResolutionCase{1, 6, 1600, 1200},
                      ResolutionCase{1, 7, 1920, 1440}, ResolutionCase{2, 0, 1280, 720},
                      ResolutionCase{2, 1, 1600, 900}, ResolutionCase{3, 0, 1280, 800},
                      ResolutionCase{3, 1, 1440, 900}, ResolutionCase{3, 2, 1680, 1050},
                      ResolutionCase{3, 3, 1920, 1200}));

TEST_F(SetupControllerTest, BackToFourThreeResetsTheMode)
{
    Choose(kAspectBox, 2);
    Choose(kResolutionBox, 1);
    // Fatal, because the reset proves nothing unless the mode really moved away from 1280 by 1024.
    ASSERT_EQ(controller->width, 1600);
    ASSERT_EQ(controller->height, 900);
    Choose(kAspectBox, 1);
    EXPECT_EQ(controller->width, 1280);
    EXPECT_EQ(controller->height, 1024);
    EXPECT_STREQ(ComboBox(4).entries.At(ComboBox(4).selection).CStr(), "1280 by 1024");
}

TEST_F(SetupControllerTest, EachGammaEntrySetsItsSinglePrecisionValue)
{
    const float gammas[] = {0.9f, 1.0f, 1.1f, 1.2f, 1.3f, 1.4f};
    // Row 1 comes last because the box opens on it: chosen first it would be no change, and gamma
    // would stay at the caller's 1.3.
    for (int row : {0, 2, 3, 4, 5, 1}) {
        Choose(kGammaBox, row);
        EXPECT_EQ(ComboBox(6).selection, row);
        EXPECT_EQ(controller->gamma, gammas[row]) << "row " << row;
    }
}

struct SliderCase {
    int pressX;
    int dragX;  // 0: no drag
    int32_t volume;
};

TEST_F(SetupControllerTest, VolumeFollowsTheSlider)
{
    // The expected volumes fit (x - 121) * 255 / 192, cut to a whole number and clamped: x 217
    // gives 96 * 255 / 192 = 127.5, so 127. The two drags end beyond the slider, at 400 and 60,
    // and must stop at 255 and 0.
    const SliderCase cases[] = {{121, 0, 0}, {217, 0, 127}, {313, 0, 255}, {150, 400, 255},
                                {300, 60, 0}};
    for (const SliderCase& c : cases) {
        PushPress(c.pressX, 155);
        if (c.dragX)
            PushMotion(c.dragX, 155, SDL_BUTTON(1));
        PushRelease(c.dragX ? c.dragX : c.pressX, 155);
        RunBatch();
        EXPECT_EQ(controller->volume, c.volume) << "press at " << c.pressX << " drag to " << c.dragX;
    }
}

TEST_F(SetupControllerTest, EachClickOnTheCheckBoxTogglesFullScreen)
{
    Click(305, 123);
    EXPECT_FALSE(controller->fullscreen);
    Click(305, 123);
    EXPECT_TRUE(controller->fullscreen);
}

TEST_F(SetupControllerTest, ButtonsSetCancelAndStart)
{
    Click(85, 212);
    EXPECT_TRUE(controller->cancel);
    EXPECT_FALSE(controller->start);
    // Setting cancel does not close the window in this fixture, so the second click still reaches
    // "Start Demo".
    Click(200, 212);
    EXPECT_TRUE(controller->start);
}

TEST_F(SetupControllerTest, OtherIdsChangeNothing)
{
    // The ids 1 and 2 belong to the labels and the panel; 0, 10 and -1 belong to no widget. The
    // null arguments also require that the handler does not dereference them for such ids.
    for (int32_t id : {0, 1, 2, 10, -1})
        controller->OnWidgetEvent(nullptr, id, nullptr);
    ExpectStartingChoices(*controller);
    EXPECT_EQ(window->count, 13);
}

}  // namespace
