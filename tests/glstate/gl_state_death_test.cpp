// Contract breaches end the process.

#include "gl_state_fixture.h"

#include <functional>

namespace {

using S = GLStateId;

// The states have the ids 0 to 14, so 15 is the first value past the end.
const auto kOutOfRange = static_cast<GLStateId>(15);
// The lower end needs a case of its own: a signed comparison against the upper limit alone would
// let -1 through.
const auto kNegative = static_cast<GLStateId>(-1);

// One breach. The message is matched as a regular expression against what the dying process writes
// to stderr.
struct DeathCase {
    const char* name;
    std::function<void()> act;
    const char* message;
};

// Runs act the given number of times, and not at all for zero or less.
void Repeat(int times, const std::function<void()>& act)
{
    for (int i = 0; i < times; ++i) {
        act();
    }
}

// Breaches with a cache installed. A stack has 32 entries and the initial one takes the first, so
// 31 pushes fit and the 32nd must die. The initial entry cannot be popped, so a single pop on a
// fresh cache is a breach as well.
const DeathCase kDeathCases[] = {
    {"SetIdPastEnd", [] { SetGLState(kOutOfRange, 0); }, "GL state id out of range"},
    {"SetNegativeId", [] { SetGLState(kNegative, 0); }, "GL state id out of range"},
    {"GetIdPastEnd", [] { GetGLState(kOutOfRange); }, "GL state id out of range"},
    {"PushIdPastEnd", [] { PushGLState(kOutOfRange, 0); }, "GL state id out of range"},
    {"PopIdPastEnd", [] { PopGLState(kOutOfRange); }, "GL state id out of range"},
    {"ValueStackFull", [] { Repeat(32, [] { PushGLState(S::Color, 1); }); },
     "GL state stack overflow"},
    {"ValueStackBottom", [] { PopGLState(S::Blend); }, "GL state stack popped at its bottom"},
    {"Texture2DFull", [] { Repeat(32, [] { PushTexture2D(true); }); },
     "GL_TEXTURE_2D stack overflow"},
    {"Texture2DBottom", [] { PopTexture2D(); }, "GL_TEXTURE_2D stack popped at its bottom"},
    {"BoundTextureFull", [] { Repeat(32, [] { PushBoundTexture(1); }); },
     "bound texture stack overflow"},
    {"BoundTextureBottom", [] { PopBoundTexture(); }, "bound texture stack popped at its bottom"},
    {"MatrixModeFull", [] { Repeat(32, [] { PushMatrixMode(GL_PROJECTION); }); },
     "matrix mode stack overflow"},
    {"MatrixModeBottom", [] { PopMatrixMode(); }, "matrix mode stack popped at its bottom"},
    {"ViewportFull", [] { Repeat(32, [] { PushViewport(0, 0, 1, 1); }); },
     "viewport stack overflow"},
    {"ViewportBottom", [] { PopViewport(); }, "viewport stack popped at its bottom"},
    {"ProjectionFull", [] { Repeat(32, [] { PushProjection(0, 1, 0, 1, -1, 1, true); }); },
     "projection stack overflow"},
    {"ProjectionBottom", [] { PopProjection(); }, "projection stack popped at its bottom"},
    // The projection is loaded through a matrix mode push of its own.
    {"ProjectionOnFullMatrixModeStack",
     [] {
         // Fills the matrix mode stack exactly. The projection stack still has room, so the
         // message must name the matrix mode stack.
         Repeat(31, [] { PushMatrixMode(GL_TEXTURE); });
         PushProjection(0, 1, 0, 1, -1, 1, true);
     },
     "matrix mode stack overflow"},
};

// The same message is expected from setters, pushes, pops and plain queries. Pops included here
// must report the absent object and not an empty stack.
const DeathCase kNoCurrentObjectCases[] = {
    {"Set", [] { SetGLState(S::Blend, 1); }, "no current GL state cache"},
    {"Get", [] { GetGLState(S::Blend); }, "no current GL state cache"},
    {"Push", [] { PushGLState(S::Blend, 1); }, "no current GL state cache"},
    {"Pop", [] { PopGLState(S::Blend); }, "no current GL state cache"},
    {"ScreenWidth", [] { GetScreenWidth(); }, "no current GL state cache"},
    {"ScreenHeight", [] { GetScreenHeight(); }, "no current GL state cache"},
    {"ViewportWidth", [] { GetViewportWidth(); }, "no current GL state cache"},
    {"Texture2D", [] { PushTexture2D(true); }, "no current GL state cache"},
    {"BoundTexture", [] { SetBoundTexture(1); }, "no current GL state cache"},
    {"MatrixMode", [] { PushMatrixMode(GL_PROJECTION); }, "no current GL state cache"},
    {"Viewport", [] { SetViewport(0, 0, 1, 1); }, "no current GL state cache"},
    {"Projection", [] { PopProjection(); }, "no current GL state cache"},
    {"Counters", [] { GetGLStateCounters(); }, "no current GL state cache"},
};

// Lets GoogleTest print the row's name rather than its bytes.
void PrintTo(const DeathCase& c, std::ostream* out)
{
    *out << c.name;
}

// Row names become test name suffixes, so they must be unique within each table.
std::string CaseName(const ::testing::TestParamInfo<DeathCase>& info)
{
    return info.param.name;
}

// GoogleTest runs suites whose names end in DeathTest before the others.
class GLStateDeathTest : public InstalledGLStateTest,
                         public ::testing::WithParamInterface<DeathCase> {};

// Expects the row's operation to end the process with the row's message.
TEST_P(GLStateDeathTest, EndsTheProcess)
{
    // The operation runs in a child process, so the fixture's cache in this process stays
    // unchanged.
    EXPECT_DEATH(GetParam().act(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Breaches, GLStateDeathTest, ::testing::ValuesIn(kDeathCases), CaseName);

// Starts from TestWithParam and not from the installed fixture, because these cases need no object
// to be current.
class GLStateNoCurrentDeathTest : public ::testing::TestWithParam<DeathCase> {
protected:
    void SetUp() override
    {
        StartGLRecording();
        // Clears the pointer explicitly, so the cases do not depend on what ran before.
        InstallGLState(nullptr);
    }
};

// Same check as for the breaches above, with no current object.
TEST_P(GLStateNoCurrentDeathTest, EndsTheProcess)
{
    EXPECT_DEATH(GetParam().act(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(NoCurrentObject, GLStateNoCurrentDeathTest,
                         ::testing::ValuesIn(kNoCurrentObjectCases), CaseName);

}  // namespace
