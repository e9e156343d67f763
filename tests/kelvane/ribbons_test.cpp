// Ribbons: how a swarm becomes strips and colours, and ShowRibbons3D called
// as the player calls it, with the test 'SWRM' producer beside Kelvane and
// the GL calls going to the recorder.
#include "kelvane_effects_fixture.h"
#include "ribbon3d.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Checks the ribbon at two levels. The Ribbon3D tests build one straight from a hand-filled
// SwarmData and read back its strips, vertices and colours. The RibbonEffect tests drive an event
// through start (0), frames (1) and end (-1), then inspect the drawables in the world, the
// recorded GL calls and the producer's acquire and release lines. In the event tests that draw, a
// frame's Clear3D comes before the ribbon's call, and Show3D comes last, after the recorder is
// cleared.
const int32_t kWorldName = AddName("theWorld");
const int32_t kLine = AddName("line10");      // stable, coloured
const int32_t kDrift = AddName("drift10");    // unstable, the same particles
const int32_t kEmpty = AddName("empty");      // stable, nothing
// The name is registered like the others but no swarm goes by it, so the lookup fails on the swarm
// and the log can still spell the name.
const int32_t kMissing = AddName("no-such-swarm");

// count particles along x, spaced one unit, at y = 2.
struct SwarmOf {
    // A negative count would turn into a huge size in the cast, so the storage is clamped to zero
    // while particleCount below keeps the raw value for the ribbon to deal with.
    explicit SwarmOf(int32_t count) : positions(3 * static_cast<size_t>(std::max(count, 0)))
    {
        for (int32_t i = 0; i < count; ++i) {
            positions[3 * i] = static_cast<float>(i);
            positions[3 * i + 1] = 2.0f;
        }
        data.particleCount = count;
        // This points into the vector of the same object, so a copied SwarmOf would still refer to
        // the particles of the one it was copied from.
        data.positions = count > 0 ? positions.data() : nullptr;
        // Swarm colours are in the byte order A, R, G, B: this one has alpha 0x40 and red 0x11.
        const uint8_t argb[4] = {0x40, 0x11, 0x22, 0x33};
        std::copy(argb, argb + 4, data.defaultColor);
    }

    std::vector<float> positions;
    SwarmData data{};
};

// Copies a bare array into a vector so that one EXPECT_EQ compares and prints the whole list. A
// count of 0 gives an empty vector without reading the pointer.
std::vector<int32_t> Strips(const int32_t* values, int32_t count)
{
    return std::vector<int32_t>(values, values + count);
}

// One swarm size and segment length with the strips they must give. Segment counts particles,
// while counts and firsts are in vertices, two for each particle.
struct StripCase {
    const char* name;
    int32_t particles;
    int32_t segment;
    std::vector<int32_t> counts;
    std::vector<int32_t> firsts;
};

// gtest finds this through the argument's namespace, so it has to stay beside StripCase; without
// it a failure would show the struct's raw bytes.
void PrintTo(const StripCase& c, std::ostream* out)
{
    *out << c.name;
}

class RibbonStrips : public ::testing::TestWithParam<StripCase> {};

TEST_P(RibbonStrips, CutTheParticlesIntoSegments)
{
    const StripCase& c = GetParam();
    SwarmOf swarm(c.particles);
    Ribbon3D ribbon(swarm.data, 10, c.segment);
    // Stops the test on a mismatch, because the strip count bounds the array reads that follow.
    ASSERT_EQ(ribbon.GetStripCount(), static_cast<int32_t>(c.counts.size()));
    EXPECT_EQ(Strips(ribbon.GetStripCounts(), ribbon.GetStripCount()), c.counts);
    EXPECT_EQ(Strips(ribbon.GetStripFirsts(), ribbon.GetStripCount()), c.firsts);
    EXPECT_EQ(ribbon.GetPrimitiveMode(), static_cast<uint32_t>(GL_QUAD_STRIP));
    EXPECT_EQ(ribbon.ParticleCount(), std::max(c.particles, 0));
}

