// Combo boxes and their open lists, with real SDL events; the faults of a
// list that closed twice or was opened twice are checked here, and under
// AddressSanitizer in the sanitizer build.

#include "font_cache.h"
#include "gui_recorded_fixture.h"
#include "gui_widgets.h"

#include <SDL.h>

#include <memory>

namespace {

class ComboTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        StringList ratios;
        for (const char* entry : {"5/4", "4/3", "16/9", "16/10"}) {
            ratios.Append(String(entry));
        }
        box = Add(new GUIComboBox(&controller, 265, 10, 50, 18, 3, ratios, 1, 0xFF505050,
                                  0xFFFFFFFF));
    }

    int32_t StackCount() const { return GUISDLHandler::Get().GetUICount(); }
    bool OnlyScreenStacked() const
    {
        return StackCount() == 1 && GUISDLHandler::Get().GetUI(0) == screen;
    }

    void OpenList()
    {
        PushPress(280, 20);
        RunBatch();
        ASSERT_EQ(StackCount(), 2);
    }

    // Row i of the open list spans y 10 + 24 i .. 33 + 24 i.
    static int RowY(int row) { return 10 + 24 * row + 12; }

    GUIComboBox* box = nullptr;
};

TEST_F(ComboTest, BoxAndListRowsTakeTheFontsMinimumHeight)
{
    EXPECT_EQ(box->height, 24);
    EXPECT_EQ(box->popup->height, 18);
    OpenList();
    GUIContainer* list = GUISDLHandler::Get().GetUI(1);
    EXPECT_EQ(list, box->list);
    EXPECT_TRUE(list->modal);
    EXPECT_EQ(list->x, 265);
    EXPECT_EQ(list->y, 10);
    EXPECT_EQ(list->width, 50);
    EXPECT_EQ(list->height, 96);
    ASSERT_EQ(list->count, 1);
    EXPECT_EQ(list->widgets[0]->height, 24);
    EXPECT_EQ(static_cast<GUIComboList*>(list->widgets[0])->highlight, 1);
}

TEST_F(ComboTest, DragAndReleaseOverARowChoosesIt)
{
    OpenList();
    PushMotion(280, RowY(2), SDL_BUTTON(1));
    RunBatch();
    EXPECT_EQ(static_cast<GUIComboList*>(box->list->widgets[0])->highlight, 2);
    EXPECT_EQ(StackCount(), 2);
    PushMotion(280, RowY(3), SDL_BUTTON(1));
    PushRelease(280, RowY(3));
    RunBatch();
    EXPECT_EQ(box->selection, 3);
    EXPECT_EQ(controller.ids, (std::vector<int32_t>{3}));
    EXPECT_TRUE(OnlyScreenStacked());
}

TEST_F(ComboTest, ReleaseOutsideClosesUnchanged)
{
    OpenList();
    PushRelease(100, 200);
    RunBatch();
    EXPECT_EQ(box->selection, 1);
    EXPECT_TRUE(controller.ids.empty());
    EXPECT_TRUE(OnlyScreenStacked());
}

TEST_F(ComboTest, QuickClickOverTwoBatchesChoosesTheFirstRow)
{
    OpenList();
    PushRelease(280, 20);
    RunBatch();
    EXPECT_EQ(box->selection, 0);
    EXPECT_EQ(controller.ids, (std::vector<int32_t>{3}));
    EXPECT_TRUE(OnlyScreenStacked());
}

TEST_F(ComboTest, QuickClickInOneBatchLeavesTheListOpen)
{
    PushPress(280, 20);
    PushRelease(280, 20);
    RunBatch();
    EXPECT_EQ(StackCount(), 2);
    // A click outside the open list is ignored and leaves it open: the
    // list only hears of events pressed inside it.
    PushPress(100, 200);
    PushRelease(100, 200);
    RunBatch();
    EXPECT_EQ(StackCount(), 2);
    PushPress(280, RowY(2));
    PushRelease(280, RowY(2));
    RunBatch();
    EXPECT_TRUE(OnlyScreenStacked());
    EXPECT_EQ(box->selection, 2);
}

TEST_F(ComboTest, ChoosingTheSelectedEntryDoesNotNotify)
{
    OpenList();
    PushRelease(280, RowY(1));
    RunBatch();
    EXPECT_EQ(box->selection, 1);
    EXPECT_TRUE(controller.ids.empty());
    box->SetSelection(1);
    EXPECT_TRUE(controller.ids.empty());
    box->SetSelection(2);
    box->SetSelection(2);
    EXPECT_EQ(controller.ids, (std::vector<int32_t>{3}));
}

struct CloseCase {
    const char* name;
    std::function<void()> push;
    int32_t selection;
};

void PrintTo(const CloseCase& c, std::ostream* out)
{
    *out << c.name;
}

