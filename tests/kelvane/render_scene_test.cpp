// The renderer's GL calls, seen through the GL-call recorder.
#include "camera3d.h"
#include "flat_rect3d.h"
#include "gl_recorder.h"
#include "gl_state_cache.h"
#include "render_visitor.h"
#include "test_drawable.h"
#include "world_node3d.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Builds the call expected for a packed ARGB colour: alpha sits at bit 24, red at 16, green at 8
// and blue at 0, and each byte is divided by 255. 0x8000FF00 thus becomes red 0, green 1, blue 0
// and alpha 128/255.
GLCall Color(uint32_t argb)
{
    auto channel = [argb](int shift) { return static_cast<double>((argb >> shift) & 0xFF) / 255.0; };
    return GLCall("glColor4d", {channel(16), channel(8), channel(0), channel(24)});
}

// OpenGL stores matrices by column, so the translation goes into elements 12 to 14. With no
// rotation or scale, element 0 is 1, which is what Find can search for.
GLCall Matrix(const char* name, float x, float y, float z)
{
    return GLCall(name, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1});
}

// The list ends by selecting GL_MODELVIEW again, because the projection is only visited and later
// matrix calls must not land on it.
GLCallList Frustum(double l, double r, double b, double t, double n, double f)
{
    return {{"glMatrixMode", {GL_PROJECTION}},
            {"glLoadIdentity", {}},
            {"glFrustum", {l, r, b, t, n, f}},
            {"glMatrixMode", {GL_MODELVIEW}}};
}

// A camera at the origin with the library's first frustum.
GLCallList SceneStart()
{
    GLCallList calls{{"glEnableClientState", {GL_VERTEX_ARRAY}}};
    // The camera's aspect of 4/3 gives the height: a half-width of 1 divided by 4/3 is 0.75. The
    // near and far distances are the fixture's 5 and 10000.
    for (const GLCall& call : Frustum(-1, 1, -0.75, 0.75, 5, 10000))
        calls.push_back(call);
    // Frustum has already ended in this mode, but the renderer sends it once more, and an exact
    // comparison needs both entries.
    calls.push_back({"glMatrixMode", {GL_MODELVIEW}});
    calls.push_back(Matrix("glLoadMatrixf", 0, 0, 0));
    return calls;
}

// Back to the 640 x 480 cache's own frustum.
GLCallList SceneEnd()
{
    GLCallList calls{{"glMatrixMode", {GL_TEXTURE}},
                     {"glLoadIdentity", {}},
                     {"glMatrixMode", {GL_MODELVIEW}},
                     {"glLoadIdentity", {}},
                     {"glDisableClientState", {GL_TEXTURE_COORD_ARRAY}},
                     {"glDisableClientState", {GL_COLOR_ARRAY}},
                     {"glDisableClientState", {GL_VERTEX_ARRAY}}};
    // Half of 640 and half of 480, with bottom at +240 and top at -240, so y grows downwards here,
    // unlike in the scene's own frustum.
    for (const GLCall& call : Frustum(-320, 320, 240, -240, 1, 1000))
        calls.push_back(call);
    return calls;
}

// Joins the parts in the order given; an empty part adds nothing.
GLCallList Concat(std::initializer_list<GLCallList> parts)
{
    GLCallList all;
    for (const GLCallList& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The index of the first call named name with first argument first, after
// position from; -1 when there is none.
int Find(const GLCallList& calls, const std::string& name, double first, size_t from = 0)
{
    // The emptiness check must precede args[0], since calls such as glLoadIdentity are recorded
    // without arguments. Passing an earlier result plus one as from walks on to the next match.
    for (size_t i = from; i < calls.size(); ++i)
        if (calls[i].name == name && !calls[i].args.empty() && calls[i].args[0] == first)
            return static_cast<int>(i);
    return -1;
}

int Count(const GLCallList& calls, const std::string& name)
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const GLCall& c) { return c.name == name; }));
}

