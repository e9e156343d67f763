// The painter's primitives, bevels and clip stack, call by call.

#include "gui_recorded_fixture.h"

#include <functional>

namespace {

using S = GLStateId;
constexpr uint32_t kRed = 0xFFFF0000;
// The state cache's colour at the start of a test, and so the one a primitive must put back.
constexpr uint32_t kWhite = 0xFFFFFFFF;

// One painter call with the glBegin mode and the vertices it must send, in order.
struct PrimitiveCase {
    const char* name;
    std::function<void(GUIPainter&)> draw;
    GLenum mode;
    std::vector<std::pair<double, double>> vertices;
};

// Lines end at start plus length: 3 + 10 = 13. The rectangles differ at their far edges. For (10,
// 20) sized 5 x 3, FillRect goes right to 10 + 5 = 15 and down to 20 + 3 - 1 = 22, while DrawRect
// takes one off both and ends at (14, 22).
const PrimitiveCase kPrimitives[] = {
    {"Point", [](GUIPainter& p) { p.DrawPoint(3, 4, kRed); }, GL_POINTS, {{3, 4}}},
    {"HLine", [](GUIPainter& p) { p.DrawHLine(3, 4, 10, kRed); }, GL_LINES, {{3, 4}, {13, 4}}},
    {"VLine", [](GUIPainter& p) { p.DrawVLine(3, 4, 10, kRed); }, GL_LINES, {{3, 4}, {3, 14}}},
    {"FillRectRightAtWidthBottomAtHeightLessOne",
     [](GUIPainter& p) { p.FillRect(10, 20, 5, 3, kRed); }, GL_TRIANGLE_STRIP,
     {{10, 20}, {15, 20}, {10, 22}, {15, 22}}},
    {"DrawRectInsideItsSize", [](GUIPainter& p) { p.DrawRect(10, 20, 5, 3, kRed); },
     GL_LINE_LOOP, {{10, 20}, {14, 20}, {14, 22}, {10, 22}}},
    {"Line", [](GUIPainter& p) { p.DrawLine(1, 2, 30, 40, kRed); }, GL_LINES,
     {{1, 2}, {30, 40}}},
};

// GoogleTest puts this in the test's name, so case names must be unique and made of letters,
// digits or underscores.
std::string CaseName(const ::testing::TestParamInfo<PrimitiveCase>& info)
{
    return info.param.name;
}

class PainterPrimitiveTest : public RecordedGUITest,
                             public ::testing::WithParamInterface<PrimitiveCase> {};

// One glBegin/glEnd pair around exactly the listed vertices, the colour
// pushed before and restored after.
TEST_P(PainterPrimitiveTest, OneBeginEndPairInItsColour)
{
    // SetUp has cleared the calls of the installation, so the recording holds this one primitive.
    GetParam().draw(Painter());
    GLCallList expected = {ColourCall(kRed), {"glBegin", {GetParam().mode}}};
    for (const auto& v : GetParam().vertices) {
        expected.push_back({"glVertex2d", {v.first, v.second}});
    }
    expected.push_back({"glEnd", {}});
    expected.push_back(ColourCall(kWhite));
    EXPECT_TRUE(GLCallsAre(TakeRecordedGLCalls(), expected));
    // The last recorded call shows OpenGL's colour; this shows that the cache agrees with it.
    EXPECT_EQ(GetGLState(S::Color), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Primitives, PainterPrimitiveTest, ::testing::ValuesIn(kPrimitives),
                         CaseName);

TEST_F(RecordedGUITest, PrimitiveInTheCurrentColourSendsNoColour)
{
    // White is already current, so neither the push nor the restore changes anything, and the
    // cache sends no call.
    Painter().FillRect(0, 0, 4, 4, kWhite);
    EXPECT_EQ(CountCalls(TakeRecordedGLCalls(), "glColor4d"), 0);
}

TEST_F(RecordedGUITest, RunOfOneColourSendsOneColourCall)
{
    // This sends the single colour call. Each primitive then pushes and restores red over red, and
    // the two per round make 10 begin/end pairs.
    SetGLState(S::Color, kRed);
    for (int i = 0; i < 5; ++i) {
        Painter().FillRect(i * 10, 0, 8, 8, kRed);
        Painter().DrawLine(0, i, 50, i, kRed);
    }
    const GLCallList calls = TakeRecordedGLCalls();
    EXPECT_TRUE(GLCallsAre(CallsNamed(calls, "glColor4d"), {ColourCall(kRed)}));
    EXPECT_EQ(CountCalls(calls, "glBegin"), 10);
    EXPECT_EQ(CountCalls(calls, "glEnd"), 10);
}

TEST_F(RecordedGUITest, BevelIsFourLinesLightFirst)
{
    const uint32_t light = 0xFFC0C0C0;
    const uint32_t dark = 0xFF202020;
    Painter().DrawBevel(0, 0, 10, 10, light, dark);
    const GLCallList calls = TakeRecordedGLCalls();
    const GLCallList vertices = CallsNamed(calls, "glVertex2d");
    // The pairs are the top, left, bottom and right edge; the first two are light, the last two
    // dark.
    const GLCallList expected = {
        {"glVertex2d", {0, 0}},  {"glVertex2d", {10, 0}},  {"glVertex2d", {0, 0}},
        {"glVertex2d", {0, 10}}, {"glVertex2d", {0, 10}},  {"glVertex2d", {10, 10}},
        {"glVertex2d", {10, 0}}, {"glVertex2d", {10, 10}},
    };
    EXPECT_TRUE(GLCallsAre(vertices, expected));
    const GLCallList colours = CallsNamed(calls, "glColor4d");
    // Each of the four lines sets its colour and then restores white, giving eight calls. The even
    // indices are the lines' colours, the odd ones the restores.
    ASSERT_EQ(colours.size(), 8u);
    EXPECT_EQ(colours[0], ColourCall(light));
    EXPECT_EQ(colours[2], ColourCall(light));
    EXPECT_EQ(colours[4], ColourCall(dark));
    EXPECT_EQ(colours[6], ColourCall(dark));
}

// One push or pop and the state it must leave. The four edges are used by a push and are zero for
// a pop; calls, depth and bounds are checked for both.
struct ClipStep {
    bool push;
    int32_t left, right, top, bottom;
    GLCallList expected;
    int32_t depth;
    std::array<int32_t, 4> bounds;  // ClipMinX, ClipMaxX, ClipMinY, ClipMaxY after the step
};

// OpenGL keeps points where a * x + b * y + d >= 0. An upper limit is therefore (-1, 0, 320),
// which keeps x <= 320, and a lower limit has its value negated: (1, 0, -10) keeps x >= 10.
GLCall Plane(GLenum plane, double a, double b, double d)
{
    return {"glClipPlane", {plane, a, b, 0.0, d}};
}

// Expected once, at the first push; the four disables below are expected when the last clip is
// popped.
const GLCallList kPlanesOn = {{"glEnable", {GL_CLIP_PLANE0}},
                              {"glEnable", {GL_CLIP_PLANE1}},
                              {"glEnable", {GL_CLIP_PLANE2}},
                              {"glEnable", {GL_CLIP_PLANE3}}};
const GLCallList kPlanesOff = {{"glDisable", {GL_CLIP_PLANE0}},
                               {"glDisable", {GL_CLIP_PLANE1}},
                               {"glDisable", {GL_CLIP_PLANE2}},
                               {"glDisable", {GL_CLIP_PLANE3}}};

// Takes a by value, so the shared plane lists stay unchanged. The order of the arguments is the
// order of the expected calls.
GLCallList Join(GLCallList a, const GLCallList& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The cache starts at ClipMinX 0, ClipMaxX 1000, ClipMinY 0, ClipMaxY 700.
TEST_F(RecordedGUITest, ClipStackPushesOnlyWhatTightens)
{
    // In the second step 400 and -5 lie outside the current 320 and 0, so just the left edge 10
    // and the bottom edge 100 are sent. A pop sends the edges that differ from the clip below it:
    // leaving the fourth clip resends four, leaving the third, which tightened nothing, sends
    // none. The first push sets its edges before enabling the planes, and the last pop disables
    // them before widening the edges.
    const ClipStep steps[] = {
        {true, 0, 320, 0, 240,
         Join({Plane(GL_CLIP_PLANE0, -1, 0, 320), Plane(GL_CLIP_PLANE2, 0, -1, 240)}, kPlanesOn),
         1, {0, 320, 0, 240}},
        {true, 10, 400, -5, 100,
         {Plane(GL_CLIP_PLANE1, 1, 0, -10), Plane(GL_CLIP_PLANE2, 0, -1, 100)}, 2,
         {10, 320, 0, 100}},
        // Containing the current rectangle: nothing pushed, depth still grows.
        {true, -50, 900, -50, 900, {}, 3, {10, 320, 0, 100}},
        {true, 20, 300, 30, 90,
         {Plane(GL_CLIP_PLANE1, 1, 0, -20), Plane(GL_CLIP_PLANE0, -1, 0, 300),
          Plane(GL_CLIP_PLANE3, 0, 1, -30), Plane(GL_CLIP_PLANE2, 0, -1, 90)},
         4, {20, 300, 30, 90}},
        {false, 0, 0, 0, 0,
         {Plane(GL_CLIP_PLANE1, 1, 0, -10), Plane(GL_CLIP_PLANE0, -1, 0, 320),
          Plane(GL_CLIP_PLANE3, 0, 1, 0), Plane(GL_CLIP_PLANE2, 0, -1, 100)},
         3, {10, 320, 0, 100}},
        {false, 0, 0, 0, 0, {}, 2, {10, 320, 0, 100}},
        {false, 0, 0, 0, 0,
         {Plane(GL_CLIP_PLANE1, 1, 0, 0), Plane(GL_CLIP_PLANE2, 0, -1, 240)}, 1,
         {0, 320, 0, 240}},
        {false, 0, 0, 0, 0,
         Join(kPlanesOff, {Plane(GL_CLIP_PLANE0, -1, 0, 1000), Plane(GL_CLIP_PLANE2, 0, -1, 700)}),
         0, {0, 1000, 0, 700}},
    };
    int index = 0;
    for (const ClipStep& step : steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        if (step.push) {
            EXPECT_EQ(Painter().PushClip(step.left, step.right, step.top, step.bottom), step.depth);
        } else {
            Painter().PopClip();
        }
        // Taking the calls also empties the recording, so each step is compared with its own
        // calls.
        EXPECT_TRUE(GLCallsAre(TakeRecordedGLCalls(), step.expected));
        EXPECT_EQ(Painter().ClipDepth(), step.depth);
        EXPECT_EQ(static_cast<int32_t>(GetGLState(S::ClipMinX)), step.bounds[0]);
        EXPECT_EQ(static_cast<int32_t>(GetGLState(S::ClipMaxX)), step.bounds[1]);
        EXPECT_EQ(static_cast<int32_t>(GetGLState(S::ClipMinY)), step.bounds[2]);
        EXPECT_EQ(static_cast<int32_t>(GetGLState(S::ClipMaxY)), step.bounds[3]);
    }
}

TEST_F(RecordedGUITest, TwoHundredFiftyFiveNestedClipsFit)
{
    for (int i = 1; i <= 255; ++i) {
        // The same rectangle each time tightens nothing after the first push, but every push still
        // takes a stack entry and returns the new depth.
        ASSERT_EQ(Painter().PushClip(0, 100, 0, 100), i);
    }
    for (int i = 0; i < 255; ++i) {
        Painter().PopClip();
    }
    EXPECT_EQ(GetGLState(S::ClipPlanes), 0u);
}

using PainterDeathTest = RecordedGUITest;

TEST_F(PainterDeathTest, TwoHundredFiftySixthClipEndsTheProcess)
{
    // GoogleTest runs the statement in a child process, so the painter of this process keeps its
    // empty stack. The 256th push is the one that ends the child.
    EXPECT_DEATH(
        {
            for (int i = 0; i < 256; ++i) {
                Painter().PushClip(0, 100, 0, 100);
            }
        },
        "programming error: GUI clip stack overflow");
}

TEST_F(PainterDeathTest, PopWithNothingPushedEndsTheProcess)
{
    EXPECT_DEATH(Painter().PopClip(), "programming error: GUI clip stack popped while empty");
}

// Tests install painters of their own; SetPainter deletes the previous one
// through the base type.
TEST_F(RecordedGUITest, InstalledPainterIsDeletedThroughItsBase)
{
    // Static because a local struct cannot use its function's automatic variables.
    static bool destroyed = false;
    struct OwnPainter : GUIPainter {
        ~OwnPainter() override { destroyed = true; }
    };
    SetPainter(new OwnPainter());
    // Installing OwnPainter deleted the fixture's painter, not an OwnPainter. The reset clears a
    // true left by an earlier run in the same process, as the flag is static.
    destroyed = false;
    // Deletes the OwnPainter through a GUIPainter pointer; its destructor runs because the base's
    // is virtual.
    SetPainter(new GUIPainter());
    EXPECT_TRUE(destroyed);
}

}  // namespace
