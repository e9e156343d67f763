#pragma once

// A real SDL 1.2 OpenGL window for tests that run under Xvfb and check what
// OpenGL really holds or draws.

#include <string>
#include <vector>

// Opens a double-buffered window of the given size with a 24-bit depth
// buffer, makes its context current and initialises GLEW. Returns an empty
// text on success, otherwise the reason. Open it once per test process (in
// SetUpTestSuite): every close makes Xvfb reset itself.
std::string OpenTestGLWindow(int width, int height);
void CloseTestGLWindow();

// For tests whose subject opens and closes its own windows: opens a small
// window once so that Mesa's GL driver is loaded and kept loaded (see
// PinGLDriver in the source), then shuts SDL down again.
void KeepGLDriverLoaded();

struct TestPixel {
    int r;
    int g;
    int b;
    int a;
};

// One pixel of the back buffer, addressed in window pixels with the origin
// at the top-left corner (as the GL state cache's viewports are).
TestPixel ReadPixelFromTop(int x, int y);
// A block of width x height pixels whose top-left corner is (x, y), row by
// row from the top.
std::vector<TestPixel> ReadPixelsFromTop(int x, int y, int width, int height);