// Gives each test a 640 x 480 state cache, a camera and a world that already contains the camera.
// A test adds its drawables, calls Render and examines the returned calls.
class RenderSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartGLRecording();
        InstallGLState(&cache);
        // Clearing comes after the cache is installed, so that anything recorded during the setup
        // stays out of the test's list.
        ClearRecordedGLCalls();
        world.AddChild(&camera, true);
    }

    // The installed pointer refers to a member of this fixture, so it is withdrawn before the
    // fixture is destroyed.
    void TearDown() override { InstallGLState(nullptr); }

    // Walks the world with a new visitor each time, so nothing collected for an earlier frame is
    // drawn again, and then takes whatever was recorded up to the end of the scene. The defaults
    // mean no clear, no flip and black as the clear colour.
    GLCallList Render(bool clear = false, bool flip = false, int32_t red = 0, int32_t green = 0,
                      int32_t blue = 0)
    {
        RenderVisitor visitor;
        world.Accept(visitor);
        visitor.RenderScene(clear, flip, 0, red, green, blue);
        return TakeRecordedGLCalls();
    }

    GLStateCache cache{640, 480};
    Camera3D camera{4.0f / 3.0f, 5.0f, 10000.0f};
    // Declared after the camera because it is built with the camera's address; members are
    // destroyed in reverse, so the camera outlives the world.
    WorldNode3D world{&camera};
};

