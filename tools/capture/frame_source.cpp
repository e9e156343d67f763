#include "frame_source.h"

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// Blue, green, red and an unused byte in memory, as a frame holds them.
SDL_PixelFormat FrameFormat()
{
    SDL_PixelFormat format{};
    format.BitsPerPixel = 32;
    format.BytesPerPixel = 4;
    format.Rmask = 0x00FF0000;
    format.Gmask = 0x0000FF00;
    format.Bmask = 0x000000FF;
    format.Rshift = 16;
    format.Gshift = 8;
    format.alpha = 255;
    return format;
}

}  // namespace

FrameSource::FrameSource(const Demo& demo, const SDL_Surface* screen)
    : demo_(demo), width_(screen->w), height_(screen->h)
{
}

void FrameSource::Read(Frame& frame) const
{
    if (!demo_.settings.useOpenGL) {
        ReadSurface(frame);
        return;
    }
    frame.Resize(width_, height_);
    frame.bottomUp = true;
    // Rows of 4-byte pixels meet any pack alignment.
    glReadPixels(0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_BYTE, frame.pixels.data());
}

void FrameSource::ReadSurface(Frame& frame) const
{
    frame.Resize(width_, height_);
    frame.bottomUp = false;
    SDL_Surface* output = demo_.outputSurfaces.empty() ? nullptr : demo_.outputSurfaces[0];
    SDL_PixelFormat format = FrameFormat();
    // The conversion copies the pixels as they are, whatever colour key or
    // alpha the surface carries.
    std::unique_ptr<SDL_Surface, SurfaceFreer> converted(
        output ? SDL_ConvertSurface(output, &format, SDL_SWSURFACE) : nullptr);
    if (!converted)
        throw std::runtime_error(std::string("cannot read output surface 0: ") + SDL_GetError());
    std::memset(frame.pixels.data(), 0, frame.pixels.size());
    const int rows = std::min(height_, converted->h);
    const std::size_t bytes = std::min<std::size_t>(frame.RowBytes(), converted->w * 4u);
    for (int y = 0; y < rows; ++y)
        std::memcpy(frame.pixels.data() + y * frame.RowBytes(),
                    static_cast<const uint8_t*>(converted->pixels) + y * converted->pitch, bytes);
}
