// Containers: scrolling by bar and wheel, extents, capacity, removal and
// drawing, driven by real SDL events.

#include "gui_container.h"
#include "gui_recorded_fixture.h"

namespace {

using Log = std::vector<std::string>;

// Owns the container a test stores in scroller; a test may build its own, call MakeScroller or
// leave the pointer null.
class ContainerTest : public RecordedEventsTest {
protected:
    void TearDown() override
    {
        RecordedEventsTest::TearDown();
        // The base teardown goes first, while a stacked scroller is still alive. The batch after
        // the delete carries out deletions that were only queued.
        delete scroller;
        RunBatch();
    }

    // 100 x 100 at (20, 30), content 400 high: a probe at its bottom.
    void MakeScroller()
    {
        scroller = new GUIContainer(nullptr, 20, 30, 100, 100, "scroller", 0, false);
        scroller->AddWidget(new ProbeWidget("far", 0, 390, 10, 3));
        GUISDLHandler::Get().PushUI(scroller);
    }

    GUIContainer* scroller = nullptr;
};

TEST_F(ContainerTest, ContentGrowsWithRoomForTheOtherBar)
{
    MakeScroller();
    // The probe ends at 390 + 3 = 393, and 7 more for the other bar make 400. Its width fits, so
    // contentWidth stays at the container's 100.
    EXPECT_EQ(scroller->contentHeight, 400);
    EXPECT_EQ(scroller->contentWidth, 100);
    scroller->AddWidget(new ProbeWidget("wide", 150, 0, 10, 10));
    EXPECT_EQ(scroller->contentWidth, 167);
    scroller->AddWidget(new ProbeWidget("inside", 155, 0, 5, 5));  // 160 <= 167 - 7
    EXPECT_EQ(scroller->contentWidth, 167);
}

// Press and release each scroll by 10: 25 goes to 15, then 5. The next pair stops at 0, and 295
// stops at 400 - 100 = 300.
TEST_F(ContainerTest, WheelStepsTenPixelsOnPressAndRelease)
{
    MakeScroller();
    scroller->scrollY = 25;
    PushPress(60, 60, 4);
    PushRelease(60, 60, 4);
    RunBatch();
    EXPECT_EQ(scroller->scrollY, 5);
    PushPress(60, 60, 4);
    PushRelease(60, 60, 4);
    RunBatch();
    EXPECT_EQ(scroller->scrollY, 0);
    scroller->scrollY = 295;
    PushPress(60, 60, 5);
    PushRelease(60, 60, 5);
    RunBatch();
    EXPECT_EQ(scroller->scrollY, 300);  // not beyond contentHeight - height
}

// SDL brings a wheel step's press and release together; the next press of
// another button must not release the wheel button a second time.
TEST_F(ContainerTest, PressAfterAWheelStepDoesNotScrollAgain)
{
    MakeScroller();
    PushPress(60, 60, 5);
    PushRelease(60, 60, 5);
    RunBatch();
    EXPECT_EQ(scroller->scrollY, 20);
    PushPress(60, 60, 4);
    PushRelease(60, 60, 4);
    RunBatch();
    EXPECT_EQ(scroller->scrollY, 0);
    scroller->AddWidget(new ProbeWidget("near", 0, 40, 20, 10));  // window x 20..39
    PushPress(60, 60, 5);
    PushRelease(60, 60, 5);
    // At scroll 20 the near probe covers window y 50..59, so y 55 hits it. The wheel events at x
    // 60 pass to its right. A repeated wheel release would leave the scroll at 30.
    PushPress(25, 30 - 20 + 45, 1);
    RunBatch();
    EXPECT_EQ(scroller->scrollY, 20);
    EXPECT_EQ(ProbeLog(), (Log{"near press b1 at 25,55"}));
}

TEST_F(ContainerTest, WheelOutsideTheContainerDoesNothing)
{
    MakeScroller();
    scroller->scrollY = 25;
    PushPress(200, 60, 4);
    RunBatch();
    EXPECT_EQ(scroller->scrollY, 25);
}

// The thumb takes the visible share of the bar, 100 * 100 / 400 = 25 pixels, and sits one pixel in
// from the bar's left and right edges.
TEST_F(ContainerTest, VerticalThumbIsAQuarterLongAtTheTop)
{
    MakeScroller();
    scroller->Draw(0, 0);
    const GLCallList vertices = CallsNamed(TakeRecordedGLCalls(), "glVertex2d");
    // Bar along the right edge, then the thumb 25 long from the top.
    const GLCallList expected = {
        {"glVertex2d", {113, 30}}, {"glVertex2d", {120, 30}},
        {"glVertex2d", {113, 129}}, {"glVertex2d", {120, 129}},
        {"glVertex2d", {114, 30}}, {"glVertex2d", {119, 30}},
        {"glVertex2d", {114, 54}}, {"glVertex2d", {119, 54}},
    };
    EXPECT_TRUE(GLCallsAre(vertices, expected));
}

struct BarStep {
    const char* what;
    std::function<void()> push;
    int32_t scrollY;
};

// Window y of the bar's top is 30; the bar's x is 113..119.
TEST_F(ContainerTest, BarPagesAndDragsItsThumb)
{
    MakeScroller();
    const BarStep steps[] = {
        {"press below the thumb pages on", [] { PushPress(116, 80); PushRelease(116, 80); }, 100},
        {"press on the thumb and drag 20 down",
         [] {
             // One bar pixel stands for four content pixels, so dragging 20 down adds 80 to the
             // scroll of 100.
             PushPress(116, 60);  // thumb at 55..79
             PushMotion(116, 80, SDL_BUTTON(1));
         },
         180},
        {"drag on while grabbed", [] { PushMotion(116, 200, SDL_BUTTON(1)); }, 300},
        {"release ends the grab", [] { PushRelease(116, 200); PushMotion(116, 60, SDL_BUTTON(1)); },
         300},
        {"press above the thumb pages back", [] { PushPress(116, 35); }, 200},
    };
    // The steps depend on their order: each starts from the scroll position and grab the last one
    // left. A page is the container's height, 100. At scroll 300 the thumb covers 105..129, so the
    // final press at 35 is above it.
    for (const BarStep& step : steps) {
        step.push();
        RunBatch();
        EXPECT_EQ(scroller->scrollY, step.scrollY) << step.what;
    }
    EXPECT_TRUE(ProbeLog().empty());
}

TEST_F(ContainerTest, FullContainerRefusesWithoutGrowing)
{
    scroller = new GUIContainer(nullptr, 0, 0, 100, 100, "full", 0, false);
    // Positions wrap at 90, so no probe ends beyond 91 and filling the container leaves its
    // content size at 100.
    for (int i = 0; i < kContainerCapacity; ++i) {
        ASSERT_EQ(scroller->AddWidget(new ProbeWidget("w", i % 90, i % 90, 2, 2)), i + 1);
    }
    EXPECT_EQ(scroller->contentHeight, 100);
    // AddWidget returns the resulting count, so a refusal shows as an unchanged count. The
    // container takes ownership even then and the next batch deletes the widget, so the caller
    // must not use or delete it afterwards.
    EXPECT_EQ(scroller->AddWidget(new ProbeWidget("refused", 0, 5000, 2, 2)), kContainerCapacity);
    EXPECT_EQ(scroller->count, kContainerCapacity);
    EXPECT_EQ(scroller->contentHeight, 100);
    EXPECT_EQ(scroller->contentWidth, 100);
    EXPECT_TRUE(ProbeLog().empty());
    RunBatch();
    EXPECT_EQ(ProbeLog(), (Log{"refused deleted"}));
}

TEST_F(ContainerTest, AutoSizedChildGrowsItsScrollingParent)
{
    scroller = new GUIContainer(nullptr, 0, 0, 100, 100, "parent", 0, false);
    auto* child = new GUIContainer(nullptr, 0, 0, 10, 10, "child", 0, true);
    scroller->AddWidget(child);
    // The child grows after it was added, so the change has to reach the parent. The auto-sized
    // child takes the exact end, 205, while the scrolling parent adds 7.
    child->AddWidget(new ProbeWidget("deep", 0, 200, 5, 5));
    EXPECT_EQ(child->height, 205);
    EXPECT_EQ(child->contentHeight, 205);
    EXPECT_EQ(scroller->contentHeight, 212);
}

TEST_F(ContainerTest, RemoveTakesTheFirstOfASharedIdAndForgetsTheHover)
{
    scroller = new GUIContainer(nullptr, 0, 0, 100, 100, "ids", 0, false);
    auto* a = new ProbeWidget("a", 0, 0, 10, 10);
    auto* b = new ProbeWidget("b", 20, 0, 10, 10);
    auto* c = new ProbeWidget("c", 40, 0, 10, 10);
    a->id = b->id = 7;
    c->takesHover = true;
    scroller->AddWidget(a);
    scroller->AddWidget(b);
    scroller->AddWidget(c);
    // hovered is an index into widgets and must follow removals: taking a from slot 0 moves c from
    // 2 to 1, and removing c itself resets it to -1.
    EXPECT_TRUE(scroller->OnHover(45, 5));
    EXPECT_EQ(scroller->hovered, 2);
    EXPECT_EQ(scroller->RemoveWidget(7), a);
    EXPECT_EQ(a->parent, nullptr);
    EXPECT_EQ(scroller->FindWidget(7), b);
    EXPECT_EQ(scroller->hovered, 1);
    EXPECT_EQ(scroller->widgets[scroller->hovered], c);
    c->id = 9;
    EXPECT_EQ(scroller->RemoveWidget(9), c);
    EXPECT_EQ(scroller->hovered, -1);
    scroller->OnLeave();  // must not reach c
    EXPECT_EQ(scroller->RemoveWidget(42), nullptr);
    // RemoveWidget hands ownership back to the caller, so these deletions happen at once; b stays
    // with the container.
    delete a;
    delete c;
    EXPECT_EQ(ProbeLog(), (Log{"a deleted", "c deleted"}));
}

TEST_F(ContainerTest, ClearRestoresTheFirstSizeAndDefersDeletion)
{
    scroller = new GUIContainer(nullptr, 0, 0, 10, 10, "auto", 0, true);
    scroller->AddWidget(new ProbeWidget("x", 0, 0, 50, 60));
    EXPECT_EQ(scroller->width, 50);
    // Clear empties the list immediately but leaves the widget alive until the next batch, so the
    // log is still empty before RunBatch.
    scroller->Clear();
    EXPECT_EQ(scroller->count, 0);
    EXPECT_EQ(scroller->width, 10);
    EXPECT_EQ(scroller->contentHeight, 10);
    EXPECT_TRUE(ProbeLog().empty());
    RunBatch();
    EXPECT_EQ(ProbeLog(), (Log{"x deleted"}));
}

TEST_F(ContainerTest, DrawsVisibleOverlappingWidgetsInsideItsClip)
{
    MakeScroller();
    scroller->scrollY = 300;
    auto* hidden = new ProbeWidget("hidden", 0, 300, 5, 5);
    hidden->visible = false;
    scroller->AddWidget(hidden);
    scroller->AddWidget(new ProbeWidget("above", 0, 100, 5, 5));
    scroller->AddWidget(new ProbeWidget("edge", 0, 295, 5, 5));
    scroller->Draw(0, 0);
    // Window y is 30 + y - 300, which puts far at 120 and edge at 25. The edge probe ends exactly
    // at the view's top, 300, and is still drawn; above ends at 105 and is skipped. The final
    // depth of 0 shows that Draw undoes its clipping.
    EXPECT_EQ(ProbeLog(), (Log{"far draw 20,120", "edge draw 20,25"}));
    EXPECT_EQ(Painter().ClipDepth(), 0);
}

using ContainerDeathTest = ContainerTest;

// Each death statement runs in a child process, so c stays empty here. Adding a widget twice to
// the same container also counts as a second container.
TEST_F(ContainerDeathTest, ContractBreachesEndTheProcess)
{
    EXPECT_DEATH(ProbeWidget("flat", 0, 0, 0, 5), "programming error: GUI widget with a width");
    GUIContainer c(nullptr, 0, 0, 50, 50, "c", 0, false);
    EXPECT_DEATH(c.AddWidget(new ProbeWidget("neg", -1, 0, 5, 5)), "negative position");
    EXPECT_DEATH(
        {
            auto* w = new ProbeWidget("twice", 0, 0, 5, 5);
            c.AddWidget(w);
            c.AddWidget(w);
        },
        "second container");
}

// A negative size is accepted and its sign dropped, unlike a width of zero, which ends the
// process.
TEST(WidgetSizeTest, NegativeSizesAreStoredAsTheirMagnitude)
{
    ProbeWidget w("w", 1, 2, -30, -40);
    EXPECT_EQ(w.width, 30);
    EXPECT_EQ(w.height, 40);
    ProbeLog().clear();
}

}  // namespace
