// The scene graph's bookkeeping and what a traversal collects; no GL.
#include "axis_cross3d.h"
#include "basic_exception.h"
#include "camera3d.h"
#include "flat_rect3d.h"
#include "group_node3d.h"
#include "kelvane_host.h"
#include "parallel_arrays.h"
#include "render_visitor.h"
#include "test_drawable.h"
#include "world_node3d.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

namespace {

// For a turn about z, a quaternion's z and w are the sine and cosine of half the angle. Both are
// 0.70710677 here, so the half is 45 degrees and the whole turn 90, which takes x to y.
Matrix3 QuarterTurnAboutZ()
{
    Matrix3 m;
    RotationFromQuaternion(Quaternion{0, 0, 0.70710677f, 0.70710677f}, m);
    return m;
}

void ExpectTranslation(const Transform3D& t, float x, float y, float z)
{
    EXPECT_NEAR(t.translation.x, x, 1e-5f);
    EXPECT_NEAR(t.translation.y, y, 1e-5f);
    EXPECT_NEAR(t.translation.z, z, 1e-5f);
}

// A hundred entries take the lists through several growths, so a lost or shifted pointer or flag
// would show. Only an owned entry sets the node's parent link: node 0 gets the group, nodes 1 and
// 2 keep null.
TEST(GroupNode3D, KeepsChildrenInOrderWithTheirOwnedFlagsAsItGrows)
{
    GroupNode3D group;
    std::vector<std::unique_ptr<TestDrawable>> nodes;
    for (int i = 0; i < 100; ++i) {
        nodes.push_back(std::make_unique<TestDrawable>());
        group.AddChild(nodes.back().get(), i % 3 == 0);
    }
    ASSERT_EQ(group.ChildCount(), 100);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(group.GetChild(i), nodes[i].get());
        EXPECT_EQ(group.IsOwnedAt(i), i % 3 == 0);
        EXPECT_EQ(nodes[i]->Parent(), i % 3 == 0 ? &group : nullptr);
    }
    EXPECT_EQ(group.GetChild(100), nullptr);
    EXPECT_EQ(group.GetChild(-1), nullptr);
}

// Each capacity is one and a half times the last plus 6, a half being rounded up: 15 gives 22.5 +
// 6 = 28.5, so 29. The fixed step gets an empty list started, since half of 0 adds nothing.
TEST(GroupNode3D, ListsGrowByHalfAndAStep)
{
    std::vector<int32_t> capacities{0};
    while (capacities.size() < 7)
        capacities.push_back(GrownCapacity(capacities.back()));
    EXPECT_EQ(capacities, (std::vector<int32_t>{0, 6, 15, 29, 50, 81, 128}));
}

// The refusal has to come before the entry is listed, so the count stays 0.
TEST(GroupNode3D, RefusesItselfWithTheException)
{
    GroupNode3D group;
    try {
        group.AddChild(&group, true);
        FAIL() << "no exception";
    } catch (const BasicException& e) {
        EXPECT_STREQ(e.Message(), "Trying to make recursive hierarchy in GroupNode3D::AddChild!\n");
    }
    EXPECT_EQ(group.ChildCount(), 0);
}

// Adding does not look for duplicates. The second owned add leaves the first entry alone because
// the node's parent is already this group; only a move from another parent takes an entry out.
TEST(GroupNode3D, NodeAddedTwiceIsListedAndCollectedTwice)
{
    GroupNode3D group;
    TestDrawable drawable;
    group.AddChild(&drawable, true);
    group.AddChild(&drawable, true);
    EXPECT_EQ(group.ChildCount(), 2);
    EXPECT_EQ(DrawablesUnder(group), (std::vector<Drawable3D*>{&drawable, &drawable}));
}

