#pragma once

// What a real OpenGL context holds, read back with glGet*, and the check
// that it holds exactly the current entries of a GL state cache. For tests
// with a real window (gl_test_window); never linked with the recorder.

#include "gl_state_cache.h"

#include <GL/glew.h>

#include <array>
#include <string>

std::array<GLint, 4> GLViewport();
GLint GLInteger(GLenum name);
std::array<GLfloat, 4> GLFloats4(GLenum name);
std::array<GLboolean, 4> GLBooleans4(GLenum name);
std::array<GLdouble, 4> GLClipPlane(GLenum plane);

// Every value state and every stack top of cache, as OpenGL holds it now
// (gtest expectations, traced with step).
void ExpectOpenGLHoldsTheCache(const GLStateCache& cache, const std::string& step);
