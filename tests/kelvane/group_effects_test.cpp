// Make3DKaleido, MakeSwarmGroup and CopyGroupToGroups called as the player
// calls them, with the real registry and text table, and the test 'SWRM'
// producer loaded beside Kelvane.
#include "basic_exception.h"
#include "kaleido_group3d.h"
#include "kelvane_effects_fixture.h"
#include "kelvane_exports.h"
#include "swarm_group3d.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Drives the effects by hand through a track event's three phases: 0 starts it, 1 is a frame, -1
// ends it. A TrackEvent is passed to every phase of one event, and its state.result shows how the
// effect left it. Groups are looked up by name in the library's registry after a start, then read
// through node getters, DrawablesUnder and the log. Parents are started and framed before the
// things placed in them, and a clear comes before the group calls of a new frame. The fixtures
// build on each other: GroupEffects adds the swarm producer, and CopyEffects adds three plain
// groups that it also ends.
const int32_t kWorldName = AddName("theWorld");
const int32_t kGrid = AddName("grid12");

class GroupEffects : public KelvaneEffects {
protected:
    void SetUp() override
    {
        // The base set-up creates host, which TestSwarms is built on, so it has to run first.
        KelvaneEffects::SetUp();
        swarms = std::make_unique<TestSwarms>(*host);
        ASSERT_TRUE(swarms->Loaded()) << Log();
    }

    void TearDown() override
    {
        // The producer was built on *host, so it goes before the base tear-down resets that.
        swarms.reset();
        KelvaneEffects::TearDown();
    }

    // Counts how often node stands in the child list, so a source copied twice gives 2. Only
    // pointers are compared; node itself is never read.
    int32_t ListingsOf(GroupNode3D& group, const Node3D* node)
    {
        int32_t listings = 0;
        for (int32_t i = 0; i < group.ChildCount(); ++i)
            listings += group.GetChild(i) == node ? 1 : 0;
        return listings;
    }

    std::unique_ptr<TestSwarms> swarms;
};