// The list starts as a, b, a with only the first a owned. Taking that one out leaves b, a, and
// index 1 now shows the flag of the later entry. Since the parent link stays, a non-null Parent
// does not prove that the node is still listed as owned.
TEST(GroupNode3D, RemovalsTakeTheFirstEntryAndLeaveTheParentLink)
{
    GroupNode3D group;
    TestDrawable a, b;
    group.AddChild(&a, true);
    group.AddChild(&b, false);
    group.AddChild(&a, false);
    EXPECT_EQ(group.RemoveChild(&a), &a);
    ASSERT_EQ(group.ChildCount(), 2);
    EXPECT_EQ(group.GetChild(0), &b);
    EXPECT_EQ(group.GetChild(1), &a);
    EXPECT_FALSE(group.IsOwnedAt(1));
    EXPECT_EQ(a.Parent(), &group);
    EXPECT_EQ(group.RemoveChildAt(0), &b);
    EXPECT_EQ(group.RemoveChildAt(5), nullptr);
    TestDrawable stranger;
    EXPECT_EQ(group.RemoveChild(&stranger), nullptr);
    EXPECT_EQ(group.ChildCount(), 1);
}

// An owned add to another group moves the node: the link changes and the old parent loses its
// first entry for it. The unowned entry behind that one stays, so a move does not end every
// listing.
TEST(GroupNode3D, SetParentLeavesTheOldParentsFirstEntry)
{
    GroupNode3D first, second;
    TestDrawable node;
    first.AddChild(&node, true);
    first.AddChild(&node, false);
    second.AddChild(&node, true);
    EXPECT_EQ(node.Parent(), &second);
    ASSERT_EQ(first.ChildCount(), 1);
    EXPECT_FALSE(first.IsOwnedAt(0));
}

// The entries are a, b, a, c, a, with c alone owned. Removal closes three gaps, and c's flag has
// to travel with it from index 3 to index 1.
TEST(GroupNode3D, RemovingEveryEntryOfANodeKeepsTheOthersInOrder)
{
    GroupNode3D group;
    TestDrawable a, b, c;
    for (Node3D* node : {static_cast<Node3D*>(&a), static_cast<Node3D*>(&b),
                         static_cast<Node3D*>(&a), static_cast<Node3D*>(&c),
                         static_cast<Node3D*>(&a)})
        group.AddChild(node, node == &c);
    EXPECT_EQ(a.ListingCount(), 3);
    group.RemoveEveryEntry(&a);
    ASSERT_EQ(group.ChildCount(), 2);
    EXPECT_EQ(group.GetChild(0), &b);
    EXPECT_EQ(group.GetChild(1), &c);
    EXPECT_TRUE(group.IsOwnedAt(1));
    EXPECT_EQ(a.ListingCount(), 0);
}

// theirs is listed in both groups while its parent is elsewhere, so emptying group lowers its
// listings from 2 to 1 and keeps the link. mine is read afterwards: emptying must not delete an
// owned child.
TEST(GroupNode3D, EmptyingClearsOnlyTheLinksThatPointAtTheGroup)
{
    GroupNode3D group, elsewhere;
    TestDrawable mine, theirs;
    group.AddChild(&mine, true);
    elsewhere.AddChild(&theirs, true);
    group.AddChild(&theirs, false);
    group.RemoveAllChildren();
    EXPECT_EQ(group.ChildCount(), 0);
    EXPECT_EQ(mine.Parent(), nullptr);
    EXPECT_EQ(theirs.Parent(), &elsewhere);
    EXPECT_EQ(mine.ListingCount(), 0);
    EXPECT_EQ(theirs.ListingCount(), 1);
}

// The climb uses the parent links that owned adds set, so the drawable has no world until both
// links above it exist. A world answers with itself, and it knows its camera from the constructor,
// without a listing.
TEST(Node3D, GetWorldFollowsTheParents)
{
    Camera3D camera(1.0f, 1.0f, 10.0f);
    WorldNode3D world(&camera);
    GroupNode3D group;
    TestDrawable drawable;
    EXPECT_EQ(drawable.GetWorld(), nullptr);
    world.AddChild(&group, true);
    group.AddChild(&drawable, true);
    EXPECT_EQ(drawable.GetWorld(), &world);
    EXPECT_EQ(world.GetWorld(), &world);
    EXPECT_EQ(world.GetCamera(), &camera);
}

