// How a split capture cuts its frames, and what each of its processes is told.
#include "frame_ranges.h"
#include "range_command.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct SplitRow {
    const char* name;
    uint64_t total;
    uint32_t jobs;
    std::vector<std::pair<uint64_t, uint64_t>> ranges;  // first, count
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SplitRow; failures then show the row's name instead of its raw bytes.
void PrintTo(const SplitRow& row, std::ostream* out)
{
    *out << row.name;
}

class SplitFramesTable : public ::testing::TestWithParam<SplitRow> {};

TEST_P(SplitFramesTable, CutsContiguousRangesOfNearlyEqualLength)
{
    const SplitRow& row = GetParam();
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    // Each range becomes a pair, which EXPECT_EQ can compare and print without help from
    // FrameRange.
    for (const FrameRange& range : SplitFrames(row.total, row.jobs))
        ranges.emplace_back(range.first, range.count);
    EXPECT_EQ(ranges, row.ranges);
}

// With 3601 frames and 3 jobs, 3601 = 3 x 1200 + 1, so the first range takes the spare frame and
// the next ones start at 1201 and 2401. Surplus jobs get no empty range: 3 frames for 5 jobs give
// 3 ranges. The row names become test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitFramesTable,
    ::testing::Values(SplitRow{"Even", 10, 2, {{0, 5}, {5, 5}}},
                      SplitRow{"TheFirstOnesLonger", 3601, 3, {{0, 1201}, {1201, 1200}, {2401, 1200}}},
                      SplitRow{"OneJob", 7, 1, {{0, 7}}},
                      SplitRow{"MoreJobsThanFrames", 3, 5, {{0, 1}, {1, 1}, {2, 1}}},
                      SplitRow{"NoFrames", 0, 4, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RangeCommand, TellsARangeItsFramesItsLogAndTheCapturesOwnSettings)
{
    CaptureOptions options;
    // The leading dash shows why "--" must precede the paths: without it the demo's name could be
    // read as a switch.
    options.demoPath = "-demo.xml";
    options.output = "demo.mp4";
    options.fps = 30;
    options.start = 500;
    options.end = 9000;
    options.width = 640;
    options.height = 360;
    options.logSwitch = true;
    const std::vector<std::string> command =
        RangeCommand("morvex-capture", options, {120, 60},
                     {"part/segment-002.mp4", "part/2.log", "part/2.err"});
    // The segment stands where the output would, so "demo.mp4" is absent; the ".err" path is not
    // passed on either.
    EXPECT_EQ(command, (std::vector<std::string>{
                           "morvex-capture", "--quiet", "--report-frames", "--log-file",
                           "part/2.log", "--fps", "30", "--start", "500", "--end", "9000",
                           "--size", "640x360", "--log", "--first-frame", "120", "--frames",
                           "60", "--no-sound", "--", "-demo.xml", "part/segment-002.mp4"}));
    // An unset end, a zero width and a cleared log switch each drop their argument, although the
    // height is still 360. The start-up command keeps the output's own name and carries no frame
    // range.
    options.output = "frames";
    options.end.reset();
    options.width = 0;
    options.logSwitch = false;
    EXPECT_EQ(StartUpCommand("capture", options, "start.log"),
              (std::vector<std::string>{"capture", "--quiet", "--report-frames", "--log-file",
                                        "start.log", "--fps", "30", "--start", "500",
                                        "--start-up-only", "--", "-demo.xml", "frames"}));
}

}  // namespace