// Ten particles by three split into 3, 3, 3 and 1, hence 6, 6, 6 and 2 vertices, each strip
// starting where the last one ended. A segment below 2 counts as 2, so five particles by one give
// 2, 2 and 1. The remainder keeps its own strip even when it is a single particle, whose two
// vertices are too few for a quad.
INSTANTIATE_TEST_SUITE_P(
    Segments, RibbonStrips,
    ::testing::Values(StripCase{"TenByThree", 10, 3, {6, 6, 6, 2}, {0, 6, 12, 18}},
                      StripCase{"SegmentZeroIsTwo", 10, 0, {4, 4, 4, 4, 4}, {0, 4, 8, 12, 16}},
                      StripCase{"SegmentOneIsTwo", 5, 1, {4, 4, 2}, {0, 4, 8}},
                      StripCase{"LongerThanTheSwarm", 10, 25, {20}, {0}},
                      StripCase{"OneParticle", 1, 3, {2}, {0}},
                      StripCase{"NoParticles", 0, 3, {}, {}},
                      StripCase{"NegativeCount", -4, 3, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ribbon3D, WithoutPositionsIsEmpty)
{
    SwarmOf swarm(6);
    // particleCount still says 6 here: missing positions alone must make the ribbon empty.
    swarm.data.positions = nullptr;
    Ribbon3D ribbon(swarm.data, 10, 3);
    EXPECT_EQ(ribbon.GetStripCount(), 0);
    EXPECT_EQ(ribbon.ParticleCount(), 0);
}

TEST(Ribbon3D, WidthTenReachesHalfAUnitAboveAndBelowEachParticle)
{
    SwarmOf swarm(3);
    Ribbon3D ribbon(swarm.data, 10, 3);
    // Each particle takes six floats, the lower vertex's x, y, z and then the upper one's. With y
    // = 2 and a reach of 0.5 they lie at 1.5 and 2.5.
    const float* v = ribbon.GetVertices();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(v[6 * i], static_cast<float>(i));
        EXPECT_FLOAT_EQ(v[6 * i + 1], 1.5f);
        EXPECT_FLOAT_EQ(v[6 * i + 3], static_cast<float>(i));
        EXPECT_FLOAT_EQ(v[6 * i + 4], 2.5f);
        EXPECT_FLOAT_EQ(v[6 * i + 2], 0.0f);
    }
}

TEST(Ribbon3D, WithoutParticleColoursDrawsTheDefaultColourWithTheAlphaWord)
{
    SwarmOf swarm(4);
    Ribbon3D ribbon(swarm.data, 10, 3);
    EXPECT_FALSE(ribbon.HasColors());
    EXPECT_EQ(ribbon.GetConstantColor(), 0x40112233u);
    // The alpha word is clamped to 0..255 and replaces only the top byte: 300 becomes 0xFF and -5
    // becomes 0x00, with the colour 0x112233 untouched.
    ribbon.SetAlpha(300);
    EXPECT_EQ(ribbon.GetConstantColor(), 0xFF112233u);
    ribbon.SetAlpha(-5);
    EXPECT_EQ(ribbon.GetConstantColor(), 0x00112233u);
}

TEST(Ribbon3D, ParticleColoursAreReorderedAndTakeTheAlphaWord)
{
    SwarmOf swarm(2);
    const uint8_t argb[8] = {0x80, 0x10, 0x20, 0x30, 0x81, 0x40, 0x50, 0x60};
    swarm.data.colors = argb;
    Ribbon3D ribbon(swarm.data, 10, 3);
    ASSERT_TRUE(ribbon.HasColors());
    // A, R, G, B turns into R, G, B, A, and each particle's colour is written twice, once for
    // either edge of the ribbon.
    const uint8_t own[16] = {0x10, 0x20, 0x30, 0x80, 0x10, 0x20, 0x30, 0x80,
                             0x40, 0x50, 0x60, 0x81, 0x40, 0x50, 0x60, 0x81};
    EXPECT_TRUE(std::equal(own, own + 16, ribbon.GetColors()));
    ribbon.SetAlpha(255);
    const uint8_t opaque[16] = {0x10, 0x20, 0x30, 0xFF, 0x10, 0x20, 0x30, 0xFF,
                                0x40, 0x50, 0x60, 0xFF, 0x40, 0x50, 0x60, 0xFF};
    EXPECT_TRUE(std::equal(opaque, opaque + 16, ribbon.GetColors()));
    // Without colour bytes the ribbon falls back to one constant colour, passed as red, green,
    // blue, alpha: 1, 2, 3, 4 pack to 0x04010203.
    ribbon.UpdateColors(nullptr, 1, 2, 3, 4);
    EXPECT_FALSE(ribbon.HasColors());
    EXPECT_EQ(ribbon.GetConstantColor(), 0x04010203u);
    // Refreshing brings back the particles' own alphas 0x80 and 0x81 and drops the 255 set
    // earlier, so an alpha word has to be applied again after each refresh.
    ribbon.UpdateColors(argb, 1, 2, 3, 4);
    EXPECT_TRUE(std::equal(own, own + 16, ribbon.GetColors()));
}

class RibbonEffect : public KelvaneEffects {
protected:
    void SetUp() override
    {
        KelvaneEffects::SetUp();
        // The producer is built on the host, so the base SetUp must have run first; TearDown goes
        // the other way round and lets go of the producer before the base cleans up.
        swarms = std::make_unique<TestSwarms>(*host);
        ASSERT_TRUE(swarms->Loaded()) << Log();
        CallClear(clear, 1);
    }

    void TearDown() override
    {
        swarms.reset();
        KelvaneEffects::TearDown();
    }

    // The one ribbon in the world, or null.
    Ribbon3D* ShownRibbon()
    {
        const std::vector<Drawable3D*> drawn = DrawablesUnder(World());
        // More than one drawable also gives null, so a test that shows the axes as well has to
        // look through DrawablesUnder itself.
        return drawn.size() == 1 ? dynamic_cast<Ribbon3D*>(drawn[0]) : nullptr;
    }

    // A frame: Clear3D, then the ribbon's call.
    bool Frame(const RibbonWords& words)
    {
        CallClear(clear, 1);
        return CallRibbons(ribbon, 1, words);
    }

    std::unique_ptr<TestSwarms> swarms;
    TrackEvent clear, ribbon, show;
};

// Keeps the calls in recorded order and leaves the given list alone, so one recording can be
// searched for several names.
GLCallList Named(const GLCallList& calls, const std::string& name)
{
    GLCallList found;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                 [&](const GLCall& call) { return call.name == name; });
    return found;
}

