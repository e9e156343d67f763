// The library frame and its effects, called as the player calls them, with
// the player's real resource registry and text table. Show3D's GL calls go
// to the recorder.
#include "axis_cross3d.h"
#include "basic_exception.h"
#include "flat_rect3d.h"
#include "gl_recorder.h"
#include "kelvane_effects_fixture.h"
#include "kelvane_exports.h"
#include "kelvane_host.h"
#include "kelvane_library.h"
#include "resource_registry.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// AddName returns the number under which the text table holds a string, and the word structs carry
// such numbers instead of text. This one is fetched during static initialisation, before main, so
// AddName must work before a fixture exists.
const int32_t kWorldName = AddName("theWorld");

// Compares addresses and never reads through node, so a test may also ask about a group that has
// already been deleted.
bool Lists(GroupNode3D& group, const Node3D* node)
{
    for (int32_t i = 0; i < group.ChildCount(); ++i)
        if (group.GetChild(i) == node)
            return true;
    return false;
}

// The dynamic_cast reads each object's type, so the list has to be a fresh one from DrawablesUnder
// whose nodes are still alive.
int CountCrosses(const std::vector<Drawable3D*>& drawables)
{
    return static_cast<int>(std::count_if(drawables.begin(), drawables.end(), [](Drawable3D* d) {
        return dynamic_cast<AxisCross3D*>(d) != nullptr;
    }));
}

TEST(KelvaneInit, WithoutOpenGLItSaysWhatToSetAndFails)
{
    // A null state cache stands for a demo without OpenGL. Initialisation must stop before it
    // registers a producer or creates the library, which the two checks after the log confirm.
    KelvaneHost host(nullptr);
    EXPECT_FALSE(host.Initialised());
    EXPECT_EQ(KelvaneHost::Log(),
              "Kelvane draws with OpenGL, but this demo does not use it: set "
              "UseOpenGL=\"true\" in the Settings of its description.\n");
    EXPECT_EQ(ResourceRegistry::Instance().Count(), 0);
    EXPECT_EQ(Library(), nullptr);
}

TEST_F(KelvaneEffects, InitRegistersTheWorldAndThenTheTextureProducer)
{
    ASSERT_EQ(ResourceRegistry::Instance().Count(), 2);
    EXPECT_EQ(ResourceRegistry::Instance().Producer(0).kind, MORVEX_KIND_3DWR);
    EXPECT_EQ(ResourceRegistry::Instance().Producer(1).kind, MORVEX_KIND_TXTR);
    // Starts as false so that the true checked below can only have been set by the call.
    bool flag = false;
    EXPECT_EQ(AcquireResource(MORVEX_KIND_3DWR, kWorldName, nullptr, false, "test", "3D group",
                              flag),
              static_cast<GroupNode3D*>(&World()));
    EXPECT_TRUE(flag);
}

TEST_F(KelvaneEffects, TheWorldComesBeforeAGroupOfItsName)
{
    TrackEvent group;
    // The second argument is the phase of the event: 0 starts it, 1 is a frame and -1 ends it.
    // Here a group is started under the world's own name, which the table accepts, yet the lookup
    // below must still yield the world.
    CallGroup(group, 0, GroupWords{kWorldName});
    const int32_t other = AddName("other");
    TrackEvent second;
    CallGroup(second, 0, GroupWords{other});
    bool flag = false;
    EXPECT_EQ(ProduceWorld("theWorld", nullptr, flag), static_cast<GroupNode3D*>(&World()));
    EXPECT_TRUE(flag);
    // Reset before each lookup; otherwise the true left by the previous one would hide a producer
    // that does not set it.
    flag = false;
    EXPECT_EQ(ProduceWorld("other", nullptr, flag), Group("other"));
    EXPECT_TRUE(flag);
    flag = false;
    EXPECT_EQ(ProduceWorld("nothing", nullptr, flag), nullptr);
    EXPECT_FALSE(flag);
    EXPECT_TRUE(ReleaseWorld("theWorld", nullptr));
    EXPECT_TRUE(ReleaseWorld("other", nullptr));
    EXPECT_FALSE(ReleaseWorld("nothing", nullptr));
    CallGroup(group, -1, GroupWords{kWorldName});
    CallGroup(second, -1, GroupWords{other});
}