TEST_F(RenderSceneTest, EachDrawableSendsExactlyItsCallsAndNothingBetween)
{
    FlatRect3D opaque(2, 2, 0xFFFF0000u);
    opaque.transform.translation = Vector3{0, 0, -10};
    FlatRect3D blended(4, 2, 0x8000FF00u);
    blended.transform.translation = Vector3{1, 2, -20};
    blended.SetBlendSrc(GL_SRC_ALPHA);
    blended.SetBlendDst(GL_ONE_MINUS_SRC_ALPHA);
    // The blended rectangle is added first on purpose: the expected list still has the opaque one
    // in front, so the order comes from the renderer's sorting and not from insertion.
    world.AddChild(&blended, true);
    world.AddChild(&opaque, true);

    // The colour channels are given in byte range: 16 and 32 are multiplied by 1/255, while 300
    // lies above the range and is expected as 1.0.
    const GLCallList calls = Render(true, false, 16, 32, 300);
    // The list is complete, so a redundant call fails the test as surely as a missing one. Each
    // blend factor is set on its own, which gives two glBlendFunc calls: first (GL_SRC_ALPHA,
    // GL_ZERO), then (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA). Restoring them takes two more. The
    // opaque rectangle sends no blend call at all, because its values already match the cache.
    const GLCallList expected = Concat(
        {{{"glClearColor", {16 * (1.0f / 255.0f), 32 * (1.0f / 255.0f), 1.0f, 0}},
          {"glClear", {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT}},
          {"glClearColor", {0, 0, 0, 0}}},
         SceneStart(),
         {{"glPushMatrix", {}},
          Matrix("glMultMatrixf", 0, 0, -10),
          {"glVertexPointer", {3, GL_FLOAT, 0, Address(opaque.GetVertices())}},
          {"glDisableClientState", {GL_COLOR_ARRAY}},
          Color(0xFFFF0000u),
          {"glDisableClientState", {GL_TEXTURE_COORD_ARRAY}},
          {"glDrawArrays", {GL_QUADS, 0, 4}},
          Color(0),
          Color(0xFFFFFFFFu),
          {"glBindBufferARB", {GL_ARRAY_BUFFER_ARB, 0}},
          {"glPopMatrix", {}},
          {"glDepthMask", {GL_FALSE}},
          {"glPushMatrix", {}},
          Matrix("glMultMatrixf", 1, 2, -20),
          {"glVertexPointer", {3, GL_FLOAT, 0, Address(blended.GetVertices())}},
          {"glDisableClientState", {GL_COLOR_ARRAY}},
          Color(0x8000FF00u),
          {"glDisableClientState", {GL_TEXTURE_COORD_ARRAY}},
          {"glEnable", {GL_BLEND}},
          {"glBlendFunc", {GL_SRC_ALPHA, GL_ZERO}},
          {"glBlendFunc", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
          {"glDrawArrays", {GL_QUADS, 0, 4}},
          Color(0),
          Color(0xFFFFFFFFu),
          {"glDisable", {GL_BLEND}},
          {"glBlendFunc", {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}},
          {"glBlendFunc", {GL_ZERO, GL_ZERO}},
          {"glBindBufferARB", {GL_ARRAY_BUFFER_ARB, 0}},
          {"glPopMatrix", {}},
          {"glDepthMask", {GL_TRUE}}},
         SceneEnd()});
    EXPECT_TRUE(GLCallsAre(calls, expected));
}

TEST_F(RenderSceneTest, ASceneDrawnAgainSendsTheSameCalls)
{
    FlatRect3D a(2, 2, 0xFFFF0000u), b(2, 2, 0x80FFFFFFu);
    // Changing the destination factor alone is enough to put a drawable in the blended group.
    b.SetBlendDst(GL_ONE);
    world.AddChild(&a, true);
    world.AddChild(&b, true);
    const GLCallList first = Render(true);
    // The cache drops values it already holds, so state left changed by the first frame would add
    // or remove calls in this one. Equal lists therefore show that a frame puts back what it
    // changes.
    const GLCallList second = Render(true);
    EXPECT_TRUE(GLCallsAre(second, first));
    // The resting values between frames: white, depth writes on and blending off.
    EXPECT_EQ(GetGLState(GLStateId::Color), 0xFFFFFFFFu);
    EXPECT_EQ(GetGLState(GLStateId::DepthMask), 1u);
    EXPECT_EQ(GetGLState(GLStateId::Blend), 0u);
}

TEST_F(RenderSceneTest, OpaqueFirstThenBlendedInReverseWithDepthWritesOffOnlyForThem)
{
    TestDrawable a, b, c, d;
    // Only b and d become blended. The opaque a and c keep the order they were added in, and d
    // then comes before b.
    b.SetBlendDst(GL_ONE);
    d.SetBlendDst(GL_ONE);
    for (TestDrawable* node : {&a, &b, &c, &d})
        world.AddChild(node, true);
    const GLCallList calls = Render();

    std::vector<double> order;
    // The fourth argument is the address of the vertex array, which identifies the drawable behind
    // each call.
    for (const GLCall& call : calls)
        if (call.name == "glVertexPointer")
            order.push_back(call.args[3]);
    EXPECT_EQ(order, (std::vector<double>{Address(a.Vertices()), Address(c.Vertices()),
                                          Address(d.Vertices()), Address(b.Vertices())}));
    const int maskOff = Find(calls, "glDepthMask", GL_FALSE);
    const int maskOn = Find(calls, "glDepthMask", GL_TRUE);
    // All four drawables send 3 as the first argument, so they are told apart by position: the
    // second glVertexPointer belongs to c and the third to d.
    const int drawC = Find(calls, "glVertexPointer", 3, Find(calls, "glVertexPointer", 3) + 1);
    const int drawD = Find(calls, "glVertexPointer", 3, drawC + 1);
    // The fourth glVertexPointer is b's, so the first glDrawArrays after it is the last draw of
    // the frame.
    const int lastDraw = Find(calls, "glDrawArrays", GL_TRIANGLES, Find(calls, "glVertexPointer", 3, drawD + 1));
    ASSERT_GE(maskOff, 0);
    EXPECT_GT(maskOff, drawC);
    EXPECT_LT(maskOff, drawD);
    EXPECT_GT(maskOn, lastDraw);
    // One switch off and one on serve the whole blended group; the mask is not toggled around each
    // drawable.
    EXPECT_EQ(Count(calls, "glDepthMask"), 2);
}

// One parameter of StripsTest: name becomes the suffix of the test's name, and indexed chooses
// between the element and the array form of the call.
struct StripCase {
    const char* name;
    bool indexed;
};

class StripsTest : public RenderSceneTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(StripsTest, SeveralStripsGoOutInOneMultiDraw)
{
    TestDrawable drawable(GL_TRIANGLE_STRIP);
    drawable.SetStrips({4, 3, 2});
    drawable.SetIndexed(GetParam().indexed);
    world.AddChild(&drawable, true);
    const GLCallList calls = Render();
    if (GetParam().indexed) {
        ASSERT_EQ(Count(calls, "glMultiDrawElements"), 1);
        // After the primitive, the strip count and the index type come pairs of index address and
        // index count, one pair for each strip.
        const GLCall expected("glMultiDrawElements",
                              std::vector<double>{GL_TRIANGLE_STRIP, 3, GL_UNSIGNED_SHORT,
                                                  Address(drawable.IndexArray(0)), 4,
                                                  Address(drawable.IndexArray(1)), 3,
                                                  Address(drawable.IndexArray(2)), 2});
        EXPECT_EQ(calls[Find(calls, "glMultiDrawElements", GL_TRIANGLE_STRIP)], expected);
    } else {
        ASSERT_EQ(Count(calls, "glMultiDrawArrays"), 1);
        // The pairs are first vertex and count. Strips of 4, 3 and 2 vertices lie one behind the
        // other, so they start at 0, at 0 + 4 = 4 and at 4 + 3 = 7.
        const GLCall expected("glMultiDrawArrays",
                              std::vector<double>{GL_TRIANGLE_STRIP, 3, 0, 4, 4, 3, 7, 2});
        EXPECT_EQ(calls[Find(calls, "glMultiDrawArrays", GL_TRIANGLE_STRIP)], expected);
    }
    // The multi-draw has to replace the single draws; a strip sent both ways would be drawn twice.
    EXPECT_EQ(Count(calls, "glDrawArrays") + Count(calls, "glDrawElements"), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StripsTest,
                         ::testing::Values(StripCase{"Arrays", false}, StripCase{"Indexed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderSceneTest, OneIndexedStripIsOneDrawElementsAndNoStripDrawsNothing)
{
    TestDrawable indexed, empty;
    indexed.SetIndexed(true);
    // An empty strip list is legal input and must not lead to a draw call with a count of zero.
    empty.SetStrips({});
    world.AddChild(&indexed, true);
    world.AddChild(&empty, true);
    const GLCallList calls = Render();
    ASSERT_EQ(Count(calls, "glDrawElements"), 1);
    EXPECT_EQ(calls[Find(calls, "glDrawElements", GL_TRIANGLES)],
              GLCall("glDrawElements",
                     {GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, Address(indexed.IndexArray(0))}));
    EXPECT_EQ(Count(calls, "glDrawArrays") + Count(calls, "glMultiDrawArrays"), 0);
    // The drawable without strips still has its matrix pushed and popped, so there are two pops
    // for one draw.
    EXPECT_EQ(Count(calls, "glPopMatrix"), 2);
}

TEST_F(RenderSceneTest, FlipExchangesBottomAndTop)
{
    const GLCallList calls = Render(false, true);
    // Searching for -1 finds the scene's frustum and not the closing one, whose left edge is -320.
    // Only bottom and top change places; left and right stay.
    EXPECT_EQ(calls[Find(calls, "glFrustum", -1)],
              GLCall("glFrustum", {-1, 1, 0.75, -0.75, 5, 10000}));
}

TEST_F(RenderSceneTest, CameraPlacementIsUndoneByTheViewMatrix)
{
    camera.transform.translation = Vector3{1, -2, 10};
    const GLCallList calls = Render();
    // The view matrix is the inverse of the camera's placement: a camera at (1, -2, 10) moves the
    // world by (-1, 2, -10).
    EXPECT_EQ(calls[Find(calls, "glLoadMatrixf", 1)], Matrix("glLoadMatrixf", -1, 2, -10));
}

TEST_F(RenderSceneTest, ASavedColourOfZeroIsSentAgainAfterEachDrawable)
{
    // This is the colour the renderer has to save and bring back, in place of the usual white.
    SetGLState(GLStateId::Color, 0);
    TestDrawable coloured;
    coloured.SetColors(true);
    world.AddChild(&coloured, true);
    const GLCallList calls = Render();
    const int draw = Find(calls, "glDrawArrays", GL_TRIANGLES);
    ASSERT_GE(draw, 0);
    // These checks step backwards from the draw: texture coordinates off, colour pointer set,
    // colour array on.
    EXPECT_EQ(calls[draw - 1], GLCall("glDisableClientState", {GL_TEXTURE_COORD_ARRAY}));
    EXPECT_EQ(calls[draw - 2], GLCall("glColorPointer", {4, GL_UNSIGNED_BYTE, 0,
                                                         Address(coloured.ColorBytes())}));
    EXPECT_EQ(calls[draw - 3], GLCall("glEnableClientState", {GL_COLOR_ARRAY}));
    // Drawing with a colour array leaves GL's current colour undefined while the cache still holds
    // the saved one, so setting that value alone would be dropped as unchanged. A different value
    // goes first to force the send: 1 when the saved colour is 0, and 0 when it is white, as in
    // the other tests.
    EXPECT_EQ(calls[draw + 1], Color(1));
    EXPECT_EQ(calls[draw + 2], Color(0));
}

TEST_F(RenderSceneTest, TexturedDrawableBindsItsTextureAndScalesItsCoordinates)
{
    TestDrawable textured;
    textured.SetTextured(true, true);
    world.AddChild(&textured, true);
    const GLCallList calls = Render();
    const int first = Find(calls, "glEnable", GL_TEXTURE_2D);
    ASSERT_GE(first, 0);
    // The coordinates are shorts, and the texture matrix scales them by 1/2048, so a stored 2048
    // reaches 1.0. The mode returns to GL_MODELVIEW before the draw. The texture matrix is not
    // reset right after it; the identity is loaded at the end of the scene, as SceneEnd lists.
    const GLCallList expected{{"glEnable", {GL_TEXTURE_2D}},
                              {"glBindTexture", {GL_TEXTURE_2D, 7}},
                              {"glEnableClientState", {GL_TEXTURE_COORD_ARRAY}},
                              {"glTexCoordPointer", {2, GL_SHORT, 0, Address(textured.TexCoordArray())}},
                              {"glMatrixMode", {GL_TEXTURE}},
                              {"glLoadIdentity", {}},
                              {"glScalef", {1.0f / 2048.0f, 1.0f / 2048.0f, 1.0f / 2048.0f}},
                              {"glMatrixMode", {GL_MODELVIEW}},
                              {"glDrawArrays", {GL_TRIANGLES, 0, 3}},
                              Color(0),
                              Color(0xFFFFFFFFu),
                              {"glDisable", {GL_TEXTURE_2D}},
                              {"glBindTexture", {GL_TEXTURE_2D, 0}}};
    EXPECT_TRUE(GLCallsAre(GLCallList(calls.begin() + first, calls.begin() + first + expected.size()),
                           expected));
}

TEST_F(RenderSceneTest, VertexBufferIsBoundOnlyAroundItsDrawable)
{
    TestDrawable buffered;
    buffered.SetVertexBuffer(9);
    world.AddChild(&buffered, true);
    const GLCallList calls = Render();
    const int bind = Find(calls, "glBindBufferARB", GL_ARRAY_BUFFER_ARB);
    ASSERT_GE(bind, 0);
    EXPECT_EQ(calls[bind], GLCall("glBindBufferARB", {GL_ARRAY_BUFFER_ARB, 9}));
    // The order matters: glVertexPointer takes the array buffer bound at that moment, so binding
    // it afterwards would leave the pointer referring to client memory.
    EXPECT_EQ(calls[bind + 1].name, "glVertexPointer");
    // Starting one past the first bind finds the unbinding, without which the next drawable's
    // client addresses would be read as offsets into buffer 9.
    EXPECT_EQ(calls[Find(calls, "glBindBufferARB", GL_ARRAY_BUFFER_ARB, bind + 1)],
              GLCall("glBindBufferARB", {GL_ARRAY_BUFFER_ARB, 0}));
}

TEST_F(RenderSceneTest, PointSpritesAreSizedPerStrip)
{
    TestDrawable sprites(GL_POINTS);
    sprites.SetPointSprites(true);
    sprites.SetStrips({5, 6});
    world.AddChild(&sprites, true);
    const GLCallList calls = Render();
    const int first = Find(calls, "glEnable", GL_POINT_SPRITE_ARB);
    ASSERT_GE(first, 0);
    // GL scales the point size by 1 / sqrt(c * d * d) at distance d when the first two factors are
    // 0. For size 2, c is 625 / 409600 / 4, about 0.00038147, so at distance 100 the 64-pixel
    // point shrinks by 0.512 to about 32.8 pixels. Doubling size quarters c and so doubles the
    // sprite.
    auto setup = [](float size) {
        return GLCallList{{"glPointSize", {64.0f}},
                          {"glPointParameterfvARB",
                           {GL_POINT_DISTANCE_ATTENUATION_ARB, 0.0f, 0.0f,
                            (625.0f / (640.0f * 640.0f)) / (size * size)}},
                          {"glPointParameterfARB", {GL_POINT_SIZE_MIN_ARB, 1.0f}},
                          {"glTexEnvf", {GL_POINT_SPRITE_ARB, GL_COORD_REPLACE_ARB, 1.0f}}};
    };
    // The strips have sizes 2 and 3, and since the size is GL state they cannot share one
    // multi-draw: the setup is repeated before each. The second strip starts at vertex 5, behind
    // the first one's five. Afterwards the point size returns to 1.
    const GLCallList expected =
        Concat({{{"glEnable", {GL_POINT_SPRITE_ARB}}},
                setup(2.0f),
                {{"glDrawArrays", {GL_POINTS, 0, 5}}},
                setup(3.0f),
                {{"glDrawArrays", {GL_POINTS, 5, 6}}, {"glDisable", {GL_POINT_SPRITE_ARB}},
                 {"glPointSize", {1.0f}}}});
    EXPECT_TRUE(GLCallsAre(GLCallList(calls.begin() + first, calls.begin() + first + expected.size()),
                           expected));
}

TEST_F(RenderSceneTest, WithoutACameraItOnlyClears)
{
    // This takes out the camera that SetUp added, although the world was also constructed with its
    // address.
    world.RemoveAllChildren();
    FlatRect3D rect(2, 2, 0xFFFF0000u);
    world.AddChild(&rect, true);
    const GLCallList calls = Render(true);
    // Neither the matrices nor the rectangle are sent. The clear itself does not depend on a
    // camera, and its default black needs no glClearColor because the cache already holds it.
    EXPECT_TRUE(GLCallsAre(calls, {{"glClear", {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT}}}));
}

}  // namespace