TEST_F(RibbonEffect, TenParticlesBySegmentsOfThreeGoOutInOneMultiDraw)
{
    RibbonWords words{kLine, kWorldName};
    ASSERT_TRUE(CallRibbons(ribbon, 0, words));
    // A result of 2 means this call built the ribbon; the frame after it gives 1 because the
    // stable swarm's ribbon was kept.
    EXPECT_EQ(ribbon.state.result, 2);
    ASSERT_TRUE(Frame(words));
    EXPECT_EQ(ribbon.state.result, 1);
    ClearRecordedGLCalls();
    ASSERT_TRUE(CallShow(show, 1));
    const GLCallList calls = TakeRecordedGLCalls();
    // After the mode and the number of strips come pairs of first vertex and vertex count: 0 and
    // 6, 6 and 6, 12 and 6, 18 and 2.
    EXPECT_EQ(Named(calls, "glMultiDrawArrays"),
              (GLCallList{{"glMultiDrawArrays", {GL_QUAD_STRIP, 4, 0, 6, 6, 6, 12, 6, 18, 2}}}));
    EXPECT_TRUE(Named(calls, "glDrawArrays").empty());
    CallRibbons(ribbon, -1, words);
    EXPECT_EQ(ribbon.slot, nullptr);
    EXPECT_EQ(Log(), "");
}