TEST_F(KelvaneEffects, GroupOfParentZeroHangsInTheWorldEveryFrame)
{
    const GroupWords words{AddName("hanging")};
    TrackEvent clear, group;
    ASSERT_TRUE(CallGroup(group, 0, words));
    for (int frame = 0; frame < 3; ++frame) {
        // Clearing takes the group out of the world, so its frame has to attach it again each
        // time. Three rounds that end with two children show that nothing piles up.
        CallClear(clear, 1);
        EXPECT_TRUE(CallGroup(group, 1, words));
        EXPECT_EQ(group.state.result, 1);
    }
    GroupNode3D* made = Group("hanging");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(World().ChildCount(), 2);  // the camera and the group
    EXPECT_EQ(World().GetChild(0), &Library().Camera());
    EXPECT_EQ(World().GetChild(1), made);
    EXPECT_EQ(made->Parent(), &World());
    EXPECT_TRUE(CallGroup(group, -1, words));
    EXPECT_EQ(Library().Groups().Count(), 0);
    EXPECT_EQ(World().ChildCount(), 1);
}

TEST_F(KelvaneEffects, SecondStartOfANameFailsAndItsFramesMoveTheFirstGroup)
{
    const int32_t name = AddName("twice");
    TrackEvent first, second;
    ASSERT_TRUE(CallGroup(first, 0, GroupWords{name}));
    EXPECT_FALSE(CallGroup(second, 0, GroupWords{name}));
    EXPECT_EQ(second.state.result, -1);
    EXPECT_EQ(Log(), "Make3DGroup: group twice already exists");
    EXPECT_EQ(Library().Groups().Count(), 1);
    GroupWords moved{name};
    moved.x = 2500;
    // A frame finds its group by name, not by the event that started it, so the refused event
    // still moves the first group. Positions are in thousandths: 2500 becomes 2.5.
    EXPECT_TRUE(CallGroup(second, 1, moved));
    EXPECT_FLOAT_EQ(Group("twice")->transform.translation.x, 2.5f);
    // The end goes by name as well, so the second event removes the group that the first one made.
    // The first event's later frame and end then find no group and still succeed.
    EXPECT_TRUE(CallGroup(second, -1, moved));
    EXPECT_EQ(Group("twice"), nullptr);
    EXPECT_TRUE(CallGroup(first, 1, GroupWords{name}));
    EXPECT_TRUE(CallGroup(first, -1, GroupWords{name}));
}

TEST_F(KelvaneEffects, EndingEntryZeroMovesTheLastEntryIntoItsPlace)
{
    const GroupWords a{AddName("A")}, b{AddName("B")}, c{AddName("C")};
    TrackEvent ea, eb, ec;
    CallGroup(ea, 0, a);
    CallGroup(eb, 0, b);
    CallGroup(ec, 0, c);
    // The pointer is taken while C is still entry 2, so that the check below proves the entry
    // itself moved and not just its name. Ending A turns A, B, C into C, B: the order of the table
    // is not kept.
    GroupNode3D* groupC = Group("C");
    CallGroup(ea, -1, a);
    const GroupTable& table = Library().Groups();
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.NameAt(0), "C");
    EXPECT_EQ(table.GroupAt(0), groupC);
    EXPECT_EQ(table.NameAt(1), "B");
    CallGroup(eb, -1, b);
    CallGroup(ec, -1, c);
}

TEST_F(KelvaneEffects, QuaternionWordsAreNormalisedAndScaled)
{
    GroupWords words{AddName("turned")};
    // Equal qz and qw normalise to 0.7071 each, a quarter turn about z. The rotation entries are
    // then 2 * 0.7071 * 0.7071 = 1, and the scale word 200000, which means 2, makes them 2 and -2.
    words.qz = 100000;
    words.qw = 100000;
    words.scale = 200000;
    TrackEvent group;
    CallGroup(group, 0, words);
    CallGroup(group, 1, words);
    const Matrix3& r = Group("turned")->transform.rotation;
    const float expected[9] = {0, -2, 0, 2, 0, 0, 0, 0, 2};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(r.m[i], expected[i], 1e-5f) << "element " << i;
    // A quaternion of all zeros has no length to divide by, and the frame must give the identity
    // for it. The test i % 4 == 0 picks elements 0, 4 and 8, the diagonal of the 3 x 3 matrix.
    words.qz = 0;
    words.qw = 0;
    words.scale = 100000;
    CallGroup(group, 1, words);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(r.m[i], i % 4 == 0 ? 1.0f : 0.0f, 1e-6f) << "element " << i;
    CallGroup(group, -1, words);
}

