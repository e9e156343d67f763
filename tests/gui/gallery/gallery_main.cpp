// The widget gallery: every widget of the toolkit in a window, for a person
// to try or a script to drive. Run it in a directory holding
// "FreeSerif.ttf". Writes "ready PID" once drawn, then one line per widget
// notification and "scroll 50 X Y" when the scroll area moves, to standard
// output or to the file named by its one argument; ends on closing the
// window (or SIGTERM).

#include "gallery_scene.h"
#include "basic_exception.h"
#include "gui_sdl_handler.h"

#include <GL/glew.h>
#include <SDL.h>

#include <cstdio>
#include <unistd.h>

namespace {

void ReportScroll(std::FILE* out, GUIContainer& area, int& lastX, int& lastY)
{
    if (area.scrollX != lastX || area.scrollY != lastY) {
        lastX = area.scrollX;
        lastY = area.scrollY;
        std::fprintf(out, "scroll 50 %d %d\n", lastX, lastY);
        std::fflush(out);
    }
}

int RunGallery(std::FILE* out)
{
    GUIScreen screen(kGalleryWidth, kGalleryHeight);
    Gallery gallery(out);
    int scrollX = 0;
    int scrollY = 0;
    screen.Redraw();
    SDL_GL_SwapBuffers();
    std::fprintf(out, "ready %d\n", static_cast<int>(getpid()));
    std::fflush(out);
    for (;;) {
        bool redraw = false;
        const bool quit = GUISDLHandler::Get().HandleEvents(redraw);
        if (redraw) {
            screen.Redraw();
            SDL_GL_SwapBuffers();
            ReportScroll(out, gallery.Scroller(), scrollX, scrollY);
        } else {
            SDL_Delay(3);
        }
        if (quit) {
            return 0;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::FILE* out = argc > 1 ? std::fopen(argv[1], "w") : stdout;
    if (out == nullptr) {
        std::fprintf(stderr, "gallery: cannot write %s\n", argv[1]);
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "gallery: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (SDL_SetVideoMode(kGalleryWidth, kGalleryHeight, 0, SDL_OPENGL) == nullptr) {
        std::fprintf(stderr, "gallery: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_WM_SetCaption("GUI Gallery", "GUI Gallery");
    int status = 1;
    if (glewInit() != GLEW_OK) {
        std::fprintf(stderr, "gallery: glewInit failed\n");
    } else {
        try {
            status = RunGallery(out);
        } catch (const BasicException& e) {
            std::fprintf(stderr, "gallery: %s", e.Message());
        }
    }
    SDL_Quit();
    if (out != stdout) {
        std::fclose(out);
    }
    return status;
}