// Particle i of line10 has the bytes A 0x80, R 0x10 (i + 1), G 0x20,
// B 0x30; OpenGL gets R, G, B and the alpha word.
TEST_F(RibbonEffect, ParticleColoursReachOpenGLAsRGBWithTheAlphaWord)
{
    RibbonWords words{kLine, kWorldName};
    words.alpha = 0xA5;
    CallRibbons(ribbon, 0, words);
    Frame(words);
    ClearRecordedGLCalls();
    CallShow(show, 1);
    const GLCallList pointers = Named(TakeRecordedGLCalls(), "glColorPointer");
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_EQ(pointers[0].args[0], 4);
    EXPECT_EQ(pointers[0].args[1], GL_UNSIGNED_BYTE);
    // The recorder holds the pointer argument as an integer. The bytes belong to the ribbon, so
    // they are compared with its own array before being read, and the event is ended only after
    // the loop.
    const auto* bytes = reinterpret_cast<const uint8_t*>(
        static_cast<std::uintptr_t>(pointers[0].args[3]));
    ASSERT_EQ(bytes, ShownRibbon()->GetColors());
    for (int v = 0; v < 20; ++v) {
        // Two vertices share a particle, so v / 2 is its index: vertex 7 belongs to particle 3 and
        // has red 0x40.
        const uint8_t expected[4] = {static_cast<uint8_t>(0x10 * (v / 2 + 1)), 0x20, 0x30, 0xA5};
        EXPECT_TRUE(std::equal(expected, expected + 4, bytes + 4 * v)) << "vertex " << v;
    }
    CallRibbons(ribbon, -1, words);
}

TEST_F(RibbonEffect, QuaternionWordsOfTenThousandTurnItAQuarterAboutZ)
{
    RibbonWords words{kLine, kWorldName};
    // Equal z and w mean a half angle of 45 degrees, a quarter turn in all. Their length must be
    // divided out, as 10000 each is no unit quaternion.
    words.qz = 10000;
    words.qw = 10000;
    words.scale = 200000;
    words.x = 1500;
    CallRibbons(ribbon, 0, words);
    Frame(words);
    const Transform3D& placed = ShownRibbon()->transform;
    // The scale is already multiplied into the rotation: 200000 is a factor of 2, so the turn's
    // entries of 1 and -1 become 2 and -2.
    const float expected[9] = {0, -2, 0, 2, 0, 0, 0, 0, 2};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(placed.rotation.m[i], expected[i], 1e-5f) << i;
    EXPECT_FLOAT_EQ(placed.translation.x, 1.5f);
    EXPECT_FLOAT_EQ(placed.translation.z, -10.0f);
    CallRibbons(ribbon, -1, words);
}

// A stable swarm is fetched once and the ribbon built from it kept: moving
// its particles changes nothing, its colours are refreshed.
TEST_F(RibbonEffect, StableSwarmIsAcquiredOnceAndItsRibbonKept)
{
    RibbonWords words{kLine, kWorldName};
    CallRibbons(ribbon, 0, words);
    Frame(words);
    Ribbon3D* built = ShownRibbon();
    ASSERT_NE(built, nullptr);
    // A copy of all 60 floats (10 particles, 2 vertices, 3 coordinates), since comparing the live
    // array with itself would prove nothing.
    const std::vector<float> before(built->GetVertices(), built->GetVertices() + 60);
    swarms->Move(kLine, 0, 3000, 0, 0);
    for (int frame = 0; frame < 4; ++frame) {
        ASSERT_TRUE(Frame(words));
        EXPECT_EQ(ribbon.state.result, 1);
    }
    EXPECT_EQ(ShownRibbon(), built);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), built->GetVertices()));
    EXPECT_EQ(swarms->RecordedLines("swarms acquire line10"), 1);
    CallRibbons(ribbon, -1, words);
    EXPECT_EQ(swarms->RecordedLines("swarms release line10"), 1);
}