struct NameFailure {
    const char* name;
    bool nameHasText;
    bool parentHasText;
    const char* message;  // %d and %s stand for the index and the parent's text
};

// GoogleTest finds this overload through the argument's type and prints the case's name instead of
// the raw bytes of the struct.
void PrintTo(const NameFailure& c, std::ostream* out)
{
    *out << c.name;
}

class MakeGroupNames : public KelvaneEffects, public ::testing::WithParamInterface<NameFailure> {};

TEST_P(MakeGroupNames, FailTheFrameWithTheirMessage)
{
    const NameFailure& c = GetParam();
    // A number far beyond the entries that the tests add, so the table has no text for it.
    const int32_t missing = 1 << 30;
    GroupWords words{c.nameHasText ? AddName("child") : missing};
    words.parent = c.parentHasText ? AddName("parent") : missing;
    TrackEvent group;
    // The start gets the name alone, without the parent, so that a bad parent word first shows up
    // in the frame. When the name itself is the missing one, no group exists by the time the frame
    // runs.
    CallGroup(group, 0, GroupWords{words.name});
    EXPECT_FALSE(CallGroup(group, 1, words));
    EXPECT_EQ(group.state.result, -1);
    std::string expected = c.message;
    const size_t at = expected.find("%d");
    if (at != std::string::npos)
        expected.replace(at, 2, std::to_string(missing));
    // Only the tail of the log is compared, because the start may have logged a line of its own.
    // The min keeps the subtraction from wrapping round when the log is shorter than the expected
    // text; the comparison then simply fails.
    EXPECT_EQ(Log().substr(Log().size() - std::min(Log().size(), expected.size())), expected);
    CallGroup(group, -1, words);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MakeGroupNames,
    ::testing::Values(
        NameFailure{"NoTextForTheName", false, true,
                    "Make3DGroup: Couldn't get the name for the group nr %d"},
        NameFailure{"NoTextForTheParent", true, false,
                    "Make3DGroup: Couldn't get the name for the group nr %d"},
        NameFailure{"ParentNotStarted", true, true,
                    "Make3DGroup: the Parent group parent doesn't exist!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KelvaneEffects, MissingParentFailsEvenWhenTheGroupItselfIsGone)
{
    GroupWords words{AddName("never-started")};
    words.parent = AddName("absent");
    TrackEvent group;
    // The event was never started, so its own group is missing too. That alone would let a frame
    // succeed, as it does for a refused event, but the parent is looked up regardless and its
    // absence fails the frame.
    EXPECT_FALSE(CallGroup(group, 1, words));
    EXPECT_EQ(Log(), "Make3DGroup: the Parent group absent doesn't exist!");
}

TEST_F(KelvaneEffects, GroupThatIsItsOwnParentThrows)
{
    GroupWords words{AddName("self")};
    words.parent = words.name;
    TrackEvent group;
    CallGroup(group, 0, words);
    try {
        // The exception from AddChild travels out through the effect call to the caller. FAIL is
        // reached only if nothing was thrown, and it leaves the test at once.
        CallGroup(group, 1, words);
        FAIL() << "no exception";
    } catch (const BasicException& e) {
        EXPECT_STREQ(e.Message(), "Trying to make recursive hierarchy in GroupNode3D::AddChild!\n");
    }
    // The event is ended even after the exception, since the group made at its start is still in
    // the table.
    CallGroup(group, -1, words);
}

TEST_F(KelvaneEffects, The257thGroupIsRefusedWithALogLine)
{
    // One event more than the table holds. With a capacity of 256 the events are g0 to g256; the
    // starts with i below 256 succeed and the last is refused, which must log exactly one line.
    std::vector<TrackEvent> events(GroupTable::kCapacity + 1);
    std::vector<int32_t> names;
    for (size_t i = 0; i < events.size(); ++i) {
        names.push_back(AddName(("g" + std::to_string(i)).c_str()));
        const bool started = CallGroup(events[i], 0, GroupWords{names.back()});
        EXPECT_EQ(started, i < events.size() - 1) << i;
    }
    EXPECT_EQ(Library().Groups().Count(), GroupTable::kCapacity);
    EXPECT_EQ(Log(), "Make3DGroup: no room for the group g256, all 256 groups are in use\n");
    EXPECT_EQ(events.back().state.result, -1);
    // After a refused start, the event's frames and its end still return true although there is no
    // group of its name. The loop below therefore ends the refused event like the others, and both
    // counts must come back to 0.
    EXPECT_TRUE(CallGroup(events.back(), 1, GroupWords{names.back()}));
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_TRUE(CallGroup(events[i], -1, GroupWords{names[i]}));
    EXPECT_EQ(Library().Groups().Count(), 0);
    EXPECT_EQ(Library().Records().Count(), 0);
}

// Deleted nodes that are still listed: a group listed anywhere, even more
// than once and not owned, leaves every list before it is deleted.
TEST_F(KelvaneEffects, EndedGroupLeavesNoEntryAnywhere)
{
    const GroupWords a{AddName("listed")}, b{AddName("lister")};
    TrackEvent ea, eb, clear;
    CallGroup(ea, 0, a);
    CallGroup(eb, 0, b);
    CallClear(clear, 1);
    CallGroup(ea, 1, a);
    CallGroup(eb, 1, b);
    GroupNode3D* listed = Group("listed");
    GroupNode3D* lister = Group("lister");
    // Together with its place in the world, the group is now listed three times: once there and
    // twice here. Its end must find all of these entries, or the next walk of a list would meet a
    // deleted node.
    lister->AddChild(listed, false);
    lister->AddChild(listed, false);
    CallGroup(ea, -1, a);
    EXPECT_EQ(lister->ChildCount(), 0);
    EXPECT_FALSE(Lists(World(), listed));
    EXPECT_EQ(DrawablesUnder(World()).size(), 0u);  // walks only live nodes
    CallGroup(eb, -1, b);
}

TEST_F(KelvaneEffects, RemadeRectangleLeavesNoEntryBehind)
{
    RectWords red{kWorldName};
    RectWords green = red;
    green.red = 0;
    green.green = 255;
    TrackEvent rect;
    CallRect(rect, 0, red);
    // The result word tells what happened to the rectangle: 1 means the existing one was kept, 2
    // means a new one was made.
    CallRect(rect, 1, red);
    EXPECT_EQ(rect.state.result, 1);
    CallRect(rect, 1, green);  // no Clear3D: the old one is still in the world
    EXPECT_EQ(rect.state.result, 2);
    const std::vector<Drawable3D*> drawn = DrawablesUnder(World());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->GetConstantColor(), 0xFF00FF00u);
    CallRect(rect, -1, green);
    // Zero and not one, because no Clear3D ran in this test and so the camera was never put into
    // the world.
    EXPECT_EQ(World().ChildCount(), 0);
}

// Parent links left pointing at a deleted group.
TEST_F(KelvaneEffects, ChildEmptiedOutOfAGroupThatEndsCanBeAttachedAgain)
{
    const GroupWords group{AddName("holder")};
    RectWords inGroup{group.name};
    TrackEvent clear, eg, er;
    CallGroup(eg, 0, group);
    CallRect(er, 0, inGroup);
    CallClear(clear, 1);
    CallGroup(eg, 1, group);
    CallRect(er, 1, inGroup);
    ASSERT_EQ(Group("holder")->ChildCount(), 1);
    // The node belongs to the rectangle's event, not to the group, so the pointer stays good when
    // the group empties or ends. The same node is expected in the world later, since its size and
    // colour do not change.
    Node3D* rect = Group("holder")->GetChild(0);
    CallGroup(eg, 1, group);  // empties the group; the rectangle is not attached again
    EXPECT_EQ(rect->Parent(), nullptr);
    CallGroup(eg, -1, group);
    RectWords inWorld = inGroup;
    inWorld.group = kWorldName;
    CallClear(clear, 1);
    // Attaching has to deal with the node's former parent. A link still aimed at the ended group
    // would lead into freed memory here.
    CallRect(er, 1, inWorld);
    EXPECT_EQ(rect->Parent(), &World());
    EXPECT_TRUE(Lists(World(), rect));
    CallRect(er, -1, inWorld);
}

TEST_F(KelvaneEffects, EndingAGroupLetsGoOfEveryChild)
{
    const GroupWords group{AddName("parent-of-three")};
    TrackEvent eg, clear;
    std::vector<TrackEvent> rects(3);
    CallGroup(eg, 0, group);
    CallClear(clear, 1);
    CallGroup(eg, 1, group);
    // The rectangles come after the group's frame because that frame empties the group; in the
    // other order they would be gone again.
    for (TrackEvent& rect : rects) {
        CallRect(rect, 0, RectWords{group.name});
        CallRect(rect, 1, RectWords{group.name});
    }
    // The pointers are copied out because the group's own list vanishes with it. Three children
    // also expose a loop that removes entries while counting upwards: after entry 0 goes, the next
    // one slides into its place and is skipped.
    std::vector<Node3D*> children;
    for (int32_t i = 0; i < Group("parent-of-three")->ChildCount(); ++i)
        children.push_back(Group("parent-of-three")->GetChild(i));
    ASSERT_EQ(children.size(), 3u);
    CallGroup(eg, -1, group);
    for (Node3D* child : children) {
        EXPECT_EQ(child->Parent(), nullptr);
        EXPECT_EQ(child->ListingCount(), 0);
    }
    for (TrackEvent& rect : rects)
        CallRect(rect, -1, RectWords{group.name});
}

// A null axis cross: the axes word set only after the start, and a second
// event of a name, have no cross to show.
TEST_F(KelvaneEffects, AxesWordWithoutACrossShowsNone)
{
    GroupWords words{AddName("late-axes")};
    TrackEvent clear, first, second;
    CallGroup(first, 0, words);
    words.axes = 1;
    CallGroup(second, 0, words);  // refused: the name is taken
    CallClear(clear, 1);
    EXPECT_TRUE(CallGroup(first, 1, words));
    EXPECT_TRUE(CallGroup(second, 1, words));
    // The camera and the group. Both events attach the same group, which must still be listed
    // once, and neither adds a cross.
    EXPECT_EQ(World().ChildCount(), 2);
    EXPECT_TRUE(Lists(World(), Group("late-axes")));
    CallGroup(second, -1, words);
    CallGroup(first, -1, words);
}

TEST_F(KelvaneEffects, AxesAskedAtTheStartShowTheGroupsFrame)
{
    GroupWords words{AddName("with-axes")};
    words.axes = 1;
    words.y = 3000;
    TrackEvent clear, group;
    CallGroup(group, 0, words);
    CallClear(clear, 1);
    CallGroup(group, 1, words);
    const std::vector<Drawable3D*> drawn = DrawablesUnder(World());
    ASSERT_EQ(CountCrosses(drawn), 1);
    // The group itself is not a drawable, so the cross comes first in the list. It hangs in the
    // world beside the group and carries a copy of the group's position: 3000 thousandths are 3.
    EXPECT_FLOAT_EQ(drawn[0]->transform.translation.y, 3.0f);
    CallGroup(group, -1, words);
    EXPECT_EQ(World().ChildCount(), 1);
}

// Unbounded growth: without Clear3D the world keeps what was attached, and
// the frames must not attach it again.
TEST_F(KelvaneEffects, WithoutClear3DTheWorldHoldsEachNodeOnce)
{
    GroupWords group{AddName("kept")};
    group.axes = 1;
    RectWords rect{kWorldName};
    rect.axes = 1;
    TrackEvent eg, er;
    CallGroup(eg, 0, group);
    CallRect(er, 0, rect);
    for (int frame = 0; frame < 5; ++frame) {
        CallGroup(eg, 1, group);
        CallRect(er, 1, rect);
    }
    EXPECT_EQ(World().ChildCount(), 4);  // group, its cross, rectangle, its cross
    // One fewer than the children of the world, since the group is a node but draws nothing
    // itself.
    EXPECT_EQ(DrawablesUnder(World()).size(), 3u);
    CallRect(er, -1, rect);
    CallGroup(eg, -1, group);
    EXPECT_EQ(World().ChildCount(), 0);
}

struct FrustumCase {
    const char* name;
    int32_t aspect, nearDistance, farDistance;
};

void PrintTo(const FrustumCase& c, std::ostream* out)
{
    *out << c.name;
}

class InvalidFrustum : public KelvaneEffects, public ::testing::WithParamInterface<FrustumCase> {};

TEST_P(InvalidFrustum, KeepsThePreviousFrustumAndLogsOnce)
{
    const FrustumCase& c = GetParam();
    TrackEvent camera;
    CameraWords words;
    // A valid frustum to fall back on. It is 2 units wide, and the aspect word counts in
    // ten-thousandths, so 20000 gives a height of 2 / 2.0 = 1, from -0.5 to 0.5.
    words.aspect = 20000;
    words.nearDistance = 3;
    words.farDistance = 300;
    CallCamera(camera, 1, words);
    words.aspect = c.aspect;
    words.nearDistance = c.nearDistance;
    words.farDistance = c.farDistance;
    // Changed in the same call as the bad words, to show that a rejected frustum does not stop the
    // camera from being placed.
    words.z = 4000;
    EXPECT_TRUE(CallCamera(camera, 1, words));
    // The same bad words a second time must not log again, or a demo would write a line in every
    // frame.
    EXPECT_TRUE(CallCamera(camera, 1, words));
    float l, r, b, t, n, f;
    Library().Camera().GetFrustum(l, r, b, t, n, f);
    EXPECT_FLOAT_EQ(b, -0.5f);
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_EQ(n, 3.0f);
    EXPECT_EQ(f, 300.0f);
    EXPECT_FLOAT_EQ(Library().Camera().transform.translation.z, 4.0f);  // still placed
    EXPECT_EQ(Log(), "SetCamera3D: aspect " + std::to_string(c.aspect) + ", near " +
                         std::to_string(c.nearDistance) + " and far " +
                         std::to_string(c.farDistance) +
                         " make no frustum; the camera keeps its previous one\n");
}

// An aspect of zero would divide by zero, a near or far distance that is not positive has no
// perspective projection, and equal distances leave no depth between the planes.
INSTANTIATE_TEST_SUITE_P(Words, InvalidFrustum,
                         ::testing::Values(FrustumCase{"AspectZero", 0, 5, 100},
                                           FrustumCase{"NearZero", 13333, 0, 100},
                                           FrustumCase{"NearNegative", 13333, -1, 100},
                                           FrustumCase{"FarZero", 13333, 5, 0},
                                           FrustumCase{"FarNegative", 13333, 5, -3},
                                           FrustumCase{"NearEqualsFar", 13333, 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KelvaneEffects, CameraAspectWordSetsTheFrustumHeight)
{
    TrackEvent camera;
    CameraWords words;
    words.nearDistance = 10;
    CallCamera(camera, 1, words);
    float l, r, b, t, n, f;
    Library().Camera().GetFrustum(l, r, b, t, n, f);
    EXPECT_EQ(l, -1.0f);
    EXPECT_EQ(r, 1.0f);
    // Half the width divided by the aspect: 1 / 1.3333 = 0.7500188, for an aspect word of 13333.
    EXPECT_FLOAT_EQ(b, -0.7500188f);
    EXPECT_FLOAT_EQ(t, 0.7500188f);
    EXPECT_EQ(n, 10.0f);
    EXPECT_EQ(Log(), "");
}

// Leaks at the end of the run: events still active get no end call.
TEST(KelvaneQuit, FreesEveryGroupRecordAndNodeOfActiveEvents)
{
    StartGLRecording();
    // This test runs without the fixture, so it sets up the recorder and the state cache itself.
    // The cache is declared outside the inner block and so outlives the host that uses it.
    GLStateCache cache(640, 480);
    InstallGLState(&cache);
    const int64_t before = Node3D::LiveCount();
    {
        KelvaneHost host(&cache);
        GroupWords group{AddName("active")};
        group.axes = 1;
        RectWords rect{group.name};
        rect.axes = 1;
        TrackEvent clear, eg, er;
        CallGroup(eg, 0, group);
        CallRect(er, 0, rect);
        CallClear(clear, 1);
        CallGroup(eg, 1, group);
        CallRect(er, 1, rect);
        EXPECT_EQ(Library()->Records().Count(), 2);
        // The group, the rectangle and a cross for each make four nodes; the library's own nodes
        // come on top.
        EXPECT_GT(Node3D::LiveCount(), before + 4);
        // Both events are still active and get no call with phase -1, so Quit itself has to free
        // what they hold.
        host.Quit();
        EXPECT_EQ(Library(), nullptr);
    }
    EXPECT_EQ(Node3D::LiveCount(), before);
    // Uninstalled before the function returns, so that the installed state does not go on pointing
    // at a local variable.
    InstallGLState(nullptr);
}

TEST_F(KelvaneEffects, EndWhoseNameHasNoTextStillFreesTheCell)
{
    const int32_t name = AddName("named-at-start");
    TrackEvent group;
    CallGroup(group, 0, GroupWords{name, 0, 0, 0, 0, 0, 0, 0, 0, 100000, 1});
    EXPECT_EQ(Library().Records().Count(), 1);
    // The name cannot be resolved, so the end fails, but the record is reached through the event's
    // slot and not through the name. It must be freed and the slot set to null all the same.
    EXPECT_FALSE(CallGroup(group, -1, GroupWords{1 << 30}));
    EXPECT_EQ(Library().Records().Count(), 0);
    EXPECT_EQ(group.slot, nullptr);
    EXPECT_EQ(Log(), "Make3DGroup: Couldn't get the name for the group nr 1073741824");
}

TEST_F(KelvaneEffects, Clear3DEmptiesTheWorldAndPutsTheCameraIn)
{
    // This node lives on the stack, so emptying the world may only detach it; deleting it would be
    // undefined behaviour, and its parent is still read at the end.
    FlatRect3D stray(1, 1, 0xFFFFFFFFu);
    World().AddChild(&stray, true);
    TrackEvent clear;
    EXPECT_TRUE(CallClear(clear, 0));
    EXPECT_EQ(clear.slot, nullptr);
    EXPECT_TRUE(CallClear(clear, 1));
    ASSERT_EQ(World().ChildCount(), 1);
    EXPECT_EQ(World().GetChild(0), &Library().Camera());
    EXPECT_EQ(Library().Camera().Parent(), &World());
    EXPECT_EQ(stray.Parent(), nullptr);
}

TEST_F(KelvaneEffects, RectangleColourWordsUseTheirLowByte)
{
    RectWords words{kWorldName};
    words.red = 256;
    words.green = 0x1FF;
    words.blue = 0x30;
    words.alpha = 0x180;
    TrackEvent rect, clear;
    CallRect(rect, 0, words);
    EXPECT_EQ(rect.state.result, 2);
    CallClear(clear, 1);
    CallRect(rect, 1, words);
    const std::vector<Drawable3D*> drawn = DrawablesUnder(World());
    ASSERT_EQ(drawn.size(), 1u);
    // The packed order is alpha, red, green, blue. Of the words, 0x180 keeps 80, 256 keeps 00,
    // 0x1FF keeps FF and 0x30 stays 30, which gives 0x8000FF30.
    EXPECT_EQ(drawn[0]->GetConstantColor(), 0x8000FF30u);
    CallRect(rect, -1, words);
}

TEST_F(KelvaneEffects, RectangleIsRemadeOnlyForANewSizeOrColour)
{
    RectWords words{kWorldName};
    TrackEvent rect, clear;
    CallRect(rect, 0, words);
    CallClear(clear, 1);
    CallRect(rect, 1, words);
    Drawable3D* first = DrawablesUnder(World())[0];
    // Position and blending can be changed on the existing node, so the frame must keep it and
    // report 1. The new height further down needs another rectangle; the pointer in first must not
    // be used after that.
    words.x = 4000;
    words.blendSrc = GL_SRC_ALPHA;
    words.blendDst = GL_ONE_MINUS_SRC_ALPHA;
    CallClear(clear, 1);
    CallRect(rect, 1, words);
    EXPECT_EQ(rect.state.result, 1);
    ASSERT_EQ(DrawablesUnder(World())[0], first);
    EXPECT_FLOAT_EQ(first->transform.translation.x, 4.0f);
    EXPECT_TRUE(first->IsBlended());
    words.height = 6;
    CallClear(clear, 1);
    CallRect(rect, 1, words);
    EXPECT_EQ(rect.state.result, 2);
    auto* remade = dynamic_cast<FlatRect3D*>(DrawablesUnder(World())[0]);
    ASSERT_NE(remade, nullptr);
    EXPECT_EQ(remade->Height(), 6);
    CallRect(rect, -1, words);
}

TEST_F(KelvaneEffects, RectangleForAMissingGroupIsReportedByTheRegistry)
{
    RectWords words{AddName("nowhere")};
    TrackEvent rect;
    CallRect(rect, 0, words);
    // The frame succeeds although there is no group to attach to; the log line is the sole sign of
    // it.
    EXPECT_TRUE(CallRect(rect, 1, words));
    EXPECT_EQ(Log(), "ShowFlatRect could not find the 3D group named nowhere");
    CallRect(rect, -1, words);
}

TEST_F(KelvaneEffects, Show3DDrawsTheWorldWithDepthTestingAndPutsItBack)
{
    TrackEvent clear, rect, show;
    RectWords words{kWorldName};
    CallRect(rect, 0, words);
    CallClear(clear, 1);
    CallRect(rect, 1, words);
    // Drops what was recorded so far, so that the lists below hold the calls of Show3D alone.
    ClearRecordedGLCalls();
    EXPECT_TRUE(CallShow(show, 0));
    EXPECT_TRUE(RecordedGLCalls().empty());
    EXPECT_TRUE(CallShow(show, 1, 1, 0, 0, 80));
    const GLCallList calls = TakeRecordedGLCalls();
    ASSERT_GE(calls.size(), 3u);
    // Depth testing is switched on before anything else and off as the very last call, so whatever
    // draws next finds it off.
    EXPECT_EQ(calls[0], GLCall("glEnable", {GL_DEPTH_TEST}));
    EXPECT_EQ(calls.back(), GLCall("glDisable", {GL_DEPTH_TEST}));
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const GLCall& c) { return c.name == "glDrawArrays"; }),
              1);
    EXPECT_EQ(Log(), "");
    CallRect(rect, -1, words);
}

TEST_F(KelvaneEffects, Show3DTextureNameWithoutTextFailsInEveryPhase)
{
    TrackEvent show;
    for (int32_t phase : {0, 1, -1}) {
        EXPECT_FALSE(CallShow(show, phase, 1, 0, 0, 0, 1, -5));
        EXPECT_EQ(show.state.result, -1);
    }
    const std::string line = "Show3D: Couldn't get the name for the texture nr -5";
    // The message has no newline at its end, so the three failures run together in the log.
    EXPECT_EQ(Log(), line + line + line);
    // Without the flag the name is never looked up.
    EXPECT_TRUE(CallShow(show, 1, 1, 0, 0, 0, 0, -5));
}

TEST_F(KelvaneEffects, Show3DWithoutACameraClearsAndLogsOnce)
{
    TrackEvent show;
    EXPECT_TRUE(CallShow(show, 1));
    // The second frame must clear the screen again but not repeat the message: two glClear calls
    // against one log line.
    EXPECT_TRUE(CallShow(show, 1));
    EXPECT_EQ(Log(), "Show3D: the world holds no camera, so nothing is drawn: Clear3D must run "
                     "before Show3D (on a later track)\n");
    const GLCallList calls = TakeRecordedGLCalls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const GLCall& c) { return c.name == "glClear"; }),
              2);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const GLCall& c) { return c.name == "glDrawArrays"; }),
              0);
}

