// Kaleidoscope and swarm groups: which copies a traversal meets, where, and
// what it costs; no GL.
#include "group_node3d.h"
#include "kaleido_group3d.h"
#include "literal_kaleido.h"
#include "render_visitor.h"
#include "swarm_group3d.h"
#include "test_drawable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Builds small scenes around kaleidoscope and swarm groups, sends a visitor through them with
// Accept, and checks what the visitor met. LocalTransforms records the transform a child has at
// each visit, which shows the exact bits a copy was given; RenderVisitor yields world transforms
// and enforces limits on drawables and work. A group moves its children for each copy and puts
// them back afterwards, so several tests also check that the children end up unchanged.
// StepCompositions tells how many matrix steps a traversal cost, which bounds the time even for
// extreme copy counts and offsets.
constexpr int32_t kMaxWord = std::numeric_limits<int32_t>::max();
constexpr float kPi = 3.14159265f;

// Notes each drawable with its own transform at the moment it is met.
class LocalTransforms : public NodeVisitor3D {
public:
    // Copies the transform by value, because the group changes it for the next copy and restores
    // it at the end.
    void AddChild(Drawable3D& drawable) override { seen.push_back(drawable.transform); }
    // Enters every group and has no limits of its own, so only the group's step cap restricts what
    // it sees.
    bool EnterGroup(GroupNode3D&) override { return true; }
    void VisitCamera(Camera3D&) override {}

    std::vector<Transform3D> seen;
};

