// Recorders for functions that GLEW reaches through its entry-point
// pointers. To record another one, add a recorder and point its __glew
// pointer at it in InstallGLEWRecorders.

#include "gl_recorder.h"

#include <GL/glew.h>

#include <utility>
#include <vector>

namespace {

void GLAPIENTRY RecordBlendEquation(GLenum mode)
{
    RecordGLCall("glBlendEquation", {mode});
}

void GLAPIENTRY RecordBlendColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    RecordGLCall("glBlendColor", {red, green, blue, alpha});
}

// Multi-draws record the mode, the number of strips, then each strip's
// first vertex (or index array address) and count.
void GLAPIENTRY RecordMultiDrawArrays(GLenum mode, const GLint* first, const GLsizei* count,
                                      GLsizei drawcount)
{
    std::vector<double> args{double(mode), double(drawcount)};
    for (GLsizei i = 0; i < drawcount; ++i) {
        args.push_back(first[i]);
        args.push_back(count[i]);
    }
    RecordGLCallValues("glMultiDrawArrays", std::move(args));
}

void GLAPIENTRY RecordMultiDrawElements(GLenum mode, const GLsizei* count, GLenum type,
                                        const void* const* indices, GLsizei drawcount)
{
    std::vector<double> args{double(mode), double(drawcount), double(type)};
    for (GLsizei i = 0; i < drawcount; ++i) {
        args.push_back(Address(indices[i]));
        args.push_back(count[i]);
    }
    RecordGLCallValues("glMultiDrawElements", std::move(args));
}

void GLAPIENTRY RecordBindBuffer(GLenum target, GLuint buffer)
{
    RecordGLCall("glBindBufferARB", {target, buffer});
}

void GLAPIENTRY RecordPointParameterfv(GLenum pname, const GLfloat* params)
{
    RecordGLCall("glPointParameterfvARB", {pname, params[0], params[1], params[2]});
}

void GLAPIENTRY RecordPointParameterf(GLenum pname, GLfloat param)
{
    RecordGLCall("glPointParameterfARB", {pname, param});
}

}  // namespace

void InstallGLEWRecorders()
{
    __glewBlendEquation = RecordBlendEquation;
    __glewBlendColor = RecordBlendColor;
    __glewMultiDrawArrays = RecordMultiDrawArrays;
    __glewMultiDrawElements = RecordMultiDrawElements;
    __glewBindBufferARB = RecordBindBuffer;
    __glewPointParameterfvARB = RecordPointParameterfv;
    __glewPointParameterfARB = RecordPointParameterf;
}