// An unstable swarm is fetched, built from and let go in every frame; the
// producer frees what it handed out at the release, so building after the
// release read freed memory.
TEST_F(RibbonEffect, UnstableSwarmIsFollowedFrameByFrame)
{
    RibbonWords words{kDrift, kWorldName};
    CallRibbons(ribbon, 0, words);
    for (int frame = 1; frame <= 3; ++frame) {
        swarms->Move(kDrift, 0, 1000 * frame, 0, 0);
        ASSERT_TRUE(Frame(words));
        EXPECT_EQ(ribbon.state.result, 2);
        Ribbon3D* shown = ShownRibbon();
        ASSERT_NE(shown, nullptr);
        const float* v = shown->GetVertices();
        for (int i = 0; i < 10; ++i) {
            // The ten particles are centred on x = 0, from -4.5 to 4.5. Move sets an offset rather
            // than adding to the last: in frame 3 the lower edge is at 3 - 0.5 = 2.5.
            EXPECT_FLOAT_EQ(v[6 * i], static_cast<float>(i) - 4.5f);
            EXPECT_FLOAT_EQ(v[6 * i + 1], static_cast<float>(frame) - 0.5f) << "particle " << i;
        }
        EXPECT_TRUE(shown->HasColors());
    }
    // The start and three frames each acquire once. One of the four is still held here, and ending
    // the event releases it.
    EXPECT_EQ(swarms->RecordedLines("swarms acquire drift10"), 4);
    EXPECT_EQ(swarms->RecordedLines("swarms release drift10"), 3);
    CallRibbons(ribbon, -1, words);
    EXPECT_EQ(swarms->RecordedLines("swarms release drift10"), 4);
}

// A "stable" swarm whose particle count changes is built anew: refreshing
// the colours of the old count read past the end of the new arrays.
TEST_F(RibbonEffect, StableSwarmWhoseCountChangesIsBuiltAnew)
{
    RibbonWords words{kLine, kWorldName};
    CallRibbons(ribbon, 0, words);
    Frame(words);
    swarms->Reshape(kLine, 4, true, true, true);
    ASSERT_TRUE(Frame(words));
    EXPECT_EQ(ribbon.state.result, 2);
    ASSERT_NE(ShownRibbon(), nullptr);
    EXPECT_EQ(ShownRibbon()->ParticleCount(), 4);
    // Four particles by the default segment of three leave 3 and 1, so 6 and 2 vertices.
    EXPECT_EQ(Strips(ShownRibbon()->GetStripCounts(), ShownRibbon()->GetStripCount()),
              (std::vector<int32_t>{6, 2}));
    Frame(words);
    EXPECT_EQ(ribbon.state.result, 1);
    swarms->Reshape(kLine, 10, true, true, true);
    Frame(words);
    EXPECT_EQ(ShownRibbon()->ParticleCount(), 10);
    // Both rebuilds read the swarm acquired at the start: a changed count calls for a new ribbon,
    // not for a new acquisition.
    EXPECT_EQ(swarms->RecordedLines("swarms acquire line10"), 1);
    CallRibbons(ribbon, -1, words);
}

struct EmptyCase {
    const char* name;
    int32_t count;
    bool positions;
};

void PrintTo(const EmptyCase& c, std::ostream* out)
{
    *out << c.name;
}

// RibbonEffect is a gtest fixture already, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class EmptySwarm : public RibbonEffect, public ::testing::WithParamInterface<EmptyCase> {};

// Fewer than one particle, or no positions: an empty ribbon that draws
// nothing (building one divided by zero), built anew once particles come.
TEST_P(EmptySwarm, GivesAnEmptyRibbonUntilParticlesCome)
{
    const EmptyCase& c = GetParam();
    for (bool stable : {true, false}) {
        swarms->Reshape(kLine, c.count, c.positions, true, stable);
        RibbonWords words{kLine, kWorldName};
        // A fresh event for each round, ended before it goes out of scope, so the unstable round
        // takes over nothing from the stable one.
        TrackEvent event;
        ASSERT_TRUE(CallRibbons(event, 0, words));
        CallClear(clear, 1);
        ASSERT_TRUE(CallRibbons(event, 1, words));
        ASSERT_NE(ShownRibbon(), nullptr);
        EXPECT_EQ(ShownRibbon()->GetStripCount(), 0);
        ClearRecordedGLCalls();
        CallShow(show, 1);
        const GLCallList calls = TakeRecordedGLCalls();
        EXPECT_TRUE(Named(calls, "glMultiDrawArrays").empty());
        EXPECT_TRUE(Named(calls, "glDrawArrays").empty());
        swarms->Reshape(kLine, 10, true, true, stable);
        CallClear(clear, 1);
        CallRibbons(event, 1, words);
        // In the NoPositions case the producer's count is 10 before and after, so comparing its
        // two counts would miss the change. The empty ribbon's own ParticleCount() of 0 is what
        // differs.
        EXPECT_EQ(event.state.result, 2);
        ASSERT_NE(ShownRibbon(), nullptr);
        EXPECT_EQ(ShownRibbon()->GetStripCount(), 4);
        CallRibbons(event, -1, words);
    }
    EXPECT_EQ(Log(), "");
}