TEST_F(GroupEffects, KaleidoscopeTakesItsStepWordsAtTheStartAndInEveryFrame)
{
    KaleidoWords words{GroupWords{AddName("kaleido")}};
    words.copies = 6;
    words.offset = 2;
    words.step.x = 1500;
    // Equal z and w parts make a quarter turn about z. Lengths are in thousandths (1500 is 1.5)
    // and the scale in hundred-thousandths (50000 is 0.5), so the turn's rows 0 -1 0, 1 0 0, 0 0 1
    // are expected halved in turnedHalf.
    words.step.qz = 100000;
    words.step.qw = 100000;
    words.step.scale = 50000;
    TrackEvent event;
    ASSERT_TRUE(CallKaleido(event, 0, words));
    auto* group = dynamic_cast<KaleidoGroup3D*>(Group("kaleido"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->NodeKind(), 4);
    EXPECT_EQ(group->Copies(), 6);
    EXPECT_EQ(group->Offset(), 2);
    EXPECT_FLOAT_EQ(group->Step().translation.x, 1.5f);
    const float turnedHalf[9] = {0, -0.5f, 0, 0.5f, 0, 0, 0, 0, 0.5f};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(group->Step().rotation.m[i], turnedHalf[i], 1e-6f) << i;
    words.copies = 3;
    words.offset = -1;
    // The same event gets changed words in a frame call, and the group made at the start must take
    // them over: 6 copies become 3 and offset 2 becomes -1.
    EXPECT_TRUE(CallKaleido(event, 1, words));
    EXPECT_EQ(event.state.result, 1);
    EXPECT_EQ(group->Copies(), 3);
    EXPECT_EQ(group->Offset(), -1);
    EXPECT_EQ(group->Parent(), &World());
    // The end takes the name out of the registry, so group must not be read from here on.
    EXPECT_TRUE(CallKaleido(event, -1, words));
    EXPECT_EQ(Group("kaleido"), nullptr);
    EXPECT_EQ(Log(), "");
}

TEST_F(GroupEffects, KaleidoscopeWordsPastTheStepCapAreSaidOnce)
{
    KaleidoWords words{GroupWords{AddName("huge")}};
    words.copies = 6;
    // The largest int32_t value: multiplied by 6 copies it would no longer fit in 32 bits, so the
    // step count has to be bounded without wrapping round to a small number.
    words.offset = 2147483647;
    TrackEvent event;
    CallKaleido(event, 0, words);
    CallKaleido(event, 1, words);
    CallKaleido(event, 1, words);
    EXPECT_EQ(Log(), "Make3DKaleido: offset 2147483647 with 6 copies needs more than 100000 "
                     "steps per child; the copies past that are not drawn\n");
    CallKaleido(event, -1, words);
}

// A kaleidoscope of 10,000 copies holding one of offset 100,000: drawing it
// stops at the work budget, and the log says so once for the whole run, not
// once per frame.
TEST_F(GroupEffects, RunawayKaleidoscopesNameTheWorkCapOnce)
{
    KaleidoWords outer{GroupWords{AddName("runaway-outer")}};
    outer.copies = 10000;
    KaleidoWords inner{GroupWords{AddName("runaway-inner")}};
    inner.group.parent = outer.group.name;
    // One walk of 100,000 steps does not exceed the cap per child, so that message must not
    // appear. Repeated for the outer copies it does exceed the budget: 4,000,000 units pay for at
    // most 40 such walks out of 10,000.
    inner.offset = 100000;
    TrackEvent clear, outerEvent, innerEvent, rect, show;
    // One start and two frames, each followed by a show. The outer group comes before the inner
    // one, which names it as parent, and the rectangle comes last. Show3D still returns true when
    // it stops at the budget.
    for (int32_t phase : {0, 1, 1}) {
        CallClear(clear, phase);
        CallKaleido(outerEvent, phase, outer);
        CallKaleido(innerEvent, phase, inner);
        CallRect(rect, phase, RectWords{inner.group.name});
        EXPECT_TRUE(CallShow(show, phase));
    }
    EXPECT_EQ(Log(), "Show3D: drawing the world takes more than 4000000 units of work (one for "
                     "each group entered or refused, kaleidoscope step, swarm copy and level a "
                     "drawable is placed through); the rest is not drawn\n");
    // Ended from the inside out: the rectangle, then the group holding it, then that group's
    // parent.
    CallRect(rect, -1, RectWords{inner.group.name});
    CallKaleido(innerEvent, -1, inner);
    CallKaleido(outerEvent, -1, outer);
}

// A group found under the name but made by an event of another kind: the
// words of this kind are not applied to it (a plain cast wrote past the
// end of the smaller object).
struct KindCase {
    const char* name;
    int first;   // 0 plain, 1 kaleidoscope, 2 swarm group
    int second;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const KindCase& c, std::ostream* out)
{
    *out << c.name;
}

class KindMismatch : public GroupEffects, public ::testing::WithParamInterface<KindCase> {
protected:
    // Makes the call of the given kind for one shared name. The x word tells the kinds apart
    // afterwards: 1000, 2000 and 3000 become 1, 2 and 3 in the transform. The 7 copies and 9 swarm
    // copies likewise show whose words a group holds.
    bool Call(int kind, TrackEvent& event, int32_t phase, int32_t name)
    {
        GroupWords group{name};
        group.x = 1000 * (kind + 1);
        switch (kind) {
        case 1: {
            KaleidoWords words{group};
            words.copies = 7;
            return CallKaleido(event, phase, words);
        }
        case 2: {
            SwarmGroupWords words{group, kGrid};
            words.copyCount = 9;
            return CallSwarmGroup(event, phase, words);
        }
        default:
            return CallGroup(event, phase, group);
        }
    }
};

TEST_P(KindMismatch, LeavesTheOtherKindsWordsAlone)
{
    const KindCase& c = GetParam();
    const int32_t name = AddName("shared-name");
    TrackEvent first, second, clear;
    ASSERT_TRUE(Call(c.first, first, 0, name));
    // The second start is refused because the name is taken, yet its event goes on to get frame
    // and end calls below, as a player would make them.
    EXPECT_FALSE(Call(c.second, second, 0, name));
    EXPECT_EQ(Log(), "Make3DGroup: group shared-name already exists");
    GroupNode3D* group = Group("shared-name");
    const int32_t kind = group->NodeKind();
    CallClear(clear, 1);
    // The frame call finds the first event's group by name and succeeds. For a swarm group finding
    // a kaleidoscope, x becomes 3 while the copies stay at 7.
    EXPECT_TRUE(Call(c.second, second, 1, name));
    EXPECT_EQ(second.state.result, 1);
    EXPECT_EQ(group->NodeKind(), kind);
    // The shared part of the words moved it; the rest stayed the first's.
    EXPECT_FLOAT_EQ(group->transform.translation.x, 1.0f * (c.second + 1));
    // The casts pick the check that fits the group's real type. A plain group passes neither, and
    // for it the kind and position checked above are all there is.
    if (auto* kaleido = dynamic_cast<KaleidoGroup3D*>(group)) {
        EXPECT_EQ(kaleido->Copies(), 7);
    }
    if (auto* swarm = dynamic_cast<SwarmGroup3D*>(group)) {
        EXPECT_EQ(swarm->CopyCount(), 9);
    }
    // Swarm words that meet a group of another kind must not even reach the producer, so no
    // acquire line is expected for them.
    if (c.second == 2) {
        EXPECT_EQ(swarms->RecordedLines("swarms acquire grid12"), c.first == 2 ? 1 : 0);
    }
    EXPECT_TRUE(Call(c.second, second, -1, name));
    Call(c.first, first, -1, name);
}

// The generator turns each case's name into the test's suffix. GoogleTest needs these to be unique
// and made of letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, KindMismatch,
                         ::testing::Values(KindCase{"KaleidoscopeFindsAPlainGroup", 0, 1},
                                           KindCase{"SwarmGroupFindsAPlainGroup", 0, 2},
                                           KindCase{"SwarmGroupFindsAKaleidoscope", 1, 2},
                                           KindCase{"KaleidoscopeFindsASwarmGroup", 2, 1},
                                           KindCase{"PlainGroupFindsAKaleidoscope", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupEffects, SwarmGroupAcquiresItsSwarmAtTheStartAndInEveryFrame)
{
    SwarmGroupWords words{GroupWords{AddName("swarming")}, kGrid};
    // Particles 10 to 14 are asked for although the swarm has only 12. The words are expected back
    // unchanged, so the group stores the range as given.
    words.firstParticle = 10;
    words.copyCount = 5;
    words.step.z = -2000;
    TrackEvent clear, event;
    ASSERT_TRUE(CallSwarmGroup(event, 0, words));
    auto* group = dynamic_cast<SwarmGroup3D*>(Group("swarming"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->NodeKind(), 5);
    ASSERT_NE(group->Swarm(), nullptr);
    EXPECT_EQ(group->Swarm()->particleCount, 12);
    for (int frame = 0; frame < 3; ++frame) {
        CallClear(clear, 1);
        EXPECT_TRUE(CallSwarmGroup(event, 1, words));
    }
    EXPECT_EQ(group->FirstParticle(), 10);
    EXPECT_EQ(group->CopyCount(), 5);
    // One acquire at the start and one in each of the three frames makes 4. Ending the group adds
    // no release line.
    EXPECT_EQ(swarms->RecordedLines("swarms acquire grid12"), 4);
    EXPECT_TRUE(CallSwarmGroup(event, -1, words));
    EXPECT_EQ(swarms->RecordedLines("swarms release grid12"), 0);
    EXPECT_EQ(Log(), "");
}

TEST_F(GroupEffects, SwarmThatIsMissingFailsTheFrameAndIsNoLongerRead)
{
    SwarmGroupWords words{GroupWords{AddName("orphaned-swarm")}, kGrid};
    TrackEvent clear, event;
    CallSwarmGroup(event, 0, words);
    CallClear(clear, 1);
    CallSwarmGroup(event, 1, words);
    RectWords rect{words.group.name};
    TrackEvent rectangle;
    CallRect(rectangle, 0, rect);
    CallRect(rectangle, 1, rect);
    // The baseline: while the swarm is found, the rectangle is reachable from the world once.
    EXPECT_EQ(DrawablesUnder(World()).size(), 1u);
    words.swarm = AddName("nowhere");
    // No clear runs before this call, so the drop from one drawable to none comes from the failed
    // lookup and not from an emptied world.
    EXPECT_FALSE(CallSwarmGroup(event, 1, words));
    EXPECT_EQ(event.state.result, -1);
    EXPECT_EQ(Log(), "MakeSwarmGroup could not find the swarm named nowhere");
    CallRect(rectangle, 1, rect);
    EXPECT_EQ(DrawablesUnder(World()).size(), 0u);
    CallRect(rectangle, -1, rect);
    CallSwarmGroup(event, -1, words);
}

class CopyEffects : public GroupEffects {
protected:
    void SetUp() override
    {
        GroupEffects::SetUp();
        // The order fixes the indices that Frame and TearDown use: events[0] is the source,
        // events[1] is a and events[2] is b.
        for (GroupWords* words : {&source, &a, &b}) {
            events.emplace_back();
            CallGroup(events.back(), 0, *words);
        }
        Frame();
    }

    void TearDown() override
    {
        // Each event is ended with the words it was started with, while the host still exists; the
        // base tear-down destroys it.
        for (size_t i = 0; i < events.size(); ++i)
            CallGroup(events[i], -1, i == 0 ? source : i == 1 ? a : b);
        GroupEffects::TearDown();
    }

    // A new frame, with the frame calls of the three groups in track order.
    void Frame()
    {
        Morvex_BeginNewFrame(0);
        CallClear(clear, 1);
        // Each group's frame call also empties its child list, which is why copies made in the
        // previous frame are gone after Frame.
        CallGroup(events[0], 1, source);
        CallGroup(events[1], 1, a);
        CallGroup(events[2], 1, b);
    }

    GroupWords source{AddName("copy-source")};
    GroupWords a{AddName("copy-a")};
    GroupWords b{AddName("copy-b")};
    std::vector<TrackEvent> events;
    TrackEvent clear, copy;
};

TEST_F(CopyEffects, ListsTheSourceInEachDestinationUpToTheFirstWordBelowOne)
{
    // The 0 ends the list, so b behind it gets nothing.
    EXPECT_TRUE(CallCopy(copy, 1, source.name, {a.name, 0, b.name}));
    EXPECT_EQ(copy.state.result, 0);  // left as the player set it
    GroupNode3D* sourceGroup = Group("copy-source");
    EXPECT_EQ(ListingsOf(*Group("copy-a"), sourceGroup), 1);
    EXPECT_EQ(ListingsOf(*Group("copy-b"), sourceGroup), 0);
    // A copy is a listing without ownership: the source keeps the world as its parent although a
    // lists it too.
    EXPECT_FALSE(Group("copy-a")->IsOwnedAt(0));
    EXPECT_EQ(sourceGroup->Parent(), &World());
    Frame();
    EXPECT_EQ(ListingsOf(*Group("copy-a"), sourceGroup), 0);  // a copy lasts one frame
    // Both names before -4 count, in either order. The second a stands behind it and is not
    // reached, so a lists the source once.
    EXPECT_TRUE(CallCopy(copy, 1, source.name, {b.name, a.name, -4, a.name}));
    EXPECT_EQ(ListingsOf(*Group("copy-a"), sourceGroup), 1);
    EXPECT_EQ(ListingsOf(*Group("copy-b"), sourceGroup), 1);
    EXPECT_EQ(Log(), "");
}

// Two events that copy one source into one destination draw it twice, in
// every frame.
TEST_F(CopyEffects, SeparateEventsEachAddACopy)
{
    TrackEvent second;
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_TRUE(CallCopy(copy, 1, source.name, {a.name}));
        EXPECT_TRUE(CallCopy(second, 1, source.name, {a.name, b.name}));
        // One listing from each event gives 2 in a, and only the second event names b. The numbers
        // stay the same over the frames because Frame empties both first.
        EXPECT_EQ(ListingsOf(*Group("copy-a"), Group("copy-source")), 2) << "frame " << frame;
        EXPECT_EQ(ListingsOf(*Group("copy-b"), Group("copy-source")), 1) << "frame " << frame;
    }
    EXPECT_EQ(Log(), "");
}

// The source names no group, so any lookup in these phases would fail and write to the log. An
// empty log shows that the words are not looked at.
TEST_F(CopyEffects, DoesNothingAtTheStartAndTheEnd)
{
    for (int32_t phase : {0, -1})
        EXPECT_TRUE(CallCopy(copy, phase, AddName("no-such-group"), {a.name}));
    EXPECT_EQ(Group("copy-a")->ChildCount(), 0);
    EXPECT_EQ(Log(), "");
}

// One failing copy call. The words are given as codes because the table is built before a fixture
// with its group names exists; Word translates them. The message is compared with the whole log,
// so a second message would fail the case.
struct CopyFailure {
    const char* name;
    int32_t source;         // 0: the source group, -1: a text that names no group, 1: no text
    int32_t destinations[3];  // the same codes, 2 for group a, 3 for group b
    bool result;
    const char* message;
    int listedInA;
};

void PrintTo(const CopyFailure& c, std::ostream* out)
{
    *out << c.name;
}

class CopyFailures : public CopyEffects, public ::testing::WithParamInterface<CopyFailure> {
protected:
    int32_t Word(int32_t code)
    {
        switch (code) {
        case 0:
            return source.name;
        case -1:
            // The text is registered, so the name can be read and only the search for the group
            // fails.
            return AddName("ghost");
        case 1:
            return 1 << 30;
        case 2:
            return a.name;
        default:
            return b.name;
        }
    }
};

TEST_P(CopyFailures, SayWhatIsMissing)
{
    const CopyFailure& c = GetParam();
    std::vector<int32_t> destinations;
    for (int32_t code : c.destinations)
        destinations.push_back(Word(code));
    EXPECT_EQ(CallCopy(copy, 1, Word(c.source), destinations), c.result);
    // The result is -1 in every case, even where the call returns true after skipping a
    // destination.
    EXPECT_EQ(copy.state.result, -1);
    EXPECT_EQ(Log(), c.message);
    EXPECT_EQ(ListingsOf(*Group("copy-a"), Group("copy-source")), c.listedInA);
}

// A destination without text is passed over and the next one, a, still gets its copy. An unknown
// group ends the call with false, but the copy already made in a stays. When the source fails, no
// destination is touched.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyFailures,
    ::testing::Values(
        CopyFailure{"SourceWithoutText", 1, {2, 3, 3}, false,
                    "Make3DGroup: Couldn't get the name for the group nr 1073741824", 0},
        CopyFailure{"UnknownSource", -1, {2, 3, 3}, false, "CopyGroupToGroups: Unknown group ghost",
                    0},
        CopyFailure{"DestinationWithoutTextIsSkipped", 0, {1, 2, 3}, true,
                    "CopyGroupToGroups: Couldn't get the name for the group nr 1073741824", 1},
        CopyFailure{"UnknownDestinationStopsButKeepsTheEarlierOnes", 0, {2, -1, 3}, false,
                    "CopyGroupToGroups: Unknown group ghost", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// AddChild refuses a group as its own child, and the exception passes through the effect to the
// caller.
TEST_F(CopyEffects, IntoTheSourceItselfThrows)
{
    try {
        CallCopy(copy, 1, source.name, {source.name});
        FAIL() << "no exception";
    } catch (const BasicException& e) {
        EXPECT_STREQ(e.Message(), "Trying to make recursive hierarchy in GroupNode3D::AddChild!\n");
    }
}

// A destination whose own frame does not empty it (its parent is missing)
// would otherwise gain one more copy in every frame.
TEST_F(CopyEffects, DestinationNotEmptiedGainsNoFurtherCopy)
{
    GroupWords stuck{AddName("copy-stuck")};
    // The text exists but no group carries it, so each frame call of stuck fails and leaves its
    // children in place.
    stuck.parent = AddName("copy-missing-parent");
    TrackEvent stuckEvent;
    CallGroup(stuckEvent, 0, stuck);
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
        EXPECT_FALSE(CallGroup(stuckEvent, 1, stuck));
        CallCopy(copy, 1, source.name, {stuck.name, a.name, a.name});
    }
    // Five frames name stuck five times, but the listing left from the first is not added again.
    EXPECT_EQ(ListingsOf(*Group("copy-stuck"), Group("copy-source")), 1);
    // Named twice, listed twice: drawn twice, as asked.
    EXPECT_EQ(ListingsOf(*Group("copy-a"), Group("copy-source")), 2);
    CallGroup(stuckEvent, -1, stuck);
}

// The source ends while a destination still lists it: the destination is
// drawn without it, and nothing reads the deleted group.
TEST_F(CopyEffects, DestinationThatOutlivesItsSourceNoLongerListsIt)
{
    RectWords inSource{source.name};
    TrackEvent rect, show;
    CallRect(rect, 0, inSource);
    CallRect(rect, 1, inSource);
    CallCopy(copy, 1, source.name, {a.name, b.name});
    // The single rectangle is reached three times: through the source in the world, through a and
    // through b.
    EXPECT_EQ(DrawablesUnder(World()).size(), 3u);
    CallGroup(events[0], -1, source);
    EXPECT_EQ(Group("copy-a")->ChildCount(), 0);
    EXPECT_EQ(Group("copy-b")->ChildCount(), 0);
    EXPECT_EQ(DrawablesUnder(World()).size(), 0u);
    EXPECT_TRUE(CallShow(show, 1));
    // The rectangle's event ends after its group has gone, so this end call has to cope with a
    // missing group.
    CallRect(rect, -1, inSource);
    CallGroup(events[0], 0, source);  // TearDown ends it again
}

}  // namespace
