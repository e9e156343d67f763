// Routing of real SDL events (pushed into SDL's queue) through the stack of
// containers.

#include "gui_container.h"
#include "gui_recorded_fixture.h"

#include <SDL.h>

namespace {

class RoutingTest : public RecordedEventsTest {
protected:
    // Order matters here: the base teardown runs first, then the containers are deleted, and the
    // last batch runs the deletions that those containers deferred.
    void TearDown() override
    {
        RecordedEventsTest::TearDown();
        // Popping a container does not delete it, so each one a test registered is freed here,
        // whether or not it was popped.
        for (GUIContainer* c : owned) {
            delete c;
        }
        bool redraw = false;
        GUISDLHandler::Get().HandleEvents(redraw);
    }

    // Registers c for deletion in TearDown and returns the same pointer, so that the call can wrap
    // a new expression inside PushUI. A container must be registered once only, as a second entry
    // would delete it twice.
    GUIContainer* Own(GUIContainer* c)
    {
        owned.push_back(c);
        return c;
    }

    std::vector<GUIContainer*> owned;
};

using Log = std::vector<std::string>;

TEST_F(RoutingTest, WithoutContainersEventsAreDiscarded)
{
    // Starts as true so that the false below shows that an empty batch writes the flag instead of
    // leaving it alone.
    bool redraw = true;
    EXPECT_FALSE(RunBatch(&redraw));
    EXPECT_FALSE(redraw);
    PushPress(5, 5);
    PushQuit();
    PushRelease(5, 5);
    EXPECT_TRUE(RunBatch(&redraw));
    EXPECT_TRUE(redraw);
    // The batch before emptied the queue although no container was there to take anything, so
    // neither the quit nor the redraw is reported again.
    EXPECT_FALSE(RunBatch(&redraw));
    EXPECT_FALSE(redraw);
}

struct StackCase {
    const char* name;
    std::vector<std::pair<bool, bool>> containers;  // (modal, takes mouse), bottom first
    Log expected;                                   // what a press at (10, 10) reaches
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in failure messages
// instead of a dump of its bytes.
void PrintTo(const StackCase& c, std::ostream* out)
{
    *out << c.name;
}

// Routing starts at the topmost modal container and climbs until one takes the press. In
// ModalInTheMiddle that is c1, which declines, so c2 is asked next; c0 would take the press but
// lies below the modal one and never sees it.
const StackCase kStacks[] = {
    {"OneContainer", {{false, true}}, {"c0 press b1 at 10,10"}},
    {"BottomTakesIt", {{false, true}, {false, true}}, {"c0 press b1 at 10,10"}},
    {"BottomDeclinesNextGetsIt",
     {{false, false}, {false, true}},
     {"c0 press b1 at 10,10", "c1 press b1 at 10,10"}},
    {"NobodyTakesIt",
     {{false, false}, {false, false}, {false, false}},
     {"c0 press b1 at 10,10", "c1 press b1 at 10,10", "c2 press b1 at 10,10"}},
    {"ModalTopCutsOffTheRest", {{false, true}, {true, true}}, {"c1 press b1 at 10,10"}},
    {"ModalInTheMiddle",
     {{false, true}, {true, false}, {false, true}},
     {"c1 press b1 at 10,10", "c2 press b1 at 10,10"}},
    {"ModalAtTheBottomCutsNothing",
     {{true, false}, {false, true}},
     {"c0 press b1 at 10,10", "c1 press b1 at 10,10"}},
    {"TwoModalsTopmostWins",
     {{false, true}, {true, false}, {true, false}},
     {"c2 press b1 at 10,10"}},
};

class StackRoutingTest : public RoutingTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackRoutingTest, PressGoesBottomFirstUpToTheTopmostModal)
{
    // Counts from the bottom, so the probes are named c0, c1 and so on in the order in which the
    // expected logs list them.
    int index = 0;
    for (const auto& [modal, takes] : GetParam().containers) {
        GUIContainer* c = Own(ContainerWithProbe("c" + std::to_string(index++), 0, 0, 50, 50, takes));
        c->modal = modal;
        GUISDLHandler::Get().PushUI(c);
    }
    PushPress(10, 10);
    RunBatch();
    EXPECT_EQ(ProbeLog(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Stacks, StackRoutingTest, ::testing::ValuesIn(kStacks),
                         [](const ::testing::TestParamInfo<StackCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// A widget that pushes a container when pressed.
class PushingWidget : public ProbeWidget {
public:
    // Only borrows toPush: the test keeps the ownership through Own.
    PushingWidget(GUIContainer* toPush) : ProbeWidget("pusher", 0, 0, 49, 49), pushed(toPush) {}
    bool OnMouse(int32_t ox, int32_t oy, GUIMouseState& s) override
    {
        // Logs through the probe first, so the press is recorded before the stack changes.
        ProbeWidget::OnMouse(ox, oy, s);
        if (s.kind == kMousePress) {
            // Runs while HandleEvents is still working through its batch, which is the situation
            // the test below needs.
            GUISDLHandler::Get().PushUI(pushed);
        }
        return true;
    }
    GUIContainer* pushed;
};

TEST_F(RoutingTest, ContainerPushedDuringABatchReceivesFromTheNextOne)
{
    GUIContainer* top = Own(ContainerWithProbe("top", 0, 0, 50, 50));
    // Being modal, top would cut bottom off as soon as routing saw it. The release at 12,12
    // reaching the pusher therefore shows that the running batch keeps to the containers it began
    // with.
    top->modal = true;
    GUIContainer* bottom = Own(new GUIContainer(nullptr, 0, 0, 50, 50, "bottom", 0, false));
    bottom->AddWidget(new PushingWidget(top));
    GUISDLHandler::Get().PushUI(bottom);

    PushPress(10, 10);
    PushRelease(12, 12);
    RunBatch();
    EXPECT_EQ(ProbeLog(), (Log{"pusher press b1 at 10,10", "pusher release b1 at 12,12"}));
    // The push itself took effect at once; only the routing waits for the next batch.
    EXPECT_EQ(GUISDLHandler::Get().GetUICount(), 2);

    ProbeLog().clear();
    PushRelease(13, 13);
    RunBatch();
    EXPECT_EQ(ProbeLog(), (Log{"top release b1 at 13,13"}));
}

// A widget that pops the top container on a release.
class PoppingWidget : public ProbeWidget {
public:
    PoppingWidget() : ProbeWidget("popper", 0, 0, 49, 49) {}
    bool OnMouse(int32_t ox, int32_t oy, GUIMouseState& s) override
    {
        ProbeWidget::OnMouse(ox, oy, s);
        // Pops on the release and not on the press, so that the test can queue one more event
        // behind the pop.
        if (s.kind == kMouseRelease) {
            GUISDLHandler::Get().PopUI();
        }
        return true;
    }
};

// The mirror image of the pushing test: the press at 20,20 comes after the pop and still reaches
// the popper, and bottom receives its first event in the following batch. The popped container
// must therefore stay alive until the batch ends.
TEST_F(RoutingTest, ContainerPoppedDuringABatchStillGetsTheRest)
{
    GUIContainer* top = Own(new GUIContainer(nullptr, 0, 0, 50, 50, "top", 0, false));
    top->modal = true;
    top->AddWidget(new PoppingWidget());
    GUISDLHandler::Get().PushUI(Own(ContainerWithProbe("bottom", 0, 0, 50, 50)));
    GUISDLHandler::Get().PushUI(top);
    PushPress(10, 10);
    PushRelease(10, 10);
    PushPress(20, 20);
    RunBatch();
    EXPECT_EQ(ProbeLog(), (Log{"popper press b1 at 10,10", "popper release b1 at 10,10",
                               "popper press b1 at 20,20"}));
    EXPECT_EQ(GUISDLHandler::Get().GetUICount(), 1);
    ProbeLog().clear();
    PushRelease(20, 20);
    RunBatch();
    EXPECT_EQ(ProbeLog(), (Log{"bottom release b1 at 20,20"}));
}

TEST_F(RoutingTest, MotionCountsOnlyWhileTheLastPressedButtonIsHeld)
{
    GUISDLHandler::Get().PushUI(Own(ContainerWithProbe("c", 0, 0, 50, 50)));
    bool redraw = false;
    // Motion with no button held asks for a redraw but is not passed to the widget.
    PushMotion(5, 5, 0);
    RunBatch(&redraw);
    EXPECT_TRUE(redraw);
    EXPECT_TRUE(ProbeLog().empty());

    PushPress(10, 10, 1);
    // The last argument is a mask of held buttons: SDL_BUTTON(1) is 1 and SDL_BUTTON(3) is 4.
    // Button 1 was pressed last, so only a mask with its bit set makes a drag, and the motion at
    // 12,12 leaves no line in the log.
    PushMotion(11, 11, SDL_BUTTON(1));
    PushMotion(12, 12, SDL_BUTTON(3));  // another button held: not a drag
    PushRelease(13, 13, 1);
    RunBatch();
    EXPECT_EQ(ProbeLog(), (Log{"c press b1 at 10,10", "c drag b1 at 11,11", "c release b1 at 13,13"}));
}

// No release of button 1 is queued. The handler makes one up at the position of the new press,
// 20,20, and delivers it before that press, so a widget never holds two buttons at a time.
TEST_F(RoutingTest, PressOfAnotherButtonFirstReleasesTheOldOne)
{
    GUISDLHandler::Get().PushUI(Own(ContainerWithProbe("c", 0, 0, 50, 50)));
    PushPress(10, 10, 1);
    PushPress(20, 20, 3);
    RunBatch();
    EXPECT_EQ(ProbeLog(), (Log{"c press b1 at 10,10", "c release b1 at 20,20", "c press b3 at 20,20"}));
    // The shared mouse state must describe the new press and keep nothing of the made-up release.
    const GUIMouseState& m = GUIMouse();
    EXPECT_EQ(m.button, 3);
    EXPECT_EQ(m.downX, 20);
    EXPECT_EQ(m.kind, kMousePress);
}

TEST_F(RoutingTest, KeysGoToTheWidgetHoveredAtTheLastPress)
{
    GUIContainer* c = Own(new GUIContainer(nullptr, 0, 0, 100, 50, "keys", 0, false));
    // The two probes start at x 0 and x 50, so presses at 10 and 60 hit different ones.
    auto* left = new ProbeWidget("left", 0, 0, 40, 40);
    auto* right = new ProbeWidget("right", 50, 0, 40, 40);
    left->takesHover = right->takesHover = true;
    c->AddWidget(left);
    c->AddWidget(right);
    GUISDLHandler::Get().PushUI(c);
    // Nothing has been pressed yet, so no widget is hovered and the key is dropped.
    PushKey(SDLK_a, 'a');
    RunBatch();
    EXPECT_TRUE(ProbeLog().empty());
    PushPress(60, 10);
    PushKey(SDLK_b, 'b');
    PushPress(10, 10, 1);
    PushKey(SDLK_c, 'c');
    RunBatch();
    // 98 and 99 are the codes of 'b' and 'c'. The old widget is told of the leave before the new
    // one gets its press.
    EXPECT_EQ(ProbeLog(), (Log{"right press b1 at 60,10", "right key 98", "right leave",
                               "left press b1 at 10,10", "left key 99"}));
    // An index in the order of adding: left was added first.
    EXPECT_EQ(c->hovered, 0);
}

TEST_F(RoutingTest, QuitIsReportedAndRoutingGoesOn)
{
    GUISDLHandler::Get().PushUI(Own(ContainerWithProbe("c", 0, 0, 50, 50)));
    // Queued ahead of the press to show that a quit does not cut the batch short.
    PushQuit();
    PushPress(10, 10);
    EXPECT_TRUE(RunBatch());
    EXPECT_EQ(ProbeLog(), (Log{"c press b1 at 10,10"}));
}

TEST_F(RoutingTest, StackLimitsThrowTheirMessages)
{
    GUISDLHandler& handler = GUISDLHandler::Get();
    GUIContainer* c = Own(ContainerWithProbe("c", 0, 0, 50, 50));
    for (int i = 0; i < kStackCapacity; ++i) {
        // The same container may be stacked many times; it is registered with Own once, so it is
        // still deleted once.
        handler.PushUI(c);
    }
    try {
        handler.PushUI(c);
        ADD_FAILURE();
    } catch (const BasicException& e) {
        EXPECT_STREQ(e.Message(), " Too much GUIContainers stacked in GUISDLHandler!");
    }
    try {
        // With a full stack the valid indices run from 0 to kStackCapacity - 1, and this is the
        // first one beyond them.
        handler.GetUI(kStackCapacity);
        ADD_FAILURE();
    } catch (const BasicException& e) {
        EXPECT_STREQ(e.Message(), "GetUI on empty stack in GUISDLHandler!");
    }
    while (handler.GetUICount() > 0) {
        handler.PopUI();
    }
    try {
        handler.PopUI();
        ADD_FAILURE();
    } catch (const BasicException& e) {
        EXPECT_STREQ(e.Message(), " Pop on empty stack in GUISDLHandler!");
    }
    // On the emptied stack even index 0 is out of range, and a negative index is refused as well.
    EXPECT_THROW(handler.GetUI(0), BasicException);
    EXPECT_THROW(handler.GetUI(-1), BasicException);
}

TEST_F(RoutingTest, DeferredObjectsLiveUntilTheEndOfTheNextBatch)
{
    GUISDLHandler& handler = GUISDLHandler::Get();
    handler.DeleteLater(new ProbeWidget("late", 0, 0, 1, 1));
    // A null pointer takes up an entry, so the count is 2, yet the flush deletes one object and
    // logs one line.
    handler.DeleteLater(nullptr);
    EXPECT_EQ(handler.PendingDeletions(), 2);
    EXPECT_TRUE(ProbeLog().empty());
    RunBatch();
    EXPECT_EQ(ProbeLog(), (Log{"late deleted"}));
    EXPECT_EQ(handler.PendingDeletions(), 0);
}

TEST_F(RoutingTest, ContainerDeletedInTheFlushDeletesItsWidgetsAtOnce)
{
    // Not passed to Own: DeleteLater takes over the container, and TearDown would delete it a
    // second time.
    GUIContainer* c = ContainerWithProbe("inner", 0, 0, 50, 50);
    GUISDLHandler::Get().DeleteLater(c);
    RunBatch();
    EXPECT_EQ(ProbeLog(), (Log{"inner deleted"}));
    // Widgets deleted with their container during the flush are not queued again, so one batch is
    // enough and nothing stays pending.
    EXPECT_EQ(GUISDLHandler::Get().PendingDeletions(), 0);
}

}  // namespace
