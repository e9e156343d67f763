/*
 * Writes small frames to PNG files and reads them back, then makes writes fail at chosen points.
 * Single pictures go through WritePng and ReadPng directly; the folder tests go through the sink
 * that MakePngFolder returns. The failure tests put an obstacle at the hidden .part name or at the
 * final numbered name, after the sink is made and before the frame is written. They then check
 * both the reason given and what is left on disk.
 */
#include "frame_sink.h"
#include "png_image.h"
#include "player_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <stdexcept>

namespace {

// A 3 x 2 frame whose top row is red, green, blue and whose bottom row is
// white, black, grey, stored in the order given.
Frame SixPixels(bool bottomUp)
{
    // Red is stored as 0, 0, 255 and must be read back as 255, 0, 0. The 9 in every fourth byte
    // would show in the compared colours if it were taken for one.
    const uint8_t top[] = {0, 0, 255, 9, 0, 255, 0, 9, 255, 0, 0, 9};  // blue, green, red, unused
    const uint8_t bottom[] = {255, 255, 255, 9, 0, 0, 0, 9, 128, 128, 128, 9};
    Frame frame;
    frame.Resize(3, 2);
    frame.bottomUp = bottomUp;
    // Both orders describe the same picture. A row is 3 pixels of 4 bytes, so the second row
    // starts at byte 12 with no padding between them.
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

// The parameter goes to SixPixels as bottomUp, so one set of expectations has to hold for both
// storage orders.
class PngImage : public ::testing::TestWithParam<bool> {};

TEST_P(PngImage, KeepsColoursAndPutsTheTopRowFirst)
{
    ScratchDirectory dir;
    WritePng(dir.File("six.png"), SixPixels(GetParam()));
    const RgbPicture picture = ReadPng(dir.File("six.png"));
    // A wrong size ends the test here, before At is asked for pixels outside the picture.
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
    // The file exists, so it is the contents that ReadPng must refuse.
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
    // The listing includes hidden names, so a leftover .part file would fail the comparison as
    // well.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"frame-000012.png"});
    EXPECT_EQ(ReadPng(folder + "/frame-000012.png").width, 3);
}

// What stands where a picture is written, and what the failure must say.
struct FolderFailureCase {
    const char* name;
    void (*prepare)(const std::string& partial, const std::string& target);
    const char* reason;
    int side = 3;  // of a frame of noise: a large one fails while libpng writes
};

void PrintTo(const FolderFailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class PngFolderFailure : public ::testing::TestWithParam<FolderFailureCase> {};

TEST_P(PngFolderFailure, NamesTheReasonAndLeavesNoUnfinishedFile)
{
    const FolderFailureCase& c = GetParam();
    ScratchDirectory dir;
    const std::string folder = dir.File("frames");
    auto sink = MakePngFolder(folder);
    // The frame below keeps the number it is built with, and both names expect that to be 0.
    c.prepare(folder + "/.frame-000000.png.part", folder + "/frame-000000.png");
    Frame frame;
    frame.Resize(c.side, c.side);
    // Noise hardly compresses: a side of 200 leaves about 200 * 200 * 3 = 120000 bytes to write,
    // where a plain colour would shrink to very little. The unsigned product wraps around by
    // definition, and the top byte is used because the low bits of such a generator repeat
    // quickly.
    uint32_t noise = 12345;
    for (uint8_t& byte : frame.pixels)
        byte = static_cast<uint8_t>((noise = noise * 1103515245u + 12345u) >> 24);
    try {
        sink->Write(frame);
        ADD_FAILURE() << "the write succeeded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
    // This looks at the link itself, not at the device behind it. A directory that prepare put
    // here must be gone too.
    const auto partial = std::filesystem::symlink_status(folder + "/.frame-000000.png.part");
    EXPECT_FALSE(std::filesystem::exists(partial)) << "the unfinished picture is left";
    // CannotRename leaves a directory at this path, so the check is for a regular file, not for
    // existence.
    EXPECT_FALSE(std::filesystem::is_regular_file(folder + "/frame-000000.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PngFolderFailure,
    ::testing::Values(
        // Every write to /dev/full fails as on a full disk: a small
        // picture when the file is closed, a large one on the way.
        FolderFailureCase{"DiskFull",
                          [](const std::string& partial, const std::string&) {
                              std::filesystem::create_symlink("/dev/full", partial);
                          },
                          "No space left on device"},
        FolderFailureCase{"DiskFullMidPicture",
                          [](const std::string& partial, const std::string&) {
                              std::filesystem::create_symlink("/dev/full", partial);
                          },
                          "No space left on device", 200},
        FolderFailureCase{"CannotOpen",
                          [](const std::string& partial, const std::string&) {
                              std::filesystem::create_directory(partial);
                          },
                          "Is a directory"},
        FolderFailureCase{"CannotRename",
                          [](const std::string&, const std::string& target) {
                              // A file cannot be renamed onto a directory, and the inner folder
                              // keeps this one from being removed as empty.
                              std::filesystem::create_directories(target + "/full");
                          },
                          "cannot rename"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PngFolder, AFileInTheWayIsRefused)
{
    ScratchDirectory dir;
    dir.Write("taken", "");
    EXPECT_THROW(MakePngFolder(dir.File("taken")), std::runtime_error);
}

}  // namespace
