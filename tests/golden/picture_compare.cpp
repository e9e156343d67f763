/*
 * Judges whether two pictures match. ComparePictures measures sizes and channels, and Matches
 * decides from the size flag and the share of differing pixels alone, so the largest channel
 * difference informs messages and tests without affecting the verdict.
 */
#include "picture_compare.h"

#include <algorithm>
#include <cstdlib>

PictureDifference ComparePictures(const RgbPicture& picture, const RgbPicture& reference)
{
    PictureDifference difference;
    difference.sameSize =
        picture.width == reference.width && picture.height == reference.height;
    // The share keeps its initial 1.0 here, so an empty picture fails Matches even against another
    // empty one.
    if (!difference.sameSize || picture.rgb.empty())
        return difference;
    const std::size_t pixels = picture.rgb.size() / 3;
    for (std::size_t i = 0; i < pixels; ++i) {
        int largest = 0;
        for (int channel = 0; channel < 3; ++channel)
            largest = std::max(largest, std::abs(picture.rgb[i * 3 + channel] -
                                                 reference.rgb[i * 3 + channel]));
        difference.largestChannel = std::max(difference.largestChannel, largest);
        // A pixel counts once however many channels are off, and a difference of exactly 16 still
        // passes.
        if (largest > kChannelTolerance)
            ++difference.differing;
    }
    difference.share = double(difference.differing) / double(pixels);
    return difference;
}

bool Matches(const PictureDifference& difference)
{
    return difference.sameSize && difference.share <= kDifferingShare;
}

std::ostream& operator<<(std::ostream& out, const PictureDifference& d)
{
    return out << (d.sameSize ? "" : "another size, ") << d.differing << " pixels differ ("
               << d.share * 100 << "%), largest channel difference " << d.largestChannel;
}
