// Golden frames: chosen frames of a fixed Kelvane demo (golden.xml), captured
// by the real morvex-capture and compared with the reference pictures in
// references/. scripts/update-golden-frames.sh makes the references again,
// on purpose, when the demo or the drawing changes.
#include "capture_run.h"
#include "picture_compare.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

std::string ReferenceFolder()
{
    return std::string(MORVEX_SOURCE_DIR) + "/tests/golden/references";
}

// Captures the golden demo (description, when given, in place of it) with
// the references' command line and compares every frame with its reference.
std::vector<PictureDifference> CaptureAndCompare(const std::string& description = "",
                                                 const std::vector<std::string>& environment = {})
{
    DemoFixture demo;
    PrepareGoldenDemo(demo, description);
    std::vector<std::string> arguments = GoldenCaptureArguments();
    arguments.insert(arguments.begin(), "--quiet");
    arguments.insert(arguments.end(), {"golden.xml", "frames"});
    const PlayerRun run = RunCapture(demo, arguments, environment);
    EXPECT_EQ(run.exitCode, 0) << demo.Log();
    EXPECT_EQ(demo.Log(), "");
    const std::vector<std::string> references = FilesIn(ReferenceFolder());
    EXPECT_EQ(FilesIn(demo.Dir().File("frames")), references);
    std::vector<PictureDifference> differences;
    for (const std::string& name : references)
        differences.push_back(ComparePictures(ReadPng(demo.Dir().File("frames/" + name)),
                                              ReadPng(ReferenceFolder() + "/" + name)));
    return differences;
}

TEST(GoldenFrames, TheReferencesExist)
{
    EXPECT_GE(FilesIn(ReferenceFolder()).size(), 4u);
}

TEST(GoldenFrames, MatchTheReferences)
{
    const auto differences = CaptureAndCompare();
    for (std::size_t i = 0; i < differences.size(); ++i)
        EXPECT_TRUE(Matches(differences[i])) << "frame " << i << ": " << differences[i];
}

// Mesa's other software rasterizer rounds its blending and blurs
// differently from llvmpipe: the frames differ, within the tolerance.
TEST(GoldenFrames, ToleranceAbsorbsAnotherRasterizersRounding)
{
    const auto differences = CaptureAndCompare("", {"GALLIUM_DRIVER=softpipe"});
    int largest = 0;
    for (std::size_t i = 0; i < differences.size(); ++i) {
        EXPECT_TRUE(Matches(differences[i])) << "frame " << i << ": " << differences[i];
        largest = std::max(largest, differences[i].largestChannel);
    }
    EXPECT_GT(largest, 0) << "softpipe drew exactly what llvmpipe drew: nothing was tolerated";
}

// The small white dot of the demo, moved by a quarter of a unit (five
// pixels) or taken away: every frame must fail the comparison.
struct ChangeCase {
    const char* name;
    std::string (*change)(const std::string& description);
};

void PrintTo(const ChangeCase& c, std::ostream* out)
{
    *out << c.name;
}

// The dot's track: from its comment to the end of its Track element.
std::pair<std::size_t, std::size_t> DotTrack(const std::string& description)
{
    const std::size_t begin = description.find("<!-- dot:");
    const std::size_t end = description.find("</Track>", begin);
    if (begin == std::string::npos || end == std::string::npos)
        throw std::runtime_error("golden.xml has no dot track");
    return {begin, end + 9};
}

std::string MoveTheDot(const std::string& description)
{
    const auto [begin, end] = DotTrack(description);
    std::string track = description.substr(begin, end - begin);
    const std::string y = "val=\"-1850\"";
    const std::size_t at = track.find(y);
    if (at == std::string::npos)
        throw std::runtime_error("the dot's y is not -1850");
    track.replace(at, y.size(), "val=\"-1600\"");
    return description.substr(0, begin) + track + description.substr(end);
}

std::string RemoveTheDot(const std::string& description)
{
    const auto [begin, end] = DotTrack(description);
    return description.substr(0, begin) + description.substr(end);
}

class GoldenFramesCatch : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(GoldenFramesCatch, AChangedObjectInEveryFrame)
{
    const auto differences = CaptureAndCompare(GetParam().change(GoldenDescription()));
    ASSERT_FALSE(differences.empty());
    for (std::size_t i = 0; i < differences.size(); ++i)
        EXPECT_FALSE(Matches(differences[i])) << "frame " << i << ": " << differences[i];
}

INSTANTIATE_TEST_SUITE_P(Changes, GoldenFramesCatch,
                         ::testing::Values(ChangeCase{"Moved", MoveTheDot},
                                           ChangeCase{"Missing", RemoveTheDot}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
