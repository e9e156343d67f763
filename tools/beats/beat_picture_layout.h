#pragma once

#include <cstdint>

// The picture of morvex-beats: the music's onset strength over time (how
// sharply its loudness rises, hop by hop) as light bars from the bottom of
// each row, with the found beat grid as orange lines behind them and a grey
// tick every second under them. Each row is ten seconds, a pixel 10 ms, so a
// grid that sits on the kicks shows as bars standing on orange lines.
constexpr int kPictureMsPerPixel = 10;
constexpr int kPictureRowMs = 10000;
constexpr int kPictureWidth = kPictureRowMs / kPictureMsPerPixel;
// The grid lines stand above the highest bar, so a line with a bar on it
// still shows.
constexpr int kPictureGridHeight = 80;
constexpr int kPictureBarsHeight = 64;
constexpr int kPictureTicksHeight = 6;  // the seconds, under the bars
constexpr int kPictureRowHeight = 96;   // the rest is the gap to the next row

struct PictureColour {
    uint8_t red, green, blue;
};
constexpr PictureColour kPictureBackground{24, 24, 32};
constexpr PictureColour kPictureOnset{230, 230, 230};
constexpr PictureColour kPictureGrid{255, 140, 0};
constexpr PictureColour kPictureTick{120, 120, 140};
