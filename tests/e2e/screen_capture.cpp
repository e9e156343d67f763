/*
 * Has ImageMagick's import write part of the root window to a scratch file as raw RGB bytes and
 * looks up colours in them. A failed capture comes back as a default picture, which ExpectProbes
 * reports before it reads a pixel.
 */
#include "screen_capture.h"

#include "player_process.h"

#include <gtest/gtest.h>

#include <set>

bool operator==(const ScreenColor& a, const ScreenColor& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

std::ostream& operator<<(std::ostream& out, const ScreenColor& color)
{
    return out << "(" << color.r << ", " << color.g << ", " << color.b << ")";
}

ScreenColor ScreenPicture::At(int x, int y) const
{
    // Rows lie one after another, three bytes a pixel: at width 320, (10, 2) starts at (2 * 320 +
    // 10) * 3 = 1950. x and y must lie inside the picture.
    const size_t at = (static_cast<size_t>(y) * width + x) * 3;
    return ScreenColor{rgb[at], rgb[at + 1], rgb[at + 2]};
}

ScreenPicture CaptureScreen(int width, int height, const std::string& scratchFile)
{
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const PlayerRun run = RunProgram("/usr/bin/import", "import",
                                     {"-window", "root", "-crop", size + "+0+0", "+repage",
                                      "-depth", "8", "rgb:" + scratchFile},
                                     ".");
    ScreenPicture picture;
    const std::string bytes = ReadWholeFile(scratchFile);
    // At must find every pixel, so the size has to match exactly: 320 x 240 needs 230400 bytes.
    if (run.exitCode != 0 || bytes.size() != static_cast<size_t>(width) * height * 3)
        return picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.assign(bytes.begin(), bytes.end());
    return picture;
}

size_t DistinctColours(const ScreenPicture& picture)
{
    std::set<int> colours;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const ScreenColor c = picture.At(x, y);
            // Packs a colour into one number, so 20 C0 40 becomes 0x20C040.
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    return colours.size();
}

void ExpectProbes(const ScreenPicture& picture, std::initializer_list<Probe> probes)
{
    ASSERT_FALSE(picture.Empty()) << "no picture was taken";
    for (const Probe& probe : probes)
        EXPECT_EQ(picture.At(probe.x, probe.y), probe.color) << "at " << probe.x << ", " << probe.y;
}
