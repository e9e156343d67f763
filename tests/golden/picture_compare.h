#pragma once

#include "png_image.h"

#include <ostream>

// Whether a captured picture still shows what its reference shows. A pixel
// differs when one of its channels differs by more than kChannelTolerance
// from the reference's: llvmpipe's rounding (and another rasterizer's) moves
// a channel by a few steps, a moved or missing object by far more. A picture
// matches when at most kDifferingShare of its pixels differ: a few pixels
// along an edge may round the other way, a 20-pixel square moved by five
// pixels already changes 1% of a 160 x 120 picture.
constexpr int kChannelTolerance = 16;
constexpr double kDifferingShare = 0.0025;

struct PictureDifference {
    bool sameSize = false;
    long differing = 0;       // pixels beyond the channel tolerance
    double share = 1.0;       // of all pixels
    int largestChannel = 0;   // the largest difference of any channel
};

PictureDifference ComparePictures(const RgbPicture& picture, const RgbPicture& reference);

bool Matches(const PictureDifference& difference);

std::ostream& operator<<(std::ostream& out, const PictureDifference& difference);
