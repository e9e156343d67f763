// The GL 1.x functions that tests record. Defined here, in the test binary,
// they take the place of libGL's. To record another function, add its
// definition with the exact signature of GL/glew.h.

#include "gl_recorder.h"

#include <GL/glew.h>

extern "C" {

// State.
void GLAPIENTRY glEnable(GLenum cap) { RecordGLCall("glEnable", {cap}); }
// GLenum values go into the record as their plain numbers, so a test compares against the same GL
// constant it expects the drawing code to pass.
void GLAPIENTRY glDisable(GLenum cap) { RecordGLCall("glDisable", {cap}); }
void GLAPIENTRY glBlendFunc(GLenum sfactor, GLenum dfactor)
{
    // The source factor comes first, as in GL's own parameter order; a swapped pair in the code
    // under test therefore shows up as a different record.
    RecordGLCall("glBlendFunc", {sfactor, dfactor});
}
void GLAPIENTRY glColor4d(GLdouble red, GLdouble green, GLdouble blue, GLdouble alpha)
{
    RecordGLCall("glColor4d", {red, green, blue, alpha});
}
void GLAPIENTRY glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    // The four values are passed on as given, without the clamping to 0..1 that OpenGL applies: a
    // red of 1.5 goes in as 1.5.
    RecordGLCall("glClearColor", {red, green, blue, alpha});
}
void GLAPIENTRY glColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha)
{
    // Each GLboolean is passed as a number, so GL_TRUE is expected as 1 and GL_FALSE as 0.
    RecordGLCall("glColorMask", {red, green, blue, alpha});
}
void GLAPIENTRY glDepthMask(GLboolean flag) { RecordGLCall("glDepthMask", {flag}); }
void GLAPIENTRY glShadeModel(GLenum mode) { RecordGLCall("glShadeModel", {mode}); }
void GLAPIENTRY glClipPlane(GLenum plane, const GLdouble* equation)
{
    // The four coefficients are read here and recorded instead of the pointer, so a test sees the
    // plane itself and the caller may reuse its array. The record holds five values, the plane's
    // name first; equation must point to at least four doubles.
    RecordGLCall("glClipPlane", {plane, equation[0], equation[1], equation[2], equation[3]});
}

// Textures.
void GLAPIENTRY glBindTexture(GLenum target, GLuint texture)
{
    RecordGLCall("glBindTexture", {target, texture});
}
void GLAPIENTRY glGenTextures(GLsizei n, GLuint* textures)
{
    // The argument list holds just the count, because textures is an output that has no meaning
    // before the call.
    RecordGLCall("glGenTextures", {n});
    // The caller gets a name for each slot, as it would from OpenGL, and can bind it later. With n
    // of 0 nothing is written, so textures is not touched.
    for (GLsizei i = 0; i < n; ++i) {
        textures[i] = NextRecordedTextureName();
    }
}
void GLAPIENTRY glDeleteTextures(GLsizei n, const GLuint* textures)
{
    // The record is the count and the first name, whatever the length: deleting {5, 6, 7} gives 3,
    // 5. The test of n keeps textures from being read when it is empty, and 0 then stands in the
    // second place.
    RecordGLCall("glDeleteTextures", {n, n > 0 ? textures[0] : 0u});
}
void GLAPIENTRY glTexParameteri(GLenum target, GLenum pname, GLint param)
{
    // param is an integer here, so an enum value such as GL_LINEAR is expected as its number,
    // 9729.
    RecordGLCall("glTexParameteri", {target, pname, param});
}
// The pixels are not recorded, only the shape of the upload.
void GLAPIENTRY glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width,
                             GLsizei height, GLint border, GLenum format, GLenum type,
                             const void*)
{
    RecordGLCall("glTexImage2D",
                 {target, level, internalformat, width, height, border, format, type});
}