// A child's position is turned by the parent's rotation, then moved by its translation. The
// drawable's (1, 0, 0) turns to (0, 1, 0), moves to (1, 1, 0) in the group, and the world's -5
// makes it (1, 1, -5). The camera hangs directly under the world and only gains the -5.
TEST(RenderVisitor, PlacesADrawableThroughEveryLevelAbove)
{
    Camera3D camera(1.0f, 1.0f, 10.0f);
    WorldNode3D world(&camera);
    world.transform.translation = Vector3{0, 0, -5};
    GroupNode3D group;
    group.transform.rotation = QuarterTurnAboutZ();
    group.transform.translation = Vector3{1, 0, 0};
    TestDrawable drawable;
    drawable.transform.translation = Vector3{1, 0, 0};
    world.AddChild(&group, true);
    group.AddChild(&drawable, true);
    world.AddChild(&camera, true);
    // This may follow AddChild because places are worked out in Accept, not when a child is
    // listed.
    camera.transform.translation = Vector3{0, 2, 0};

    RenderVisitor visitor;
    world.Accept(visitor);
    ASSERT_EQ(visitor.DrawableCount(), 1);
    ExpectTranslation(visitor.WorldTransformAt(0), 1, 1, -5);
    EXPECT_NEAR(visitor.WorldTransformAt(0).rotation.m[3], 1.0f, 1e-6f);  // x turned to y
    EXPECT_EQ(visitor.VisitedCamera(), &camera);
    EXPECT_NEAR(camera.worldTranslation.y, 2.0f, 1e-6f);
    EXPECT_NEAR(camera.worldTranslation.z, -5.0f, 1e-6f);
}

TEST(RenderVisitor, CollectsGrowingPastItsFirstArrays)
{
    GroupNode3D group;
    std::vector<std::unique_ptr<TestDrawable>> nodes(300);
    for (auto& node : nodes) {
        node = std::make_unique<TestDrawable>();
        group.AddChild(node.get(), true);
    }
    const std::vector<Drawable3D*> collected = DrawablesUnder(group);
    ASSERT_EQ(collected.size(), 300u);
    for (size_t i = 0; i < nodes.size(); ++i)
        EXPECT_EQ(collected[i], nodes[i].get());
}

// b lists a without owning it, because an owned add would move a out of the world and leave the
// ring out of reach. Meeting a again below itself ends that branch and sets the cycle flag, not
// the one for depth.
TEST(RenderVisitor, CycleIsWalkedOnceWhateverItsLength)
{
    // world -> A -> B -> A, the back link not owned.
    Camera3D camera(1.0f, 1.0f, 10.0f);
    WorldNode3D world(&camera);
    GroupNode3D a, b;
    TestDrawable inA, inB;
    world.AddChild(&a, true);
    a.AddChild(&inA, true);
    a.AddChild(&b, true);
    b.AddChild(&inB, true);
    b.AddChild(&a, false);

    RenderVisitor visitor;
    world.Accept(visitor);
    ASSERT_EQ(visitor.DrawableCount(), 2);
    EXPECT_EQ(visitor.DrawableAt(0), &inA);
    EXPECT_EQ(visitor.DrawableAt(1), &inB);
    EXPECT_TRUE(visitor.LeftOutCycles());
    EXPECT_FALSE(visitor.LeftOutDeepGroups());
}

// A visitor kept for the next drawing starts it as a fresh one would.
TEST(RenderVisitor, RestartForgetsTheLastTraversal)
{
    Camera3D camera(1.0f, 1.0f, 10.0f);
    WorldNode3D world(&camera);
    GroupNode3D a, b;
    TestDrawable first, second;
    world.AddChild(&camera, true);
    world.AddChild(&a, true);
    a.AddChild(&first, true);
    a.AddChild(&b, true);
    b.AddChild(&a, false);

    RenderVisitor visitor;
    world.Accept(visitor);
    ASSERT_TRUE(visitor.LeftOutCycles());

    // These edits take away the cycle and the camera that the first walk recorded and add a second
    // drawable. State left over would show as a third drawable, a set flag or a camera no longer
    // in the scene.
    b.RemoveEveryEntry(&a);
    world.RemoveChild(&camera);
    b.AddChild(&second, true);
    visitor.Restart();
    world.Accept(visitor);
    RenderVisitor fresh;
    world.Accept(fresh);
    ASSERT_EQ(visitor.DrawableCount(), 2);
    EXPECT_EQ(visitor.DrawableAt(1), &second);
    EXPECT_FALSE(visitor.LeftOutCycles());
    EXPECT_EQ(visitor.VisitedCamera(), nullptr);
    EXPECT_EQ(visitor.WorkDone(), fresh.WorkDone());
}

