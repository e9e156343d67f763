/*
 * Creates, clears and frees the two surface arrays of a demo, which share one size and the
 * screen's pixel format. CreateSurfaces checks the input count against the memory budget, then
 * fills the input array and after it the output array. Both arrays hold owning raw pointers, so
 * each path that drops them goes through FreeSurfaces, including a failure halfway through
 * creation.
 */
#include "library_host.h"

#include "basic_exception.h"

#include <SDL.h>

#include <initializer_list>

#include <vector>

namespace {

// The array gets its full size first; a failure leaves the surfaces made so
// far in it, and nulls after them.
void CreateSurfaceArray(std::vector<SDL_Surface*>& surfaces, uint32_t count, int width,
                        int height, const SDL_PixelFormat& format, const char* failure)
{
    // The nulls matter to the clean-up after a throw: SDL_FreeSurface ignores a null pointer, so a
    // partly filled array can be freed like a full one.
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
    // Emptying the array drops the dangling pointers, so freeing a second time finds nothing to
    // do.
    surfaces.clear();
    surfaces.shrink_to_fit();
}

// Each input surface is a window-sized buffer: a description must not be
// able to ask for more of them than memory can hold.
void CheckInputSurfaceCount(uint32_t count, int width, int height, const SDL_PixelFormat& format)
{
    const uint64_t surfaceBytes = uint64_t(width) * uint64_t(height) * format.BytesPerPixel;
    // At 1920 x 1080 with 4 bytes per pixel a surface takes 8294400 bytes, so 129 fit in the
    // budget and a count of 130 is refused. A size of zero bytes would divide by zero; it gets the
    // largest 32-bit count instead, which lets any count pass.
    const uint64_t fitting = surfaceBytes ? kInputSurfaceBudget / surfaceBytes : UINT32_MAX;
    if (count <= fitting)
        return;
    throw BasicException("Too many input surfaces: the demo asks for %u, but at %d x %d "
                         "pixels of %d bits at most %u fit in the %u MiB allowed for them\n",
                         count, width, height, format.BitsPerPixel, static_cast<unsigned>(fitting),
                         static_cast<unsigned>(kInputSurfaceBudget >> 20));
}

}  // namespace

void CreateSurfaces(Demo& demo, int width, int height, const SDL_Surface* screen)
{
    const SDL_PixelFormat& format = *screen->format;
    CheckInputSurfaceCount(demo.settings.inputSurfaceCount, width, height, format);
    try {
        CreateSurfaceArray(demo.inputSurfaces, demo.settings.inputSurfaceCount, width, height,
                           format, "Couldn't create an input surface, probably out of memory");
        CreateSurfaceArray(demo.outputSurfaces, demo.outputSurfaceCount, width, height, format,
                           "Couldn't create an output surface, probably out of memory");
    } catch (...) {
        // Either array may have failed: if it was the input one, the output array has not been
        // filled by this call yet.
        FreeSurfaces(demo);
        throw;
    }
}

void ClearSurfaces(Demo& demo)
{
    for (auto* surfaces : {&demo.inputSurfaces, &demo.outputSurfaces}) {
        for (SDL_Surface* surface : *surfaces)
            SDL_FillRect(surface, nullptr, 0);
    }
}

void FreeSurfaces(Demo& demo)
{
    FreeSurfaceArray(demo.inputSurfaces);
    FreeSurfaceArray(demo.outputSurfaces);
}