// Matrices and viewport.
void GLAPIENTRY glMatrixMode(GLenum mode) { RecordGLCall("glMatrixMode", {mode}); }
void GLAPIENTRY glLoadIdentity() { RecordGLCall("glLoadIdentity", {}); }
void GLAPIENTRY glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top,
                        GLdouble zNear, GLdouble zFar)
{
    // No matrix is computed. The six bounds keep their order and sign, so a projection with y
    // running down is seen as a bottom larger than its top.
    RecordGLCall("glOrtho", {left, right, bottom, top, zNear, zFar});
}
void GLAPIENTRY glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top,
                          GLdouble zNear, GLdouble zFar)
{
    RecordGLCall("glFrustum", {left, right, bottom, top, zNear, zFar});
}
void GLAPIENTRY glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    // The numbers are those handed to OpenGL, whose y counts from the bottom of the window; a
    // caller that works from the top must have converted already.
    RecordGLCall("glViewport", {x, y, width, height});
}
// No matrix stack is kept here, so whether pushes and pops balance can be seen just from the order
// of the recorded names.
void GLAPIENTRY glPushMatrix() { RecordGLCall("glPushMatrix", {}); }
void GLAPIENTRY glPopMatrix() { RecordGLCall("glPopMatrix", {}); }
void GLAPIENTRY glLoadMatrixf(const GLfloat* m)
{
    // Sixteen floats are copied out of m in the order they lie in memory, which OpenGL reads
    // column by column. Widening to double is exact, so an element of 0.1f has to be compared with
    // double(0.1f), not with 0.1.
    RecordGLCallValues("glLoadMatrixf", std::vector<double>(m, m + 16));
}
void GLAPIENTRY glMultMatrixf(const GLfloat* m)
{
    // The factor is recorded, not the product with the current matrix, and m must again hold
    // sixteen floats.
    RecordGLCallValues("glMultMatrixf", std::vector<double>(m, m + 16));
}
void GLAPIENTRY glScalef(GLfloat x, GLfloat y, GLfloat z) { RecordGLCall("glScalef", {x, y, z}); }

// Drawing.
void GLAPIENTRY glClear(GLbitfield mask) { RecordGLCall("glClear", {mask}); }
void GLAPIENTRY glBegin(GLenum mode) { RecordGLCall("glBegin", {mode}); }
void GLAPIENTRY glEnd() { RecordGLCall("glEnd", {}); }
void GLAPIENTRY glVertex2d(GLdouble x, GLdouble y) { RecordGLCall("glVertex2d", {x, y}); }
void GLAPIENTRY glVertex2f(GLfloat x, GLfloat y) { RecordGLCall("glVertex2f", {x, y}); }
void GLAPIENTRY glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    // The float and double forms are recorded under different names, so a test must expect the
    // very function that the drawing code calls, even when the coordinates are equal.
    RecordGLCall("glVertex3f", {x, y, z});
}
void GLAPIENTRY glVertex3d(GLdouble x, GLdouble y, GLdouble z)
{
    RecordGLCall("glVertex3d", {x, y, z});
}
void GLAPIENTRY glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    RecordGLCall("glNormal3f", {x, y, z});
}
void GLAPIENTRY glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    RecordGLCall("glColor4f", {red, green, blue, alpha});
}
void GLAPIENTRY glTexCoord2d(GLdouble s, GLdouble t) { RecordGLCall("glTexCoord2d", {s, t}); }
void GLAPIENTRY glTexCoord2f(GLfloat s, GLfloat t) { RecordGLCall("glTexCoord2f", {s, t}); }

// Client-side arrays: pointers are recorded as addresses.
void GLAPIENTRY glEnableClientState(GLenum array) { RecordGLCall("glEnableClientState", {array}); }
void GLAPIENTRY glDisableClientState(GLenum array)
{
    RecordGLCall("glDisableClientState", {array});
}
void GLAPIENTRY glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    // The array behind the pointer is not read here. With a buffer object bound, OpenGL takes this
    // argument as a byte offset, and it is recorded in the same way.
    RecordGLCall("glVertexPointer", {size, type, stride, Address(pointer)});
}
void GLAPIENTRY glColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    RecordGLCall("glColorPointer", {size, type, stride, Address(pointer)});
}
void GLAPIENTRY glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    RecordGLCall("glTexCoordPointer", {size, type, stride, Address(pointer)});
}
void GLAPIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    RecordGLCall("glDrawArrays", {mode, first, count});
}
void GLAPIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    // The indices are not expanded: the record tells where they start and how many there are, not
    // which vertices they select.
    RecordGLCall("glDrawElements", {mode, count, type, Address(indices)});
}

// Points.
void GLAPIENTRY glPointSize(GLfloat size) { RecordGLCall("glPointSize", {size}); }
void GLAPIENTRY glTexEnvf(GLenum target, GLenum pname, GLfloat param)
{
    RecordGLCall("glTexEnvf", {target, pname, param});
}

}  // extern "C"
