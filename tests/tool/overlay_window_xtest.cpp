// The overlay on real Mesa OpenGL: what it draws over a known picture, and
// that the demo finds every state as it left it, even a demo that leaves
// states which would hide or spoil the overlay.

#include "gl_state_cache.h"
#include "gl_state_readback.h"
#include "gl_test_window.h"
#include "gui_test_support.h"
#include "log.h"
#include "overlay.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The window, the state cache and the overlays are all made with this one size, and CountPanel
// reads exactly this area.
constexpr int kWidth = 480;
constexpr int kHeight = 360;

// The viewport of a 4:3 demo shown letterboxed: the panel lies in the bar.
constexpr int kBarHeight = 60;

// Channels from 0 to 255 held as int, so that sums and multiples of them do not overflow.
struct Rgb {
    int r, g, b;
};

bool operator==(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

Rgb ToRgb(const TestPixel& p) { return {p.r, p.g, p.b}; }

// Packs a colour as alpha, red, green, blue from the top byte down: {224, 128, 32} becomes
// 0xFFE08020.
uint32_t Opaque(const Rgb& c) { return 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b; }

bool Inside(const OverlayRect& r, int x, int y)
{
    // The right and bottom edges are outside, so two bands that touch share no pixel.
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

// What a drawing did to a picture of one colour.
struct PanelCount {
    int outsideChanged = 0;  // pixels outside the panel that are not the picture
    int insideUnchanged = 0; // pixels inside that still are
    int insideDark = 0;      // darker than a third of the picture
    int insideText = 0;      // near white
    int insideTotal = 0;
};

// Sorts each pixel of the window by whether it lies in the panel, then by its colour. The picture
// has to be of one known colour, neither black nor near white, or the counts of dark and text
// pixels tell nothing.
PanelCount CountPanel(const Rgb& picture, const OverlayRect& panel)
{
    // Rows come from the top of the window down, the same way the panel's y counts.
    const std::vector<TestPixel> pixels = ReadPixelsFromTop(0, 0, kWidth, kHeight);
    const int pictureSum = picture.r + picture.g + picture.b;
    PanelCount count;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb p = ToRgb(pixels[y * kWidth + x]);
            if (!Inside(panel, x, y)) {
                count.outsideChanged += p == picture ? 0 : 1;
                continue;
            }
            ++count.insideTotal;
            count.insideUnchanged += p == picture ? 1 : 0;
            // For the picture {224, 128, 32}, with a sum of 384, a pixel is dark when its channels
            // add up to less than 128.
            count.insideDark += 3 * (p.r + p.g + p.b) < pictureSum ? 1 : 0;
            count.insideText += p.r > 220 && p.g > 220 && p.b > 220 ? 1 : 0;
        }
    }
    return count;
}

void ClearTo(const Rgb& picture)
{
    // Goes through the cache, so that its record and OpenGL stay in step. glClear does not heed
    // the viewport, so the bars are filled too.
    PushGLState(GLStateId::ClearColor, Opaque(picture));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    PopGLState(GLStateId::ClearColor);
}

OverlayStatus StatusWithError()
{
    OverlayStatus status;
    status.demoTime = 83456;
    status.frameMilliseconds = 4.2;
    status.framesPerSecond = 59.9;
    status.paused = true;
    status.looping = true;
    status.loopStart = 80000;
    status.loopEnd = 88000;
    // Two lines, so that the panel has four rows: the time, the frame cost and these.
    status.lastError = "demo.xml:12:5: expected end of element\nthe old demo plays on";
    return status;
}

// The player's cache, installed, with the letterboxed demo viewport.
class OverlayWindowTest : public ::testing::Test {
protected:
    // One window serves the whole suite, while each test gets a fresh cache from its own fixture
    // object.
    static void SetUpTestSuite() { ASSERT_EQ(OpenTestGLWindow(kWidth, kHeight), ""); }
    static void TearDownTestSuite() { CloseTestGLWindow(); }