INSTANTIATE_TEST_SUITE_P(Swarms, EmptySwarm,
                         ::testing::Values(EmptyCase{"NoParticles", 0, true},
                                           EmptyCase{"NegativeCount", -7, true},
                                           EmptyCase{"NoPositions", 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RibbonEffect, TheEmptySwarmOfTheProducerDrawsNothing)
{
    RibbonWords words{kEmpty, kWorldName};
    CallRibbons(ribbon, 0, words);
    ASSERT_TRUE(Frame(words));
    ASSERT_NE(ShownRibbon(), nullptr);
    EXPECT_EQ(ShownRibbon()->GetStripCount(), 0);
    EXPECT_EQ(ShownRibbon()->GetConstantColor(), 0xFFFFFFFFu);
    CallRibbons(ribbon, -1, words);
}

TEST_F(RibbonEffect, SwarmMissingAtTheStartLeavesTheEventWithoutARibbon)
{
    RibbonWords words{kMissing, kWorldName};
    EXPECT_TRUE(CallRibbons(ribbon, 0, words));
    EXPECT_TRUE(Frame(words));
    EXPECT_EQ(ribbon.state.result, 1);
    EXPECT_EQ(World().ChildCount(), 1);  // the camera
    EXPECT_TRUE(CallRibbons(ribbon, -1, words));
    // The calls succeed all the same, and the message appears once although a frame ran after the
    // start.
    EXPECT_EQ(Log(), "ShowRibbons3D could not find the swarm named no-such-swarm");
    EXPECT_EQ(Library().Records().Count(), 0);
}

TEST_F(RibbonEffect, MovingSwarmThatGoesMissingTakesTheRibbonAlong)
{
    RibbonWords words{kDrift, kWorldName};
    CallRibbons(ribbon, 0, words);
    Frame(words);
    words.swarm = kMissing;
    EXPECT_TRUE(Frame(words));
    EXPECT_EQ(World().ChildCount(), 1);
    // The name is valid again, yet the ribbon stays away: once the swarm was lost the event does
    // not acquire it anew, so the count below remains at 2, the start and the first frame.
    words.swarm = kDrift;
    EXPECT_TRUE(Frame(words));
    EXPECT_EQ(World().ChildCount(), 1);
    CallRibbons(ribbon, -1, words);
    EXPECT_EQ(swarms->RecordedLines("swarms acquire drift10"), 2);
    EXPECT_EQ(swarms->RecordedLines("swarms release drift10"), 2);
}

TEST_F(RibbonEffect, RibbonInAGroupWithItsAxes)
{
    GroupWords group{AddName("ribbon-holder")};
    group.y = 2000;
    TrackEvent groupEvent;
    CallGroup(groupEvent, 0, group);
    RibbonWords words{kLine, group.name};
    words.axes = 1;
    words.blendSrc = GL_SRC_ALPHA;
    words.blendDst = GL_ONE_MINUS_SRC_ALPHA;
    CallRibbons(ribbon, 0, words);
    // The group goes into the cleared world before the ribbon, which hangs under it; at the end
    // the ribbon's event is closed before its parent's.
    CallClear(clear, 1);
    CallGroup(groupEvent, 1, group);
    CallRibbons(ribbon, 1, words);
    const std::vector<Drawable3D*> drawn = DrawablesUnder(World());
    // The ribbon comes first and its axes second, both at the same depth.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NE(dynamic_cast<Ribbon3D*>(drawn[0]), nullptr);
    EXPECT_TRUE(drawn[0]->IsBlended());
    EXPECT_EQ(drawn[1]->transform.translation.z, drawn[0]->transform.translation.z);
    CallRibbons(ribbon, -1, words);
    CallGroup(groupEvent, -1, group);
    EXPECT_EQ(Log(), "");
}

}  // namespace