TEST_F(KelvaneEffects, Show3DOfTooDeepAChainLogsOneLine)
{
    std::vector<TrackEvent> groups(200), rects(200);
    std::vector<GroupWords> words;
    TrackEvent clear, show;
    CallClear(clear, 1);
    for (size_t i = 0; i < groups.size(); ++i) {
        words.push_back(GroupWords{AddName(("deep" + std::to_string(i)).c_str())});
        // Each group hangs in the one before it, and deep0 in the world. A parent has to be
        // started before its child's frame runs, which is why both calls sit in the same pass of
        // the loop.
        words.back().parent = i == 0 ? 0 : words[i - 1].name;
        CallGroup(groups[i], 0, words.back());
        CallGroup(groups[i], 1, words.back());
        CallRect(rects[i], 0, RectWords{words.back().name});
        CallRect(rects[i], 1, RectWords{words.back().name});
    }
    ClearRecordedGLCalls();
    EXPECT_TRUE(CallShow(show, 1));
    EXPECT_TRUE(CallShow(show, 1));
    const GLCallList calls = TakeRecordedGLCalls();
    // The world counts as level 1, so deep0 is level 2 and deep126 is level 128, the last one
    // drawn. That makes 127 groups with one rectangle each, drawn in two frames.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const GLCall& c) { return c.name == "glDrawArrays"; }),
              2 * 127);
    EXPECT_EQ(Log(), "Show3D: groups nested deeper than 128 levels are not drawn\n");
    // Ends the innermost group first, so no group loses its parent before its own end. Testing i
    // before the decrement lets the unsigned counter stop after 0 without wrapping into the loop.
    for (size_t i = groups.size(); i-- > 0;) {
        CallRect(rects[i], -1, RectWords{words[i].name});
        CallGroup(groups[i], -1, words[i]);
    }
}

}  // namespace
