/*
 * Keeps the recorded GL calls in one list for the whole process, next to a counter that hands out
 * texture names. Recorders append to the list, and a test takes or clears it and compares it with
 * the calls it expects. StartGLRecording resets both, so that one test's calls and names do not
 * reach the next. When a comparison fails, both lists are printed with the first difference
 * marked.
 */
#include "gl_recorder.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <utility>

namespace {

GLCallList& CallLog()
{
    // Built on first use, so a call recorded during static initialization already finds a list.
    static GLCallList calls;
    return calls;
}

unsigned int& TextureNameCounter()
{
    static unsigned int next = 1;
    return next;
}

std::string FormatArg(double value)
{
    char text[64];
    // Only whole numbers below 2^32 in magnitude take the integer forms; larger ones, such as high
    // addresses, fall through to %.17g.
    const bool integral = std::floor(value) == value && std::fabs(value) < 4294967296.0;
    // Any whole value from 256 up shows in hex, sizes as well as enums: 255 prints as 255, but 640
    // as 0x280.
    if (integral && value >= 0x100) {
        std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    } else if (integral) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    } else {
        // 17 significant digits tell any two different doubles apart, so values that compare
        // unequal also print differently.
        std::snprintf(text, sizeof text, "%.17g", value);
    }
    return text;
}

void ListCalls(std::ostream& out, const char* title, const GLCallList& calls, size_t mark)
{
    out << title << " (" << calls.size() << " calls):\n";
    for (size_t i = 0; i < calls.size(); ++i) {
        out << (i == mark ? "  >> " : "     ") << i << ": " << calls[i] << "\n";
    }
}

// If one list is the start of the other, the result is the shorter one's size, and only the longer
// list then shows a marked line.
size_t FirstDifference(const GLCallList& a, const GLCallList& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) {
        ++i;
    }
    return i;
}

}  // namespace

// Defined with the GLEW recorders.
void InstallGLEWRecorders();

GLCall::GLCall(std::string callName, std::initializer_list<GLArg> callArgs) : name(std::move(callName))
{
    for (const GLArg& arg : callArgs) {
        args.push_back(arg.value);
    }
}

GLCall::GLCall(std::string callName, std::vector<double> callArgs)
    : name(std::move(callName)), args(std::move(callArgs))
{
}

bool operator==(const GLCall& a, const GLCall& b)
{
    // Arguments must match exactly, with no tolerance: a float 0.1f widened to double differs from
    // the double 0.1.
    return a.name == b.name && a.args == b.args;
}

bool operator!=(const GLCall& a, const GLCall& b)
{
    return !(a == b);
}

std::ostream& operator<<(std::ostream& out, const GLCall& call)
{
    out << call.name << "(";
    for (size_t i = 0; i < call.args.size(); ++i) {
        out << (i == 0 ? "" : ", ") << FormatArg(call.args[i]);
    }
    return out << ")";
}

void PrintTo(const GLCall& call, std::ostream* out)
{
    *out << call;
}

void StartGLRecording()
{
    ClearRecordedGLCalls();
    TextureNameCounter() = 1;
    InstallGLEWRecorders();
}

const GLCallList& RecordedGLCalls()
{
    return CallLog();
}

GLCallList TakeRecordedGLCalls()
{
    GLCallList calls;
    // Swapping with an empty list hands over the calls and empties the record in one step.
    calls.swap(CallLog());
    return calls;
}

void ClearRecordedGLCalls()
{
    CallLog().clear();
}

void RecordGLCall(const char* name, std::initializer_list<GLArg> args)
{
    CallLog().emplace_back(name, args);
}

void RecordGLCallValues(const char* name, std::vector<double> args)
{
    CallLog().emplace_back(name, std::move(args));
}

unsigned int NextRecordedTextureName()
{
    return TextureNameCounter()++;
}

::testing::AssertionResult GLCallsAre(const GLCallList& actual, const GLCallList& expected)
{
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    const size_t mark = FirstDifference(actual, expected);
    std::ostringstream out;
    out << "GL calls differ at index " << mark << "\n";
    ListCalls(out, "actual", actual, mark);
    ListCalls(out, "expected", expected, mark);
    return ::testing::AssertionFailure() << out.str();
}