    void SetUp() override
    {
        // The cache is installed before the first push, since the push and pop functions take no
        // cache and work on the installed one.
        InstallGLState(&cache);
        PushViewport(0, kBarHeight, kWidth, kHeight - 2 * kBarHeight);
        // glGetError gives one recorded error per call, so it is called until none is left; later
        // checks then see only what their own test caused.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override
    {
        // Popped while the cache is still installed, the reverse of SetUp.
        PopViewport();
        InstallGLState(nullptr);
    }

    // In place before the test body runs, so an overlay made there finds its font.
    FontWorkingDirectory directory;
    GLStateCache cache{kWidth, kHeight};
};

TEST_F(OverlayWindowTest, PanelDarkensItsAreaAndWritesTextLeavingTheRestOfTheWindow)
{
    ToolOverlay overlay(kWidth, kHeight);
    ASSERT_TRUE(overlay.HasFont());
    // Two quite different colours, so that the result does not hang on one picture.
    for (const Rgb picture : {Rgb{224, 128, 32}, Rgb{128, 192, 240}}) {
        ClearTo(picture);
        overlay.Draw(StatusWithError());
        const OverlayRect panel = overlay.LastPanel();
        // In whole-window pixels: the corner of the window, in the bar.
        EXPECT_LT(panel.y, kBarHeight);
        EXPECT_GT(panel.width, 200);
        const PanelCount count = CountPanel(picture, panel);
        EXPECT_EQ(count.outsideChanged, 0);
        // The panel has to change every pixel it covers, up to its edges.
        EXPECT_EQ(count.insideUnchanged, 0);
        // The remaining quarter leaves room for the letters, which are not dark.
        EXPECT_GT(count.insideDark, count.insideTotal * 3 / 4);
        EXPECT_GT(count.insideText, 300);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Each row of the key list is written, below the rows of the status.
TEST_F(OverlayWindowTest, KeyListWritesEveryKeyRowBelowTheStatus)
{
    ToolOverlay overlay(kWidth, kHeight);
    const Rgb picture{40, 90, 40};
    OverlayStatus status = StatusWithError();
    // Drawn only to learn the panel's height without keys; ClearTo wipes it before the picture
    // that is counted.
    overlay.Draw(status);
    const OverlayRect withoutKeys = overlay.LastPanel();
    status.showKeys = true;
    ClearTo(picture);
    overlay.Draw(status);
    const OverlayRect withKeys = overlay.LastPanel();
    // Has to hold before the difference is shared out below, or the bands would have no height.
    ASSERT_GT(withKeys.height, withoutKeys.height);
    // The growth of the panel is all key rows, so an equal share of it is the height of one.
    const int rowHeight = (withKeys.height - withoutKeys.height) / static_cast<int>(kToolKeyCount);
    const int firstKeyRow = withoutKeys.y + withoutKeys.height;
    for (std::size_t i = 0; i < kToolKeyCount; ++i) {
        const OverlayRect band{withKeys.x, firstKeyRow + static_cast<int>(i) * rowHeight,
                               withKeys.width, rowHeight};
        // The band counted as the inside: its pixels that are not the
        // panel's dark are the row's text.
        const PanelCount count = CountPanel(picture, band);
        // The other counts do not matter here, because the rest of the panel lies outside the band
        // and counts as changed.
        EXPECT_GT(count.insideTotal - count.insideDark, 10) << "row of " << kToolKeys[i].keys;
    }
}

// An error longer than the window is wide is wrapped onto rows of its own,
// every one inside the window.
TEST_F(OverlayWindowTest, LongErrorIsWrappedInsideTheWindow)
{
    ToolOverlay overlay(kWidth, kHeight);
    const Rgb picture{128, 192, 240};
    OverlayStatus status = StatusWithError();
    status.lastError.clear();
    overlay.Draw(status);
    const OverlayRect withoutError = overlay.LastPanel();
    // An error of one short line adds a single row, so the growth of the panel is the row's
    // height.
    status.lastError = "short";
    overlay.Draw(status);
    const int rowHeight = overlay.LastPanel().height - withoutError.height;
    status.lastError = "/home/maker/demos/showcase/description/demo.xml:1234:56: the element "
                       "'Event' is not allowed here; expected one of 'Param', 'Curve', 'Text'";
    ClearTo(picture);
    overlay.Draw(status);
    const OverlayRect panel = overlay.LastPanel();
    EXPECT_LE(panel.x + panel.width, kWidth);
    // Two rows or more for an error without a line break can only come from wrapping.
    EXPECT_GE(panel.height - withoutError.height, 2 * rowHeight);
    // The last wrapped row is written too.
    const OverlayRect lastRow{panel.x, panel.y + panel.height - rowHeight, panel.width,
                              rowHeight};
    const PanelCount count = CountPanel(picture, lastRow);
    EXPECT_GT(count.insideTotal - count.insideDark, 10);
}

// Every raw state the overlay could meet in a demo's frame and that would
// change what it draws, as names and values.
std::map<std::string, std::vector<double>> RawStates()
{
    std::map<std::string, std::vector<double>> states;
    const std::pair<const char*, GLenum> enables[] = {
        {"lighting", GL_LIGHTING},       {"fog", GL_FOG},
        {"cull face", GL_CULL_FACE},     {"alpha test", GL_ALPHA_TEST},
        {"stencil", GL_STENCIL_TEST},    {"scissor", GL_SCISSOR_TEST},
        {"logic op", GL_COLOR_LOGIC_OP}, {"stipple", GL_POLYGON_STIPPLE},
        {"texture 1D", GL_TEXTURE_1D},   {"texture 3D", GL_TEXTURE_3D},
        {"cube map", GL_TEXTURE_CUBE_MAP}, {"texgen s", GL_TEXTURE_GEN_S},
        {"texgen t", GL_TEXTURE_GEN_T},  {"light 0", GL_LIGHT0},
    };
    // Enables are kept as 0 or 1, so that one map of doubles holds every kind of state.
    for (const auto& [name, state] : enables)
        states[name] = {static_cast<double>(glIsEnabled(state))};
    const std::pair<const char*, GLenum> vectors[] = {
        {"modelview", GL_MODELVIEW_MATRIX},
        {"texture matrix", GL_TEXTURE_MATRIX},
        {"current colour", GL_CURRENT_COLOR},
        {"current normal", GL_CURRENT_NORMAL},
        {"current texture coordinates", GL_CURRENT_TEXTURE_COORDS},
        {"polygon mode", GL_POLYGON_MODE},
        {"cull face mode", GL_CULL_FACE_MODE},
        {"front face", GL_FRONT_FACE},
        {"program", GL_CURRENT_PROGRAM},
        {"active texture", GL_ACTIVE_TEXTURE},
        {"modelview depth", GL_MODELVIEW_STACK_DEPTH},
        {"texture matrix depth", GL_TEXTURE_STACK_DEPTH},
        {"attribute depth", GL_ATTRIB_STACK_DEPTH},
        {"scissor box", GL_SCISSOR_BOX},
    };
    for (const auto& [name, state] : vectors) {
        // Sixteen values are enough for a matrix, the largest answer here. Shorter answers leave
        // the filler in the rest, which is the same before and after and so does not disturb the
        // comparison.
        std::vector<GLdouble> values(16, -12345.0);
        glGetDoublev(state, values.data());
        states[name].assign(values.begin(), values.end());
    }
    GLint mode = 0;
    // The texture environment is not among the glGet states and needs its own query.
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    states["texture env mode"] = {static_cast<double>(mode)};
    return states;
}

// Every stack of the cache up to its top and every value state's stack, so
// that an entry pushed and not popped, or a top changed, shows.
std::vector<double> CacheStacks(const GLStateCache& c)
{
    // Flattens everything into one list, so that two snapshots can be compared with a single ==.
    std::vector<double> all;
    auto add = [&all](const auto* entries, int32_t top, auto value) {
        // The top goes in before the entries, so a push left behind shows even if it repeats the
        // value below it.
        all.push_back(top);
        // top is the index of the last entry, not a count, so it is included.
        for (int32_t i = 0; i <= top; ++i)
            all.push_back(value(entries[i]));
    };
    add(c.texture2D, c.texture2DTop, [](bool e) { return e ? 1.0 : 0.0; });
    add(c.boundTexture, c.boundTextureTop, [](uint32_t e) { return double(e); });
    add(c.matrixMode, c.matrixModeTop, [](uint32_t e) { return double(e); });
    for (int32_t i = 0; i <= c.viewportTop; ++i) {
        const ViewportEntry& v = c.viewport[i];
        all.insert(all.end(), {double(v.x), double(v.y), double(v.width), double(v.height)});
    }
    for (int32_t i = 0; i <= c.projectionTop; ++i) {
        const ProjectionEntry& p = c.projection[i];
        all.insert(all.end(),
                   {p.left, p.right, p.bottom, p.top, p.zNear, p.zFar, double(p.orthographic)});
    }
    for (int32_t id = 0; id < kGLStateCount; ++id)
        add(c.values[id], c.valueTop[id], [](uint32_t e) { return double(e); });
    return all;
}

// A fragment shader that paints everything green.
GLuint GreenProgram()
{
    // There is no vertex shader, so vertices still take the fixed path and only the colour
    // changes. An overlay drawn with this program would be green and fail the counts of dark and
    // near white pixels.
    const char* source = "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }";
    const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    const GLuint program = glCreateProgram();
    glAttachShader(program, shader);
    glLinkProgram(program);
    // OpenGL keeps an attached shader until its program goes, so the caller has only the program
    // to delete.
    glDeleteShader(shader);
    return program;
}

// States through the cache that a demo may leave, each one that would
// hide the overlay or move it if it were kept.
void PushDemoCachedStates(GLuint texture)
{
    PushProjection(-1, 1, -1, 1, 1, 10, false);
    PushMatrixMode(GL_TEXTURE);
    PushGLState(GLStateId::DepthTest, 1);
    PushGLState(GLStateId::DepthMask, 1);
    PushGLState(GLStateId::ColorMask, 0xC);
    PushGLState(GLStateId::Blend, 1);
    PushGLState(GLStateId::BlendSrc, GL_ONE);
    PushGLState(GLStateId::BlendDst, GL_ONE);
    PushGLState(GLStateId::BlendEquation, GL_FUNC_REVERSE_SUBTRACT);
    PushGLState(GLStateId::Color, 0x80FF00FF);
    PushGLState(GLStateId::ShadeModel, GL_FLAT);
    // These four leave a box of 70 by 50 pixels, far narrower than the panel.
    PushGLState(GLStateId::ClipMinX, 400);
    PushGLState(GLStateId::ClipMaxX, 470);
    PushGLState(GLStateId::ClipMinY, 300);
    PushGLState(GLStateId::ClipMaxY, 350);
    PushGLState(GLStateId::ClipPlanes, 1);
    PushTexture2D(true);
    PushBoundTexture(texture);
}

void PopDemoCachedStates()
{
    // Undoes PushDemoCachedStates, last push first. A state added there needs its pop here, or its
    // stack stays one entry too deep.
    PopBoundTexture();
    PopTexture2D();
    for (GLStateId id : {GLStateId::ClipPlanes, GLStateId::ClipMaxY, GLStateId::ClipMinY,
                         GLStateId::ClipMaxX, GLStateId::ClipMinX, GLStateId::ShadeModel,
                         GLStateId::Color, GLStateId::BlendEquation, GLStateId::BlendDst,
                         GLStateId::BlendSrc, GLStateId::Blend, GLStateId::ColorMask,
                         GLStateId::DepthMask, GLStateId::DepthTest})
        PopGLState(id);
    PopMatrixMode();
    PopProjection();
}

// Raw states the cache does not cover, as a careless demo might leave them.
void SetDemoRawStates(GLuint program)
{
    // Pushed so that the turn and shift below can be taken back; the test pops this matrix itself.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glRotatef(30.0f, 0.0f, 0.0f, 1.0f);
    glTranslatef(0.5f, -0.25f, -3.0f);
    // Ends in texture mode, the mode PushDemoCachedStates gave the cache, so that the cache and
    // OpenGL still agree when the overlay draws.
    glMatrixMode(GL_TEXTURE);
    glScalef(2.0f, 3.0f, 1.0f);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_FOG);
    glEnable(GL_CULL_FACE);
    // With both faces culled no polygon would be drawn at all.
    glCullFace(GL_FRONT_AND_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_ALPHA_TEST);
    // No fragment passes this test, whatever its alpha.
    glAlphaFunc(GL_NEVER, 0.0f);
    glEnable(GL_SCISSOR_TEST);
    // OpenGL counts from the bottom, so this is a square of 10 pixels in the lower right corner.
    glScissor(kWidth - 10, 0, 10, 10);
    glEnable(GL_COLOR_LOGIC_OP);
    // Would write zeros in place of any colour drawn.
    glLogicOp(GL_CLEAR);
    glEnable(GL_TEXTURE_CUBE_MAP);
    glEnable(GL_TEXTURE_GEN_S);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glNormal3f(0.25f, 0.5f, 0.75f);
    glTexCoord4f(0.125f, 0.25f, 0.375f, 0.5f);
    glUseProgram(program);
    glClearDepth(0.0);
    glClear(GL_DEPTH_BUFFER_BIT);
}

TEST_F(OverlayWindowTest, DemoFindsEveryStateAsItLeftIt)
{
    ToolOverlay overlay(kWidth, kHeight);
    const Rgb picture{200, 60, 120};
    // The picture is laid down first, since the scissor and colour mask set below would limit a
    // clear.
    ClearTo(picture);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    const GLuint program = GreenProgram();
    // Saves the enables, modes and functions in one step. Matrices and the current program are not
    // part of it and are put back by hand below.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    PushDemoCachedStates(texture);
    SetDemoRawStates(program);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Both snapshots are taken after the demo's states are set, as it is these the overlay must
    // give back and not the defaults.
    const auto rawBefore = RawStates();
    const std::vector<double> cacheBefore = CacheStacks(cache);

    overlay.Draw(StatusWithError());

    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const auto rawAfter = RawStates();
    for (const auto& [name, values] : rawBefore)
        EXPECT_EQ(rawAfter.at(name), values) << name;
    EXPECT_EQ(CacheStacks(cache), cacheBefore);
    // Equal stacks show only that the cache is as it was; this compares it with what OpenGL really
    // holds.
    ExpectOpenGLHoldsTheCache(cache, "the overlay");

    // The raw states go first: glPopAttrib brings OpenGL back to where it was before the cached
    // pushes, and the pops then bring the cache to the same point.
    glUseProgram(0);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    PopDemoCachedStates();
    glDeleteProgram(program);
    glDeleteTextures(1, &texture);
    // None of the demo's states hid the overlay or moved it.
    const PanelCount count = CountPanel(picture, overlay.LastPanel());
    EXPECT_EQ(count.outsideChanged, 0);
    EXPECT_GT(count.insideDark, count.insideTotal * 3 / 4);
    EXPECT_GT(count.insideText, 300);
}

// Includes the buffer binding because a bound unpack buffer turns the pointer given to a texture
// upload into an offset into that buffer.
std::vector<double> UnpackStates()
{
    std::vector<double> states;
    for (GLenum name : {GL_UNPACK_SWAP_BYTES, GL_UNPACK_LSB_FIRST, GL_UNPACK_ROW_LENGTH,
                        GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS, GL_UNPACK_ALIGNMENT,
                        GL_PIXEL_UNPACK_BUFFER_BINDING})
        states.push_back(GLInteger(name));
    return states;
}

// A demo may have set its own pixel unpacking and left an unpack buffer
// bound when the overlay is made: the font's atlas still reads its texels
// as given, and the demo's settings stay.
TEST_F(OverlayWindowTest, OverlayMadeAmidADemosPixelUnpackingDrawsTheSame)
{
    const Rgb picture{128, 192, 240};
    ClearTo(picture);
    // The reference comes from an overlay made and drawn under the ordinary settings.
    ToolOverlay(kWidth, kHeight).Draw(StatusWithError());
    const std::vector<TestPixel> reference = ReadPixelsFromTop(0, 0, kWidth, kHeight);

    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
    // 4 << 20 is 4 MiB, with no contents given, so texels read from here would not be the font's.
    glBufferData(GL_PIXEL_UNPACK_BUFFER, 4 << 20, nullptr, GL_STATIC_DRAW);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Each of these settings would misread the atlas: swapped bytes, rows taken as 1000 texels
    // long, a start 3 texels in, and rows padded to 8 bytes.
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_TRUE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 1000);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 3);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    const std::vector<double> before = UnpackStates();
    ClearTo(picture);
    ToolOverlay overlay(kWidth, kHeight);
    // Checked before the settings are undone, since afterwards a setting changed by the overlay
    // would no longer show.
    EXPECT_EQ(UnpackStates(), before);
    // Undone before Draw, so that only the making of the overlay meets the odd settings.
    glPopClientAttrib();
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glDeleteBuffers(1, &buffer);
    overlay.Draw(StatusWithError());
    const std::vector<TestPixel> drawn = ReadPixelsFromTop(0, 0, kWidth, kHeight);
    int different = 0;
    // Any difference counts, however small: the same text over the same picture must give the same
    // pixels.
    for (std::size_t i = 0; i < drawn.size(); ++i)
        different += ToRgb(drawn[i]) == ToRgb(reference[i]) ? 0 : 1;
    EXPECT_EQ(different, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

std::string ReadWholeFile(const std::string& path)
{
    // A file that is missing reads as an empty string, and the checks on the log then fail.
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(OverlayWindowTest, WithoutItsFontOnlyThePanelIsDrawnAndOneLineLogged)
{
    // Stands in for the fixture's directory while this test runs, so the overlay made below finds
    // no font.
    FontWorkingDirectory withoutFont(false);
    const std::string log = withoutFont.Scratch().File("log.txt");
    // Opened before the overlay is made, so that a line logged while it looks for its font is
    // caught.
    ASSERT_TRUE(OpenLog(log.c_str()));
    ToolOverlay overlay(kWidth, kHeight);
    const Rgb picture{224, 128, 32};
    // Two frames, so that a message repeated at each Draw would show as a second line.
    for (int frame = 0; frame < 2; ++frame) {
        ClearTo(picture);
        overlay.Draw(StatusWithError());
    }
    // Closed before it is read, so that everything written is in the file.
    CloseLog();
    EXPECT_FALSE(overlay.HasFont());
    const std::string written = ReadWholeFile(log);
    EXPECT_NE(written.find("FreeSerif.ttf"), std::string::npos) << written;
    // One newline is one line in the whole log, from making the overlay and both draws together.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
    const PanelCount count = CountPanel(picture, overlay.LastPanel());
    EXPECT_GT(overlay.LastPanel().width, 100);
    EXPECT_EQ(count.outsideChanged, 0);
    // Without letters nothing in the panel is brighter than its darkened ground, so here every
    // pixel counts and not just three quarters.
    EXPECT_EQ(count.insideDark, count.insideTotal);
    EXPECT_EQ(count.insideText, 0);
}

}  // namespace
