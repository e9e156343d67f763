#pragma once

#include <cstdint>
#include <vector>

// One captured picture, 4 bytes a pixel: blue, green, red and one unused
// byte, as OpenGL reads a window back fastest. Rows run from the bottom up
// when bottomUp (OpenGL's order), else from the top down.
struct Frame {
    uint64_t number = 0;
    int width = 0;
    int height = 0;
    bool bottomUp = false;
    std::vector<uint8_t> pixels;

    static constexpr int kBytesPerPixel = 4;

    std::size_t RowBytes() const { return std::size_t(width) * kBytesPerPixel; }
    // Row y counted from the top of the picture.
    const uint8_t* Row(int y) const
    {
        return pixels.data() + std::size_t(bottomUp ? height - 1 - y : y) * RowBytes();
    }
    void Resize(int w, int h)
    {
        width = w;
        height = h;
        pixels.resize(std::size_t(w) * h * kBytesPerPixel);
    }
};