// Events of the batch that closes the list still reach it; before, each of
// them closed it once more and the second close popped the screen.
const CloseCase kCloseCases[] = {
    {"TwoMotionsOutside",
     [] {
         PushMotion(100, 200, SDL_BUTTON(1));
         PushMotion(110, 210, SDL_BUTTON(1));
     },
     1},
    {"DragOutThenRelease",
     [] {
         PushMotion(100, 200, SDL_BUTTON(1));
         PushRelease(100, 200);
     },
     1},
    {"ReleaseOverARowThenAnotherPress",
     [] {
         PushRelease(280, 10 + 24 * 2 + 12);
         PushPress(100, 200, 3);
     },
     2},
};

class ComboCloseTest : public ComboTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ComboCloseTest, ListClosesOnceAndTheScreenStays)
{
    OpenList();
    GetParam().push();
    RunBatch();
    EXPECT_TRUE(OnlyScreenStacked());
    EXPECT_EQ(box->selection, GetParam().selection);
    DrawGUIStack();
    EXPECT_GT(CountCalls(TakeRecordedGLCalls(), "glBegin"), 0);
}

INSTANTIATE_TEST_SUITE_P(Batches, ComboCloseTest, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             return std::string(info.param.name);
                         });

// Both presses of a double-click can arrive in one batch, before the list
// of the first receives anything. The second must not replace (and so
// delete) the list that is on the stack; drawing reads every stacked list.
TEST_F(ComboTest, DoubleClickKeepsOneLiveListOnTheStack)
{
    PushPress(280, 20);
    PushRelease(280, 20);
    PushPress(280, 20);
    PushRelease(280, 20);
    RunBatch();
    DrawGUIStack();  // reads every stacked container: a freed list shows here
    ASSERT_EQ(StackCount(), 2);
    EXPECT_EQ(GUISDLHandler::Get().GetUI(1), box->list);
    PushPress(280, RowY(2));
    PushRelease(280, RowY(2));
    RunBatch();
    EXPECT_EQ(box->selection, 2);
    EXPECT_TRUE(OnlyScreenStacked());
}

TEST_F(ComboTest, ReopeningReplacesTheClosedList)
{
    OpenList();
    PushRelease(100, 200);
    RunBatch();
    GUIContainer* first = box->list;
    OpenList();
    EXPECT_NE(box->list, first);
    EXPECT_EQ(GUISDLHandler::Get().GetUI(1), box->list);
}

TEST_F(ComboTest, DestroyedBoxTakesItsOpenListOffTheStack)
{
    OpenList();
    GUIWidget* removed = screen->RemoveWidget(3);
    ASSERT_EQ(removed, box);
    delete removed;
    EXPECT_TRUE(OnlyScreenStacked());
    RunBatch();
    DrawGUIStack();
}

// Answers every notification with a dialog on top of the stack, as a
// controller that asks to confirm a choice would.
class DialogOnNotification : public GUIController {
public:
    void Build(GUIContainer*) override {}
    void OnWidgetEvent(GUIWidget*, int32_t, void*) override
    {
        dialog.reset(ContainerWithProbe("dialog", 40, 40, 120, 80));
        GUISDLHandler::Get().PushUI(dialog.get());
    }

    std::unique_ptr<GUIContainer> dialog;
};

// The list is what closes, not whatever the box's controller stacked when
// it heard of the choice.
TEST_F(ComboTest, ADialogOpenedOnTheChoiceStaysAndTheListGoes)
{
    DialogOnNotification answering;
    box->controller = &answering;
    OpenList();
    PushRelease(280, RowY(2));
    RunBatch();
    EXPECT_EQ(box->selection, 2);
    ASSERT_NE(answering.dialog, nullptr);
    ASSERT_EQ(StackCount(), 2);
    EXPECT_EQ(GUISDLHandler::Get().GetUI(0), screen);
    EXPECT_EQ(GUISDLHandler::Get().GetUI(1), answering.dialog.get());
    EmptyGUIToolkit();  // nothing stacked outlives the dialog's owner
}

using ComboDeathTest = ComboTest;

TEST_F(ComboDeathTest, SelectionOutsideTheEntriesEndsTheProcess)
{
    EXPECT_DEATH(box->SetSelection(4), "programming error: combo box selection outside");
    StringList none;
    EXPECT_DEATH(GUIComboBox(&controller, 0, 0, 50, 18, 9, none, 0, 0, 0),
                 "programming error: combo box selection outside");
}

TEST_F(ComboTest, WheelDoesNotOpenTheList)
{
    PushPress(280, 20, 4);
    PushRelease(280, 20, 4);
    RunBatch();
    EXPECT_EQ(StackCount(), 1);
}

}  // namespace