// A cycle is a group met below itself, not merely one met before. shared is reached through left
// and again through right, so its drawable is collected twice. An owned add to right would have
// taken shared away from left.
TEST(RenderVisitor, SharedSubtreeIsNoCycle)
{
    GroupNode3D root, left, right, shared;
    TestDrawable drawable;
    root.AddChild(&left, true);
    root.AddChild(&right, true);
    left.AddChild(&shared, true);
    right.AddChild(&shared, false);
    shared.AddChild(&drawable, true);
    RenderVisitor visitor;
    root.Accept(visitor);
    EXPECT_EQ(visitor.DrawableCount(), 2);
    EXPECT_FALSE(visitor.LeftOutCycles());
}

TEST(RenderVisitor, ChainDeeperThanTheLevelsIsCutAtTheLast)
{
    // The world is level 0 and groups 1..199 hang below it, each holding a
    // drawable: groups up to level 127 fit, those below are left out.
    Camera3D camera(1.0f, 1.0f, 10.0f);
    WorldNode3D world(&camera);
    std::vector<std::unique_ptr<GroupNode3D>> groups(199);
    std::vector<std::unique_ptr<TestDrawable>> drawables(199);
    GroupNode3D* parent = &world;
    for (size_t i = 0; i < groups.size(); ++i) {
        groups[i] = std::make_unique<GroupNode3D>();
        groups[i]->transform.translation = Vector3{1, 0, 0};
        drawables[i] = std::make_unique<TestDrawable>();
        parent->AddChild(groups[i].get(), true);
        groups[i]->AddChild(drawables[i].get(), true);
        parent = groups[i].get();
    }
    RenderVisitor visitor;
    world.Accept(visitor);
    // groups[i] is at level i + 1, so the last one that fits is groups[126] at level 127. Its
    // drawable has 127 groups above it, each adding 1 along x.
    ASSERT_EQ(visitor.DrawableCount(), RenderVisitor::kMaxLevels - 1);
    for (int32_t i = 0; i < visitor.DrawableCount(); ++i)
        EXPECT_EQ(visitor.DrawableAt(i), drawables[i].get());
    ExpectTranslation(visitor.WorldTransformAt(126), 127, 0, 0);
    EXPECT_TRUE(visitor.LeftOutDeepGroups());
}

struct BlendCase {
    uint32_t source;
    uint32_t destination;
    bool blended;
};

// GoogleTest finds this by the argument's type and prints the factors in hex in place of the
// struct's raw bytes.
void PrintTo(const BlendCase& c, std::ostream* out)
{
    *out << std::hex << "src 0x" << c.source << " dst 0x" << c.destination;
}

class IsBlended : public ::testing::TestWithParam<BlendCase> {};

TEST_P(IsBlended, DependsOnWhetherTheDestinationIsRead)
{
    TestDrawable drawable;
    drawable.SetBlendSrc(GetParam().source);
    drawable.SetBlendDst(GetParam().destination);
    EXPECT_EQ(drawable.IsBlended(), GetParam().blended);
}

// GL_SRC_ALPHA with GL_ZERO scales the source by its own alpha and reads nothing back, so it is
// not blended. The last four rows have GL_ZERO too, but their source factor is taken from the
// destination, so the old picture still matters.
INSTANTIATE_TEST_SUITE_P(Factors, IsBlended,
                         ::testing::Values(BlendCase{GL_ONE, GL_ZERO, false},
                                           BlendCase{GL_SRC_ALPHA, GL_ZERO, false},
                                           BlendCase{GL_SRC_ALPHA, GL_ONE, true},
                                           BlendCase{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, true},
                                           BlendCase{GL_DST_COLOR, GL_ZERO, true},
                                           BlendCase{GL_ONE_MINUS_DST_ALPHA, GL_ZERO, true},
                                           BlendCase{GL_DST_ALPHA, GL_ZERO, true},
                                           BlendCase{GL_ONE_MINUS_DST_COLOR, GL_ZERO, true}));

