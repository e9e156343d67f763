#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

// What the X display shows: a picture of the root window's top-left corner,
// taken with ImageMagick's import. Without a window manager a window sits
// at +0+0, so window pixels are root pixels.

struct ScreenColor {
    int r;
    int g;
    int b;
};

bool operator==(const ScreenColor& a, const ScreenColor& b);
std::ostream& operator<<(std::ostream& out, const ScreenColor& color);

struct ScreenPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // row by row from the top, 3 bytes a pixel

    bool Empty() const { return rgb.empty(); }
    ScreenColor At(int x, int y) const;
};

// Captures width x height pixels into scratchFile and reads them; an empty
// picture when the capture failed.
ScreenPicture CaptureScreen(int width, int height, const std::string& scratchFile);

// How many different colours the picture shows.
size_t DistinctColours(const ScreenPicture& picture);

// A pixel and the colour it should have.
struct Probe {
    int x;
    int y;
    ScreenColor color;
};

// Expects each probe's pixel to have exactly its colour; fails at once
// when no picture was taken.
void ExpectProbes(const ScreenPicture& picture, std::initializer_list<Probe> probes);
