// Recorders for functions that GLEW reaches through its entry-point
// pointers. To record another one, add a recorder and point its __glew
// pointer at it in InstallGLEWRecorders.

#include "gl_recorder.h"

#include <GL/glew.h>

namespace {

void GLAPIENTRY RecordBlendEquation(GLenum mode)
{
    RecordGLCall("glBlendEquation", {mode});
}

void GLAPIENTRY RecordBlendColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    RecordGLCall("glBlendColor", {red, green, blue, alpha});
}

}  // namespace

void InstallGLEWRecorders()
{
    __glewBlendEquation = RecordBlendEquation;
    __glewBlendColor = RecordBlendColor;
}
