#include "library_host.h"

#include "basic_exception.h"

#include <SDL.h>

#include <vector>

namespace {

// The array gets its full size first; a failure leaves the surfaces made so
// far in it (and nulls after them) for FreeSurfaces.
void CreateSurfaceArray(std::vector<SDL_Surface*>& surfaces, uint32_t count, int width,
                        int height, const SDL_PixelFormat& format, const char* failure)
{
    surfaces.assign(count, nullptr);
    for (SDL_Surface*& surface : surfaces) {
        surface = SDL_CreateRGBSurface(0, width, height, format.BitsPerPixel, format.Rmask,
                                       format.Gmask, format.Bmask, format.Amask);
        if (!surface)
            throw BasicException("%s", failure);
    }
}

void FreeSurfaceArray(std::vector<SDL_Surface*>& surfaces)
{
    for (SDL_Surface* surface : surfaces)
        SDL_FreeSurface(surface);
    surfaces.clear();
    surfaces.shrink_to_fit();
}

}  // namespace

void CreateSurfaces(Demo& demo, int width, int height, const SDL_Surface* screen)
{
    const SDL_PixelFormat& format = *screen->format;
    CreateSurfaceArray(demo.inputSurfaces, demo.settings.inputSurfaceCount, width, height,
                       format, "Couldn't create an input surface, probably out of memory");
    CreateSurfaceArray(demo.outputSurfaces, demo.outputSurfaceCount, width, height, format,
                       "Couldn't create an output surface, probably out of memory");
}

void FreeSurfaces(Demo& demo)
{
    FreeSurfaceArray(demo.inputSurfaces);
    FreeSurfaceArray(demo.outputSurfaces);
}
