#pragma once

// A recorder of OpenGL calls for tests whose subject is "which GL calls, in
// which order, with which values".
//
// A test binary linked with the gl_recorder library gets its own definitions
// of the GL 1.x functions listed in gl_recorder_gl1.cpp; the code under test
// calls those instead of libGL's, and each call is appended to a list with
// its name and its arguments. StartGLRecording() also points GLEW's entry
// points listed in gl_recorder_glew.cpp at recorders. No GL context is
// needed. GL functions without a recorder go to libGL as usual (without a
// context they do nothing): add a recorder line before relying on one.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

// One argument, widened to double: GL enums, integers, floats and booleans
// are all exact in a double. Pointer arguments are recorded through the
// values they point to (glClipPlane records its four equation values).
struct GLArg {
    template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T>>>
    GLArg(T v) : value(static_cast<double>(v))
    {
    }
    double value;
};

struct GLCall {
    GLCall(std::string callName, std::initializer_list<GLArg> callArgs);
    GLCall(std::string callName, std::vector<double> callArgs);

    std::string name;
    std::vector<double> args;
};

using GLCallList = std::vector<GLCall>;

bool operator==(const GLCall& a, const GLCall& b);
bool operator!=(const GLCall& a, const GLCall& b);
// Writes e.g. glViewport(10, 530, 100, 50); GL enums show in hex.
std::ostream& operator<<(std::ostream& out, const GLCall& call);
void PrintTo(const GLCall& call, std::ostream* out);

// Empties the record, restarts texture names at 1 and points the GLEW entry
// points at their recorders. Call it in a test's SetUp.
void StartGLRecording();

const GLCallList& RecordedGLCalls();
// Returns the calls recorded so far and empties the record.
GLCallList TakeRecordedGLCalls();
void ClearRecordedGLCalls();

// Appends one call; for the recorders themselves.
void RecordGLCall(const char* name, std::initializer_list<GLArg> args);
// The same for a call whose argument list is built at run time (arrays).
void RecordGLCallValues(const char* name, std::vector<double> args);

// A pointer argument as the recorders note it: its address. Client-side
// array calls record where the array is, not what it holds.
inline double Address(const void* pointer)
{
    return static_cast<double>(reinterpret_cast<std::uintptr_t>(pointer));
}
// The next texture name that glGenTextures hands out.
unsigned int NextRecordedTextureName();

// Compares two call lists and, when they differ, lists both one call per
// line with the first difference marked:
//   EXPECT_TRUE(GLCallsAre(TakeRecordedGLCalls(), {{"glEnable", {GL_BLEND}}}));
::testing::AssertionResult GLCallsAre(const GLCallList& actual, const GLCallList& expected);
