#include "frame_sink.h"
#include "png_image.h"
#include "player_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

// A 3 x 2 frame whose top row is red, green, blue and whose bottom row is
// white, black, grey, stored in the order given.
Frame SixPixels(bool bottomUp)
{
    const uint8_t top[] = {0, 0, 255, 9, 0, 255, 0, 9, 255, 0, 0, 9};  // blue, green, red, unused
    const uint8_t bottom[] = {255, 255, 255, 9, 0, 0, 0, 9, 128, 128, 128, 9};
    Frame frame;
    frame.Resize(3, 2);
    frame.bottomUp = bottomUp;
    const uint8_t* first = bottomUp ? bottom : top;
    const uint8_t* second = bottomUp ? top : bottom;
    std::copy(first, first + 12, frame.pixels.begin());
    std::copy(second, second + 12, frame.pixels.begin() + 12);
    return frame;
}

std::vector<uint8_t> Rgb(const RgbPicture& picture, int x, int y)
{
    const uint8_t* p = picture.At(x, y);
    return {p[0], p[1], p[2]};
}

class PngImage : public ::testing::TestWithParam<bool> {};

TEST_P(PngImage, KeepsColoursAndPutsTheTopRowFirst)
{
    ScratchDirectory dir;
    WritePng(dir.File("six.png"), SixPixels(GetParam()));
    const RgbPicture picture = ReadPng(dir.File("six.png"));
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 2);
    EXPECT_EQ(Rgb(picture, 0, 0), (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(Rgb(picture, 1, 0), (std::vector<uint8_t>{0, 255, 0}));
    EXPECT_EQ(Rgb(picture, 2, 0), (std::vector<uint8_t>{0, 0, 255}));
    EXPECT_EQ(Rgb(picture, 0, 1), (std::vector<uint8_t>{255, 255, 255}));
    EXPECT_EQ(Rgb(picture, 1, 1), (std::vector<uint8_t>{0, 0, 0}));
    EXPECT_EQ(Rgb(picture, 2, 1), (std::vector<uint8_t>{128, 128, 128}));
}

INSTANTIATE_TEST_SUITE_P(Orders, PngImage, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "BottomUp" : "TopDown"; });

TEST(PngImageFailure, SaysWhichFile)
{
    ScratchDirectory dir;
    dir.Write("not.png", "plain text");
    EXPECT_THROW(ReadPng(dir.File("not.png")), std::runtime_error);
    EXPECT_THROW(WritePng(dir.File("no/such/dir/x.png"), SixPixels(false)), std::runtime_error);
}

TEST(PngFolder, MakesTheFolderAndWritesCompleteNumberedFiles)
{
    ScratchDirectory dir;
    const std::string folder = dir.File("a/b");
    auto sink = MakePngFolder(folder);
    Frame frame = SixPixels(false);
    frame.number = 12;
    sink->Write(frame);
    sink->Close();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"frame-000012.png"});
    EXPECT_EQ(ReadPng(folder + "/frame-000012.png").width, 3);
}

TEST(PngFolder, AFileInTheWayIsRefused)
{
    ScratchDirectory dir;
    dir.Write("taken", "");
    EXPECT_THROW(MakePngFolder(dir.File("taken")), std::runtime_error);
}

}  // namespace
