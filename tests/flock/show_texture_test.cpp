// ShowTexture seen through the GL-call recorder, with Flock started by its
// Morvex_Init and the player's real registry and text table: the quad it
// draws from a 'TXTR' record, that every state it needs goes through the GL
// state cache and comes back, and what it does without a texture or
// without OpenGL.
#include "flock_exports.h"
#include "gl_recorder.h"
#include "gl_state_cache.h"
#include "morvex_texture.h"
#include "resource_registry.h"
#include "resource_warning.h"
#include "text_table.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

int32_t AddName(const char* text)
{
    TextTable& table = TextTable::Instance();
    const int32_t index = table.Count();
    table.AddText(text);
    return index;
}

const int32_t kRender1 = AddName("Render1");
const int32_t kLowerCase = AddName("render1");

std::string& Captured()
{
    static std::string log;
    return log;
}

void CaptureLog(const char* text)
{
    Captured() += text;
}

// The one picture of the test's 'TXTR' producer: texture 7, its last
// picture 512 x 384 pixels of 1024 x 1024.
TextureInfo picture{7, 1024, 1024, 0.5f, 0.375f};
int produced = 0;
int released = 0;

void* ProducePicture(const char* name, void*, bool&)
{
    if (std::strcmp(name, "Render1") != 0)
        return nullptr;
    ++produced;
    return &picture;
}

bool ReleasePicture(const char* name, void*)
{
    if (std::strcmp(name, "Render1") != 0)
        return false;
    ++released;
    return true;
}

struct ShowWords {
    int32_t name = kRender1;
    int32_t left = 600, top = 50, width = 350, height = 300;
    int32_t red = 255, green = 128, blue = 0, alpha = 200;
    int32_t blendSrc = GL_SRC_ALPHA, blendDst = GL_ONE_MINUS_SRC_ALPHA;
};

// What the cache holds on top of its stacks.
std::vector<double> CacheTops(const GLStateCache& cache)
{
    std::vector<double> tops{static_cast<double>(cache.texture2DTop),
                             static_cast<double>(cache.boundTextureTop),
                             static_cast<double>(cache.matrixModeTop),
                             static_cast<double>(cache.viewportTop),
                             static_cast<double>(cache.projectionTop)};
    for (int32_t id = 0; id < kGLStateCount; ++id) {
        tops.push_back(cache.valueTop[id]);
        tops.push_back(cache.values[id][cache.valueTop[id]]);
    }
    return tops;
}

class ShowTextureCalls : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartGLRecording();
        InstallGLState(&cache);
        Captured().clear();
        ResetResourceRegistryForTests();
        SetResourceWarningFunction(CaptureLog);
        RegisterProducer(MORVEX_KIND_TXTR, ProducePicture, ReleasePicture);
        produced = released = 0;
    }

    void TearDown() override
    {
        if (started)
            Morvex_Quit();
        InstallGLState(nullptr);
        SetResourceWarningFunction(nullptr);
        ResetResourceRegistryForTests();
    }

    // Flock's Morvex_Init with the player's services; without OpenGL the
    // services hold no GL state cache, as the player gives them then.
    void StartFlock(bool openGL = true)
    {
        services.glState = openGL ? &cache : nullptr;
        services.log = CaptureLog;
        services.acquire = AcquireResource;
        services.release = ReleaseResource;
        services.registerProducer = RegisterProducer;
        services.textByIndex = GetText;
        ASSERT_TRUE(Morvex_Init(nullptr, nullptr, &services));
        started = true;
        ClearRecordedGLCalls();
    }

    bool Call(int32_t phase, const ShowWords& w = ShowWords{})
    {
        state = EventState{};
        state.phase = phase;
        return ShowTexture(&state, &slot, w.name, w.left, w.top, w.width, w.height, w.red,
                           w.green, w.blue, w.alpha, w.blendSrc, w.blendDst);
    }

    GLStateCache cache{800, 600};
    HostServices services{};
    bool started = false;
    EventState state{};
    void* slot = nullptr;
};