// Stricter than comparing floats: 0 and -0 count as different, and a single rounding difference
// shows.
bool SameBits(const Transform3D& a, const Transform3D& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

Matrix3 TurnAboutZ(float degrees, float scale = 1.0f)
{
    // A quaternion takes half the angle, in radians: 60 degrees gives 60 * pi / 360, about 0.524.
    const float half = degrees * kPi / 360.0f;
    Matrix3 rotation;
    RotationFromQuaternion(Quaternion{0, 0, std::sin(half), std::cos(half)}, rotation);
    Matrix3 scaling;
    ScaleMatrix(scaling, scale);
    // The product has to end up in rotation, since that is what is returned.
    MultiplyMatrix(scaling, rotation);
    return rotation;
}

// A child placed off the axis, slightly turned: rounding accumulates.
void PlaceChild(Node3D& child)
{
    child.transform.rotation = TurnAboutZ(7.0f, 1.01f);
    child.transform.translation = Vector3{1.5f, 0.25f, -0.125f};
}

// Both numbers may be negative: a count of 0 or less means no copies, and a negative offset starts
// below the first step.
struct CopiesCase {
    const char* name;
    int32_t copies;
    int32_t offset;
};

void PrintTo(const CopiesCase& c, std::ostream* out)
{
    *out << c.name;
}

class KaleidoCopies : public ::testing::TestWithParam<CopiesCase> {};

// Copy j computed from copy j - 1 is the copy the literal reading gives, bit
// for bit, for positive, negative and large offsets and counts.
TEST_P(KaleidoCopies, EqualTheLiteralOnesBitForBit)
{
    const CopiesCase& c = GetParam();
    KaleidoGroup3D incremental;
    LiteralKaleidoGroup3D literal;
    TestDrawable child;
    PlaceChild(child);
    const Transform3D own = child.transform;
    // Both groups share one child, so each traversal must restore it or the second would start
    // from a different transform. The casts give the list a single element type.
    for (KaleidoGroup3D* group : {static_cast<KaleidoGroup3D*>(&incremental),
                                  static_cast<KaleidoGroup3D*>(&literal)}) {
        group->SetCopies(c.copies, c.offset);
        // An odd angle and a scale just under 1 make the rounding visible, so multiplying in
        // another order would change some bits.
        group->SetStep(TurnAboutZ(61.0f, 0.995f), Vector3{0.3f, -0.1f, 0.05f});
        group->AddChild(&child, false);
    }
    LocalTransforms byIncrement, byLiteral;
    incremental.Accept(byIncrement);
    literal.Accept(byLiteral);
    ASSERT_EQ(byIncrement.seen.size(), static_cast<size_t>(std::max(0, c.copies)));
    ASSERT_EQ(byIncrement.seen.size(), byLiteral.seen.size());
    for (size_t j = 0; j < byLiteral.seen.size(); ++j)
        EXPECT_TRUE(SameBits(byIncrement.seen[j], byLiteral.seen[j])) << "copy " << j;
    EXPECT_TRUE(SameBits(child.transform, own)) << "the child's own transform is back";
    // The last copy needs the step to the power offset + copies - 1, worked out in 64 bits so that
    // large words cannot overflow.
    const int64_t last = int64_t{c.offset} + c.copies - 1;
    // Each power is built from the one before, so the cost is the highest power, not the sum of
    // all: 1000 copies from 7 take 1006 compositions. Three copies from -2 end at power 0 and take
    // none.
    EXPECT_EQ(incremental.StepCompositions(), c.copies > 0 ? std::max<int64_t>(0, last) : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Words, KaleidoCopies,
    ::testing::Values(CopiesCase{"SixFromZero", 6, 0}, CopiesCase{"SixFromOne", 6, 1},
                      CopiesCase{"ThreeFromMinusTwo", 3, -2}, CopiesCase{"FiveFromMinusTen", 5, -10},
                      CopiesCase{"ThousandFromSeven", 1000, 7}, CopiesCase{"One", 1, 0},
                      CopiesCase{"None", 0, 5}, CopiesCase{"Negative", -3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The size of degrees is also the expected number of drawables, so an empty list means nothing is
// drawn.
struct CircleCase {
    const char* name;
    int32_t copies;
    int32_t offset;
    std::vector<float> degrees;  // of each copy, in order
};

void PrintTo(const CircleCase& c, std::ostream* out)
{
    *out << c.name;
}

class KaleidoCircle : public ::testing::TestWithParam<CircleCase> {};

TEST_P(KaleidoCircle, PutsEachCopyOnTheCircleOneStepFurther)
{
    const CircleCase& c = GetParam();
    KaleidoGroup3D group;
    // The group's own transform applies on top of the copies, so each copy must show up at z -10.
    group.transform.translation = Vector3{0, 0, -10};
    group.SetCopies(c.copies, c.offset);
    group.SetStep(TurnAboutZ(60.0f), Vector3{0, 0, 0});
    TestDrawable child;
    // At distance 1.5 from the axis, a copy's world position directly shows the angle it was
    // turned by.
    child.transform.translation = Vector3{1.5f, 0, 0};
    group.AddChild(&child, false);
    RenderVisitor visitor;
    group.Accept(visitor);
    ASSERT_EQ(visitor.DrawableCount(), static_cast<int32_t>(c.degrees.size()));
    for (size_t j = 0; j < c.degrees.size(); ++j) {
        const Vector3& at = visitor.WorldTransformAt(static_cast<int32_t>(j)).translation;
        const float angle = c.degrees[j] * kPi / 180.0f;
        EXPECT_NEAR(at.x, 1.5f * std::cos(angle), 1e-5f) << "copy " << j;
        EXPECT_NEAR(at.y, 1.5f * std::sin(angle), 1e-5f) << "copy " << j;
        EXPECT_NEAR(at.z, -10.0f, 1e-5f);
    }
}

// Powers below 0 count as no step: three copies from -1 stand at 0, 0 and 60 degrees.
INSTANTIATE_TEST_SUITE_P(
    Steps, KaleidoCircle,
    ::testing::Values(CircleCase{"OffsetZero", 6, 0, {0, 60, 120, 180, 240, 300}},
                      CircleCase{"OffsetOne", 6, 1, {60, 120, 180, 240, 300, 360}},
                      CircleCase{"ThreeFromOne", 3, 1, {60, 120, 180}},
                      CircleCase{"NegativeOffsetRepeatsTheFirst", 3, -1, {0, 0, 60}},
                      CircleCase{"NoCopies", 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KaleidoGroup3D, ChildThatIsAGroupIsTraversedOncePerCopy)
{
    KaleidoGroup3D kaleido;
    kaleido.SetCopies(4, 0);
    kaleido.SetStep(TurnAboutZ(90.0f), Vector3{0, 0, 0});
    GroupNode3D inner;
    // Placed off the axis so that the turn moves it: copy 1 goes from (2, 0) to (0, 2) and copy 2
    // to (-2, 0).
    inner.transform.translation = Vector3{2, 0, 0};
    TestDrawable a, b;
    inner.AddChild(&a, false);
    inner.AddChild(&b, false);
    kaleido.AddChild(&inner, false);
    RenderVisitor visitor;
    kaleido.Accept(visitor);
    // Four copies of two drawables, one whole copy after another: a, b, a, b and so on, which puts
    // copy j of a at index 2 * j.
    ASSERT_EQ(visitor.DrawableCount(), 8);
    EXPECT_NEAR(visitor.WorldTransformAt(2).translation.y, 2.0f, 1e-5f);  // copy 1 of a
    EXPECT_NEAR(visitor.WorldTransformAt(4).translation.x, -2.0f, 1e-5f);  // copy 2 of a
}

// Offset plus copies past the cap: only the copies within it, and never
// more compositions than the cap, however large the words.
struct CapCase {
    const char* name;
    int32_t copies;
    int32_t offset;
    // Copies whose power is within the cap, which can be fewer than asked for.
    int32_t drawn;
    // Equals the highest power drawn, or 0 if no drawn copy needs a step.
    int64_t compositions;
};

void PrintTo(const CapCase& c, std::ostream* out)
{
    *out << c.name;
}

class KaleidoStepCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(KaleidoStepCap, LeavesOutTheCopiesPastIt)
{
    const CapCase& c = GetParam();
    KaleidoGroup3D group;
    group.SetCopies(c.copies, c.offset);
    group.SetStep(TurnAboutZ(1.0f), Vector3{0, 0, 0});
    TestDrawable child;
    group.AddChild(&child, false);
    LocalTransforms visitor;
    group.Accept(visitor);
    EXPECT_EQ(static_cast<int32_t>(visitor.seen.size()), c.drawn);
    // Copies past the cap must cost nothing either: with the largest offset nothing is drawn and
    // nothing composed.
    EXPECT_EQ(group.StepCompositions(), c.compositions);
    // The static check must agree with the traversal: it is true exactly when the last copy's
    // power lies past the cap.
    EXPECT_EQ(KaleidoGroup3D::ExceedsStepCap(c.copies, c.offset),
              int64_t{c.offset} + c.copies - 1 > KaleidoGroup3D::kMaxStepsPerChild);
}

constexpr int32_t kCap = KaleidoGroup3D::kMaxStepsPerChild;

// Six copies from kCap - 5 end exactly at the cap. From kCap - 2 only the powers kCap - 2, kCap -
// 1 and kCap fit, so three are drawn. The largest count from 0 draws the powers 0 to kCap, one
// more copy than there are compositions.
INSTANTIATE_TEST_SUITE_P(
    Words, KaleidoStepCap,
    ::testing::Values(CapCase{"JustWithin", 6, kCap - 5, 6, kCap},
                      CapCase{"ThreePast", 6, kCap - 2, 3, kCap},
                      CapCase{"LargestOffset", 6, kMaxWord, 0, 0},
                      CapCase{"LargestOffsetAndCount", kMaxWord, kMaxWord, 0, 0},
                      CapCase{"LargestCount", kMaxWord, 0, kCap + 1, kCap},
                      CapCase{"LowestOffset", 3, std::numeric_limits<int32_t>::min(), 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderVisitorCaps, DrawablesStopAtTheCapAndSayWhatWasLeftOut)
{
    KaleidoGroup3D group;
    // Enough copies of the first child alone to reach the visitor's limit on drawables.
    group.SetCopies(KaleidoGroup3D::kMaxStepsPerChild, 0);
    TestDrawable first, second;
    group.AddChild(&first, false);
    group.AddChild(&second, false);
    RenderVisitor visitor;
    group.Accept(visitor);
    EXPECT_EQ(visitor.DrawableCount(), RenderVisitor::kMaxDrawables);
    EXPECT_TRUE(visitor.LeftOutDrawables());
    // The two limits are reported separately: running out of room for drawables is not running out
    // of work.
    EXPECT_FALSE(visitor.LeftOutWork());
    // The second child was not copied at all: the first filled the visitor.
    EXPECT_EQ(visitor.DrawableAt(RenderVisitor::kMaxDrawables - 1), &first);
}

TEST(RenderVisitorCaps, NestedCopiesOfEmptyGroupsStopAtTheWorkBudget)
{
    KaleidoGroup3D outer, inner;
    // 3000 * 3000 asks for nine million visits to a group that draws nothing, so the limit on
    // drawables can never end this; only the work budget can.
    outer.SetCopies(3000, 0);
    inner.SetCopies(3000, 0);
    GroupNode3D empty;
    inner.AddChild(&empty, false);
    outer.AddChild(&inner, false);
    RenderVisitor visitor;
    outer.Accept(visitor);
    EXPECT_TRUE(visitor.LeftOutWork());
    EXPECT_FALSE(visitor.LeftOutDrawables());
    // Exactly the budget: the work stops on reaching it and does not overshoot.
    EXPECT_EQ(visitor.WorkDone(), RenderVisitor::kWorkBudget);
    EXPECT_LE(outer.StepCompositions() + inner.StepCompositions(), RenderVisitor::kWorkBudget);
}

TEST(RenderVisitorCaps, AnOrdinarySceneLeavesNothingOut)
{
    KaleidoGroup3D group;
    // Well below both limits, so neither flag may be raised.
    group.SetCopies(1000, 0);
    TestDrawable child;
    group.AddChild(&child, false);
    RenderVisitor visitor;
    group.Accept(visitor);
    EXPECT_EQ(visitor.DrawableCount(), 1000);
    EXPECT_FALSE(visitor.LeftOutDrawables());
    EXPECT_FALSE(visitor.LeftOutWork());
}

// Counts every group it is asked to enter, refused or not.
class EntryCountingVisitor : public RenderVisitor {
public:
    bool EnterGroup(GroupNode3D& group) override
    {
        // Counted before the base class decides, so refused entries are included.
        ++entries;
        return RenderVisitor::EnterGroup(group);
    }

    int64_t entries = 0;
};

// A kaleidoscope of 10,000 copies holding one whose offset is 100,000 asks
// for a billion step compositions in one traversal: it stops at the budget,
// with the copies that fit drawn, and says so.
TEST(TraversalBudget, NestedKaleidoscopesStopAtIt)
{
    KaleidoGroup3D outer, inner;
    outer.SetCopies(10000, 0);
    // One copy at the highest allowed offset: each entry into inner costs the full cap of
    // compositions to draw a single child.
    inner.SetCopies(1, KaleidoGroup3D::kMaxStepsPerChild);
    TestDrawable child;
    inner.AddChild(&child, false);
    outer.AddChild(&inner, false);
    EntryCountingVisitor visitor;
    outer.Accept(visitor);
    EXPECT_LE(inner.StepCompositions(), RenderVisitor::kWorkBudget);
    // The budget pays for budget / cap full entries into inner; the 2 leaves room for outer itself
    // and for an entry that the budget cuts short.
    EXPECT_LE(visitor.entries,
              RenderVisitor::kWorkBudget / KaleidoGroup3D::kMaxStepsPerChild + 2);
    EXPECT_GT(visitor.DrawableCount(), 0);
    EXPECT_TRUE(visitor.LeftOutWork());
}

// Group G holds a group that copies its children very many times, and that
// group lists G: every copy would meet G again as a cycle. The path is the
// same for every copy, so G is refused once, the budget is hardly touched
// and what follows G is drawn.
class CycleBelowCopies : public ::testing::TestWithParam<bool> {};

// Runs once with a swarm and once with a kaleidoscope as the copier; both are built, but only the
// chosen one is linked into the scene.
TEST_P(CycleBelowCopies, IsRefusedOnce)
{
    const bool swarmCopies = GetParam();
    KaleidoGroup3D kaleido;
    // The powers run from -2000000000 to -1, so no copy needs a composition and the step cap does
    // not apply. Only refusing G early keeps the two billion copies from being walked.
    kaleido.SetCopies(2000000000, -2000000000);
    constexpr int32_t kParticles = 1000000;
    // Three coordinates per particle, all zero; only the number of particles matters here.
    std::vector<float> positions(3 * kParticles);
    SwarmData swarm{};
    swarm.particleCount = kParticles;
    swarm.positions = positions.data();
    SwarmGroup3D swarmGroup;
    swarmGroup.SetSwarm(&swarm);
    swarmGroup.SetParticles(0, kParticles);
    // Casting one branch gives both a common base type, so the reference binds to the group itself
    // and not to a copy.
    GroupNode3D& copier = swarmCopies ? static_cast<GroupNode3D&>(swarmGroup) : kaleido;
    GroupNode3D root, g;
    TestDrawable after;
    root.AddChild(&g, false);
    root.AddChild(&after, false);
    g.AddChild(&copier, false);
    // Closes the cycle: root holds G, G holds the copier and the copier holds G again.
    copier.AddChild(&g, false);
    EntryCountingVisitor visitor;
    root.Accept(visitor);
    EXPECT_EQ(visitor.entries, 4);  // root, G, the copier, G refused
    EXPECT_TRUE(visitor.LeftOutCycles());
    EXPECT_FALSE(visitor.LeftOutWork());
    // Refusing G must not end the traversal: the sibling listed after it is still drawn.
    ASSERT_EQ(visitor.DrawableCount(), 1);
    EXPECT_EQ(visitor.DrawableAt(0), &after);
}

// The parameter is whether the swarm does the copying, and it also picks the name of the case.
INSTANTIATE_TEST_SUITE_P(Copiers, CycleBelowCopies, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Swarm" : "Kaleidoscope"; });

// A swarm of 12 particles, particle p at (p, 10 p, 0).
class TwelveParticles {
public:
    // Coordinates lie three to a particle; z is not written and stays 0 from the initializer.
    TwelveParticles()
    {
        for (int p = 0; p < 12; ++p) {
            positions_[3 * p] = static_cast<float>(p);
            positions_[3 * p + 1] = static_cast<float>(10 * p);
        }
        data.particleCount = 12;
        // data points into this same object, so a copy of it would still refer to the original's
        // array, and the object has to outlive the traversals that use it.
        data.positions = positions_;
    }

    // Public so that a test can change the count or the pointer after the group has been given the
    // swarm.
    SwarmData data{};

private:
    float positions_[36] = {};
};

// drawn lists the indices of the particles expected, in order.
struct ParticleCase {
    const char* name;
    int32_t firstParticle;
    int32_t copyCount;
    std::vector<int> drawn;
};

void PrintTo(const ParticleCase& c, std::ostream* out)
{
    *out << c.name;
}

class SwarmParticles : public ::testing::TestWithParam<ParticleCase> {};

// Words that used to read before the array, spin for billions of products
// or overflow: only the particles that exist are drawn.
TEST_P(SwarmParticles, AreOnlyThoseThatExist)
{
    const ParticleCase& c = GetParam();
    TwelveParticles swarm;
    SwarmGroup3D group;
    group.SetSwarm(&swarm.data);
    group.SetParticles(c.firstParticle, c.copyCount);
    // The step turns the copies but has no offset, and the child sits at the origin, so each world
    // position is just the particle's and identifies it: particle 11 is at (11, 110).
    group.SetStep(TurnAboutZ(30.0f), Vector3{0, 0, 0});
    TestDrawable child;
    group.AddChild(&child, false);
    RenderVisitor visitor;
    group.Accept(visitor);
    ASSERT_EQ(visitor.DrawableCount(), static_cast<int32_t>(c.drawn.size()));
    for (size_t i = 0; i < c.drawn.size(); ++i) {
        const Vector3& at = visitor.WorldTransformAt(static_cast<int32_t>(i)).translation;
        EXPECT_FLOAT_EQ(at.x, static_cast<float>(c.drawn[i])) << "copy " << i;
        EXPECT_FLOAT_EQ(at.y, static_cast<float>(10 * c.drawn[i])) << "copy " << i;
    }
}

// A negative first particle becomes 0 and the count stays whole, so two from -5 are 0 and 1. A
// range that runs past the end is cut there: five from 10 give 10 and 11, and so does the largest
// count, although 10 plus it does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Words, SwarmParticles,
    ::testing::Values(ParticleCase{"TenAndFiveOfTwelve", 10, 5, {10, 11}},
                      ParticleCase{"FirstThree", 0, 3, {0, 1, 2}},
                      ParticleCase{"NegativeFirstCountsFromZero", -5, 2, {0, 1}},
                      ParticleCase{"LowestFirst", std::numeric_limits<int32_t>::min(), 1, {0}},
                      ParticleCase{"LargestFirst", kMaxWord, 5, {}},
                      ParticleCase{"FirstPastTheEnd", 12, 1, {}},
                      ParticleCase{"EndOverflowsThirtyTwoBits", 10, kMaxWord, {10, 11}},
                      ParticleCase{"NoCopies", 3, 0, {}},
                      ParticleCase{"NegativeCopies", 3, -4, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SwarmGroup3D, WithoutParticlesToReadDrawsNothing)
{
    TestDrawable child;
    SwarmGroup3D group;
    group.AddChild(&child, false);
    // Traversed before any swarm has been set on the group.
    RenderVisitor neverAcquired;
    group.Accept(neverAcquired);
    EXPECT_EQ(neverAcquired.DrawableCount(), 0);
    TwelveParticles swarm;
    group.SetSwarm(&swarm.data);
    for (int32_t count : {0, -3}) {
        swarm.data.particleCount = count;
        // A new visitor for each count, so that no result carries over from the previous one.
        RenderVisitor visitor;
        group.Accept(visitor);
        EXPECT_EQ(visitor.DrawableCount(), 0) << count;
    }
    // The count is valid again, which leaves the missing positions as the only reason to draw
    // nothing.
    swarm.data.particleCount = 12;
    swarm.data.positions = nullptr;
    RenderVisitor withoutPositions;
    group.Accept(withoutPositions);
    EXPECT_EQ(withoutPositions.DrawableCount(), 0);
}

// Particle p turns the copy by the step to the power p; the step offset
// turns with it; the position comes last.
TEST(SwarmGroup3D, CopyForParticlePIsTurnedByTheStepToThePowerP)
{
    TwelveParticles swarm;
    SwarmGroup3D group;
    group.SetSwarm(&swarm.data);
    // Starts at particle 2, so the power must follow the particle's index and not the position
    // among the copies, which would give 0 and 1.
    group.SetParticles(2, 2);
    group.SetStep(TurnAboutZ(90.0f), Vector3{1, 0, 0});
    TestDrawable child;
    // The child's own position is not turned by the step: its 0.5 appears unchanged in y for both
    // particles.
    child.transform.translation = Vector3{0, 0.5f, 0};
    group.AddChild(&child, false);
    RenderVisitor visitor;
    group.Accept(visitor);
    ASSERT_EQ(visitor.DrawableCount(), 2);
    // Particle 2: half a turn; the offset (1, 0, 0) turns to (-1, 0, 0).
    const Transform3D& second = visitor.WorldTransformAt(0);
    EXPECT_NEAR(second.rotation.m[0], -1.0f, 1e-5f);
    // The turned offset plus the particle's x: -1 + 2 = 1.
    EXPECT_NEAR(second.translation.x, -1.0f + 2.0f, 1e-5f);
    EXPECT_NEAR(second.translation.y, 0.5f + 20.0f, 1e-5f);
    // Particle 3: three quarters; the offset turns to (0, -1, 0).
    const Transform3D& third = visitor.WorldTransformAt(1);
    // m[1] holds minus the sine of the angle, and the sine of 270 degrees is -1.
    EXPECT_NEAR(third.rotation.m[1], 1.0f, 1e-5f);
    EXPECT_NEAR(third.translation.x, 3.0f, 1e-5f);
    // The child's 0.5, the turned offset's -1 and the particle's 30 add up to 29.5.
    EXPECT_NEAR(third.translation.y, 0.5f - 1.0f + 30.0f, 1e-5f);
}

// More children than the 256 whose transforms a fixed buffer could hold.
TEST(SwarmGroup3D, ThreeHundredChildrenAreAllDrawnAndPutBack)
{
    TwelveParticles swarm;
    SwarmGroup3D group;
    group.SetSwarm(&swarm.data);
    group.SetParticles(4, 2);
    group.SetStep(TurnAboutZ(45.0f), Vector3{0.5f, 0, 0});
    std::vector<std::unique_ptr<TestDrawable>> children;
    for (int i = 0; i < 300; ++i) {
        children.push_back(std::make_unique<TestDrawable>());
        PlaceChild(*children.back());
        // Marks each child by its z. The step turns about z and the particles lie at z 0, so the
        // mark survives into the world transform.
        children.back()->transform.translation.z = static_cast<float>(i);
        group.AddChild(children.back().get(), true);
    }
    // The second pass would show different results if the first had not put the children back.
    for (int traversal = 0; traversal < 2; ++traversal) {
        RenderVisitor visitor;
        group.Accept(visitor);
        ASSERT_EQ(visitor.DrawableCount(), 600);
        // All children are drawn for particle 4 before particle 5 begins, so index 299 is the last
        // child of the first copy and 300 the first child of the second.
        EXPECT_EQ(visitor.DrawableAt(299), children[299].get());
        EXPECT_EQ(visitor.DrawableAt(300), children[0].get());
        EXPECT_FLOAT_EQ(visitor.WorldTransformAt(599).translation.z, 299.0f);
    }
    // Built afresh by the same steps, so the children are compared with their starting transforms
    // and not with a value the group has touched.
    TestDrawable reference;
    PlaceChild(reference);
    for (int i = 0; i < 300; ++i) {
        reference.transform.translation.z = static_cast<float>(i);
        ASSERT_TRUE(SameBits(children[i]->transform, reference.transform)) << "child " << i;
    }
}

}  // namespace
