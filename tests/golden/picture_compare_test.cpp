/*
 * Checks both limits of the picture comparison from each side. Grey makes a uniform reference,
 * Paint shifts one channel in the first pixels of a copy, and the pair goes through
 * ComparePictures. With 100 x 100 pictures one pixel is 0.01%, so the counts read directly as
 * shares.
 */
#include "picture_compare.h"

#include <gtest/gtest.h>

namespace {

RgbPicture Grey(int width, int height, uint8_t level)
{
    RgbPicture picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.assign(std::size_t(width) * height * 3, level);
    return picture;
}

// The sum is cut to a byte and would wrap, so level plus change must stay within 0..255, as 100 +
// 100 does.
void Paint(RgbPicture& picture, int pixels, int channel, int change)
{
    for (int i = 0; i < pixels; ++i)
        picture.rgb[i * 3 + channel] = static_cast<uint8_t>(picture.rgb[i * 3 + channel] + change);
}

TEST(PictureCompare, AChannelBeyondTheToleranceMakesAPixelDiffer)
{
    const RgbPicture reference = Grey(100, 100, 100);
    RgbPicture rounded = reference;
    Paint(rounded, 10000, 1, kChannelTolerance);  // every pixel, just within
    PictureDifference difference = ComparePictures(rounded, reference);
    EXPECT_EQ(difference.differing, 0);
    EXPECT_EQ(difference.largestChannel, kChannelTolerance);
    EXPECT_TRUE(Matches(difference));

    RgbPicture changed = reference;
    Paint(changed, 3, 2, -(kChannelTolerance + 1));  // blue, darker
    difference = ComparePictures(changed, reference);
    EXPECT_EQ(difference.differing, 3);
    EXPECT_DOUBLE_EQ(difference.share, 0.0003);
}

TEST(PictureCompare, MatchesUpToTheShareOfDifferingPixels)
{
    const RgbPicture reference = Grey(100, 100, 100);
    RgbPicture picture = reference;
    Paint(picture, 25, 0, 100);  // 0.25%
    EXPECT_TRUE(Matches(ComparePictures(picture, reference)));
    RgbPicture more = reference;
    // 26 of 10000 is 0.0026, one pixel over the allowed 0.0025.
    Paint(more, 26, 0, 100);
    EXPECT_FALSE(Matches(ComparePictures(more, reference)));
}

TEST(PictureCompare, ADifferentSizeNeverMatches)
{
    EXPECT_FALSE(Matches(ComparePictures(Grey(100, 100, 0), Grey(100, 99, 0))));
    // Both hold 9900 pixels, so only comparing width and height tells them apart.
    EXPECT_FALSE(Matches(ComparePictures(Grey(99, 100, 0), Grey(100, 99, 0))));
}

}  // namespace