// From the cache's initial state: every state is set, the quad is drawn
// with the picture's extents, t = 0 at its top edge, and every state is
// put back in the reverse order.
TEST_F(ShowTextureCalls, DrawsThePictureUprightOverItsPlaceAndPutsEveryStateBack)
{
    StartFlock();
    const std::vector<double> before = CacheTops(cache);
    EXPECT_TRUE(Call(1));
    EXPECT_EQ(state.result, 1);
    const double frustum[6] = {-400, 400, 300, -300, 1, 1000};
    EXPECT_TRUE(GLCallsAre(
        TakeRecordedGLCalls(),
        {{"glMatrixMode", {GL_PROJECTION}},
         {"glLoadIdentity", {}},
         {"glOrtho", {0, 1000, 1000, 0, -1, 1}},
         {"glMatrixMode", {GL_MODELVIEW}},
         {"glEnable", {GL_TEXTURE_2D}},
         {"glBindTexture", {GL_TEXTURE_2D, 7}},
         {"glEnable", {GL_BLEND}},
         {"glBlendFunc", {GL_SRC_ALPHA, GL_ZERO}},
         {"glBlendFunc", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
         {"glColor4d", {1.0, 128 / 255.0, 0.0, 200 / 255.0}},
         {"glPushMatrix", {}},
         {"glLoadIdentity", {}},
         {"glBegin", {GL_QUADS}},
         {"glTexCoord2f", {0.0f, 0.0f}},
         {"glVertex2f", {600.0f, 50.0f}},
         {"glTexCoord2f", {0.5f, 0.0f}},
         {"glVertex2f", {950.0f, 50.0f}},
         {"glTexCoord2f", {0.5f, 0.375f}},
         {"glVertex2f", {950.0f, 350.0f}},
         {"glTexCoord2f", {0.0f, 0.375f}},
         {"glVertex2f", {600.0f, 350.0f}},
         {"glEnd", {}},
         {"glPopMatrix", {}},
         {"glColor4d", {1.0, 1.0, 1.0, 1.0}},
         {"glBlendFunc", {GL_SRC_ALPHA, GL_ZERO}},
         {"glBlendFunc", {GL_ZERO, GL_ZERO}},
         {"glDisable", {GL_BLEND}},
         {"glBindTexture", {GL_TEXTURE_2D, 0}},
         {"glDisable", {GL_TEXTURE_2D}},
         {"glMatrixMode", {GL_PROJECTION}},
         {"glLoadIdentity", {}},
         {"glFrustum", {frustum[0], frustum[1], frustum[2], frustum[3], frustum[4], frustum[5]}},
         {"glMatrixMode", {GL_MODELVIEW}}}));
    EXPECT_EQ(CacheTops(cache), before);
    EXPECT_EQ(produced, 1);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(Captured(), "");
}

// What the cache already holds is not sent again, and the cache's stacks
// end where they began.
TEST_F(ShowTextureCalls, StatesTheCacheAlreadyHoldsAreNotSentAgain)
{
    StartFlock();
    PushProjection(0.0, 1000.0, 1000.0, 0.0, -1.0, 1.0, true);
    PushTexture2D(true);
    PushBoundTexture(7);
    PushGLState(GLStateId::Blend, 1);
    PushGLState(GLStateId::BlendSrc, GL_ONE);
    PushGLState(GLStateId::BlendDst, GL_ONE);
    PushGLState(GLStateId::Color, 0xC8FF8000u);
    ClearRecordedGLCalls();
    const std::vector<double> before = CacheTops(cache);
    EXPECT_TRUE(Call(1, ShowWords{kRender1, 0, 0, 1000, 1000, 255, 128, 0, 200, GL_ONE, GL_ONE}));
    for (const GLCall& call : TakeRecordedGLCalls()) {
        EXPECT_NE(call.name, "glEnable") << call;
        EXPECT_NE(call.name, "glDisable") << call;
        EXPECT_NE(call.name, "glBlendFunc") << call;
        EXPECT_NE(call.name, "glBindTexture") << call;
        EXPECT_NE(call.name, "glColor4d") << call;
        EXPECT_NE(call.name, "glOrtho") << call;
    }
    EXPECT_EQ(CacheTops(cache), before);
}

struct ColourCase {
    int32_t red, green, blue, alpha;
    GLCall sent;
};

class ShowTextureColours : public ShowTextureCalls,
                           public ::testing::WithParamInterface<ColourCase> {};

// The tint and alpha words are clamped to 0..255 each.
TEST_P(ShowTextureColours, ClampEachChannel)
{
    StartFlock();
    const ColourCase& c = GetParam();
    ShowWords words;
    words.red = c.red;
    words.green = c.green;
    words.blue = c.blue;
    words.alpha = c.alpha;
    EXPECT_TRUE(Call(1, words));
    const GLCallList calls = TakeRecordedGLCalls();
    int sent = 0;
    for (const GLCall& call : calls)
        sent += call == c.sent ? 1 : 0;
    EXPECT_EQ(sent, 1) << ::testing::PrintToString(calls);
}

INSTANTIATE_TEST_SUITE_P(
    Words, ShowTextureColours,
    ::testing::Values(ColourCase{-5, 300, 51, 999, {"glColor4d", {0.0, 1.0, 0.2, 1.0}}},
                      ColourCase{255, 0, 255, -1, {"glColor4d", {1.0, 0.0, 1.0, 0.0}}},
                      ColourCase{102, 204, 0, 51, {"glColor4d", {0.4, 0.8, 0.0, 0.2}}}));

// The start and end calls draw nothing: a start call is followed by a frame
// call in the same frame.
TEST_F(ShowTextureCalls, OnlyFrameCallsDraw)
{
    StartFlock();
    EXPECT_TRUE(Call(0));
    EXPECT_EQ(state.result, 1);
    EXPECT_TRUE(Call(-1));
    EXPECT_EQ(state.result, 1);
    EXPECT_TRUE(RecordedGLCalls().empty());
    EXPECT_EQ(produced, 0);
}

// A name that the registry cannot find: its line, nothing drawn, result -1,
// and a true call, so that the tracks below still run.
TEST_F(ShowTextureCalls, UnknownTextureGetsTheRegistrysLineAndDrawsNothing)
{
    StartFlock();
    ShowWords words;
    words.name = kLowerCase;
    EXPECT_TRUE(Call(1, words));
    EXPECT_EQ(state.result, -1);
    words.name = 99999;
    EXPECT_TRUE(Call(1, words));
    EXPECT_EQ(state.result, -1);
    EXPECT_TRUE(RecordedGLCalls().empty());
    EXPECT_EQ(released, 0);
    EXPECT_EQ(Captured(), "ShowTexture could not find the texture named render1"
                          "ShowTexture could not find the name for the texture nr 99999");
}

// A demo without OpenGL: the start call says what to set, no call touches
// OpenGL or the registry, and every call is true with result -1.
TEST_F(ShowTextureCalls, WithoutOpenGLTheStartSaysSoAndNothingIsDrawn)
{
    StartFlock(false);
    EXPECT_TRUE(Call(0));
    EXPECT_EQ(state.result, -1);
    EXPECT_TRUE(Call(1));
    EXPECT_EQ(state.result, -1);
    EXPECT_TRUE(Call(1));
    EXPECT_TRUE(RecordedGLCalls().empty());
    EXPECT_EQ(produced, 0);
    EXPECT_EQ(Captured(), "ShowTexture draws with OpenGL, but this demo does not use it: set "
                          "UseOpenGL=\"true\" in the Settings of its description.\n");
}

}  // namespace