TEST(Drawable3D, DefaultsDrawOpaqueWhiteAndClampAlpha)
{
    TestDrawable drawable;
    EXPECT_EQ(drawable.GetBlendSrc(), uint32_t(GL_ONE));
    EXPECT_EQ(drawable.GetBlendDst(), uint32_t(GL_ZERO));
    EXPECT_EQ(drawable.GetBlendEquation(), uint32_t(GL_FUNC_ADD));
    EXPECT_EQ(drawable.GetTexCoordType(), uint32_t(GL_SHORT));
    EXPECT_EQ(drawable.GetTexCoordScale(), 2048.0f);
    // Naming the base class goes past TestDrawable's overrides, which would answer 0xFF102030 here
    // and 2.0 for the point size.
    EXPECT_EQ(drawable.Drawable3D::GetConstantColor(), 0xFFFFFFFFu);
    EXPECT_EQ(drawable.Drawable3D::GetPointSize(0), 10.0f);
    EXPECT_EQ(drawable.NodeKind(), kDrawableNodeKind);
}

// Halves are cut to whole numbers: 5 / 2 is 2 and 3 / 2 is 1, so the corners span 4 by 2. They run
// round the outline, as a single quad needs.
TEST(FlatRect3D, CornersAreIntegerHalvesInTheXyPlane)
{
    FlatRect3D rect(5, 3, 0x80FF0000u);
    const float* v = rect.GetVertices();
    const float expected[12] = {-2, 1, 0, 2, 1, 0, 2, -1, 0, -2, -1, 0};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(v[i], expected[i]) << "element " << i;
    EXPECT_EQ(rect.GetConstantColor(), 0x80FF0000u);
    EXPECT_EQ(rect.GetPrimitiveMode(), uint32_t(GL_QUADS));
    EXPECT_EQ(rect.GetStripCounts()[0], 4);
}

// The last of the four lines ends at the parent's origin, given in the cross's own space, before
// its scale and translation apply: z is -1, since -1 * 2 + 2 = 0. The axes keep their length of
// 10000 whatever the scale.
TEST(AxisCross3D, LinesReachTheParentOriginWithoutTheScale)
{
    AxisCross3D cross(kAxisXColor, kAxisYColor, kAxisZColor);
    ScaleMatrix(cross.transform.rotation, 2.0f);
    cross.transform.translation = Vector3{0, 0, 2};
    const float* v = cross.GetVertices();
    EXPECT_EQ(v[3], 10000.0f);
    EXPECT_EQ(v[19], 0.0f);
    EXPECT_EQ(v[21], 0.0f);
    EXPECT_EQ(v[22], 0.0f);
    EXPECT_EQ(v[23], -1.0f);
    const uint8_t* c = cross.GetColors();
    const uint8_t expected[32] = {0x80, 0x80, 0xFF, 0xFF, 0x80, 0x80, 0xFF, 0xFF,
                                  0x80, 0xFF, 0x80, 0xFF, 0x80, 0xFF, 0x80, 0xFF,
                                  0xFF, 0x80, 0x80, 0xFF, 0xFF, 0x80, 0x80, 0xFF,
                                  0xA0, 0xA0, 0xA0, 0xFF, 0xA0, 0xA0, 0xA0, 0xFF};
    EXPECT_EQ(std::memcmp(c, expected, sizeof expected), 0);
}

// The near plane stays 2 wide, so the aspect ratio sets its height: 1 / (4 / 3) = 0.75 each way.
// Because the width does not follow the near distance, a larger near distance narrows the view.
TEST(Camera3D, FrustumIsTwoUnitsWideAtTheNearDistance)
{
    Camera3D camera(4.0f / 3.0f, 5.0f, 10000.0f);
    float l, r, b, t, n, f;
    camera.GetFrustum(l, r, b, t, n, f);
    EXPECT_EQ(l, -1.0f);
    EXPECT_EQ(r, 1.0f);
    EXPECT_FLOAT_EQ(b, -0.75f);
    EXPECT_FLOAT_EQ(t, 0.75f);
    EXPECT_EQ(n, 5.0f);
    EXPECT_EQ(f, 10000.0f);
}

}  // namespace
