#include "gl_test_window.h"

#include <GL/glew.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

int windowHeight = 0;

// Xvfb resets itself whenever its last client leaves, and a connection made
// during the reset fails; a test process started right then waits it out.
bool InitVideoRidingOutServerReset()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

int PinIfGLDriver(dl_phdr_info* info, size_t, void*)
{
    const char* name = info->dlpi_name;
    if (name != nullptr && std::strstr(name, "_dri.so") != nullptr) {
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

// Mesa unloads its driver (llvmpipe under Xvfb) when the display closes,
// and what the driver's globals still held then looks leaked to the leak
// checker, under no name it could be suppressed by. Kept loaded, it stays
// reachable.
void PinGLDriver()
{
    dl_iterate_phdr(PinIfGLDriver, nullptr);
}

}  // namespace

std::string OpenTestGLWindow(int width, int height)
{
    if (!InitVideoRidingOutServerReset()) {
        return SDL_GetError();
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    if (SDL_SetVideoMode(width, height, 0, SDL_OPENGL) == nullptr) {
        return SDL_GetError();
    }
    PinGLDriver();
    if (glewInit() != GLEW_OK) {
        return "glewInit failed";
    }
    windowHeight = height;
    return "";
}

void CloseTestGLWindow()
{
    SDL_Quit();
}

void KeepGLDriverLoaded()
{
    OpenTestGLWindow(32, 32);
    CloseTestGLWindow();
}

TestPixel ReadPixelFromTop(int x, int y)
{
    unsigned char rgba[4] = {};
    glReadPixels(x, windowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return TestPixel{rgba[0], rgba[1], rgba[2], rgba[3]};
}

std::vector<TestPixel> ReadPixelsFromTop(int x, int y, int width, int height)
{
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    glReadPixels(x, windowHeight - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    std::vector<TestPixel> pixels;
    pixels.reserve(static_cast<size_t>(width) * height);
    // OpenGL's rows run from the bottom.
    for (int row = height - 1; row >= 0; --row) {
        for (int column = 0; column < width; ++column) {
            const unsigned char* p = &rgba[(static_cast<size_t>(row) * width + column) * 4];
            pixels.push_back(TestPixel{p[0], p[1], p[2], p[3]});
        }
    }
    return pixels;
}
