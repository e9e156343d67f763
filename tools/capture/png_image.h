#pragma once

#include "frame.h"

#include <cstdint>
#include <string>
#include <vector>

// PNG files through libpng: the capture's frames as 8-bit RGB, and reading
// any PNG back as 8-bit RGB for comparisons. Failures throw
// std::runtime_error with libpng's reason.

// Writes frame as an 8-bit RGB PNG (no time stamp, so equal frames give
// equal files).
void WritePng(const std::string& path, const Frame& frame);

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows from the top, 3 bytes a pixel

    const uint8_t* At(int x, int y) const { return rgb.data() + (std::size_t(y) * width + x) * 3; }
};

RgbPicture ReadPng(const std::string& path);
