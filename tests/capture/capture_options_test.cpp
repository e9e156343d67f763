/*
 * Hands command lines to ParseCaptureOptions and compares the outcome with what is expected: the
 * exact error text for a refused line, the values read for an accepted one. Most cases are rows of
 * a table run by one parameterised test. The plain tests below it cover options the table has no
 * columns for, the switches, and how IsVideoOutput tells a video from a folder. Nothing is
 * captured here, so no display or demo is needed.
 */
#include "capture_options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Rows fill the members by position, so their order here is part of the table below. A row that
// stops after error keeps the defaults, which are the values expected when no option is given.
struct OptionsCase {
    const char* name;
    std::vector<const char*> arguments;  // after the program name
    // The whole text is compared, so a reworded message has to be changed here too.
    const char* error;                   // null: accepted
    // What an accepted command line gives.
    uint32_t fps = 60;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t start = 0;
    // Sixty-four bits wide, to hold 4294967295 as well as -1.
    int64_t end = -1;  // -1: none
};

// GoogleTest finds this by the argument's namespace and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const OptionsCase& c, std::ostream* out)
{
    *out << c.name;
}

class CaptureOptionsTable : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(CaptureOptionsTable, ReadsOrRefusesTheCommandLine)
{
    const OptionsCase& c = GetParam();
    // Unlike main's argv, this list has no null after its last entry: the count passed along is
    // what bounds it.
    std::vector<const char*> argv{"morvex-capture"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    CaptureOptions options;
    std::string error;
    const bool accepted =
        ParseCaptureOptions(static_cast<int>(argv.size()), argv.data(), options, error);
    if (c.error) {
        EXPECT_FALSE(accepted);
        EXPECT_EQ(error, c.error);
        return;
    }
    // Stops at a refusal, as the values below mean something just for an accepted line.
    ASSERT_TRUE(accepted) << error;
    // The two names are fixed here, so every row that is to be accepted must use demo.xml and out,
    // wherever they stand among the options.
    EXPECT_EQ(options.demoPath, "demo.xml");
    EXPECT_EQ(options.output, "out");
    EXPECT_EQ(options.fps, c.fps);
    EXPECT_EQ(options.width, c.width);
    EXPECT_EQ(options.height, c.height);
    EXPECT_EQ(options.start, c.start);
    // A missing end becomes -1, so it stays distinct from an end of 0 ms.
    EXPECT_EQ(options.end ? int64_t(*options.end) : -1, c.end);
}

// The row names become parts of test names, so they must be unique and made of letters, digits and
// underscores. Several rows sit on a limit: 4294967295 ms is the largest 32-bit number and is
// accepted, 4294967296 is refused; an end of 700 with a start of 700 passes, 1999 with 2000 does
// not.
INSTANTIATE_TEST_SUITE_P(
    Rows, CaptureOptionsTable,
    ::testing::Values(
        OptionsCase{"Defaults", {"demo.xml", "out"}, nullptr},
        OptionsCase{"EveryValue",
                    {"--fps", "25", "--size", "640x360", "--start", "1500", "--end", "9000",
                     "demo.xml", "out"},
                    nullptr, 25, 640, 360, 1500, 9000},
        OptionsCase{"ValuesAfterEquals",
                    {"demo.xml", "--fps=30", "out", "--end=4294967295"},
                    nullptr, 30, 0, 0, 0, 4294967295},
        OptionsCase{"EndEqualToStart", {"--start", "700", "--end", "700", "demo.xml", "out"},
                    nullptr, 60, 0, 0, 700, 700},
        OptionsCase{"AfterDoubleDashEverythingIsAName", {"demo.xml", "--", "out"}, nullptr},
        OptionsCase{"NoOutput", {"demo.xml"}, "a demo description and an output are needed"},
        OptionsCase{"ThreeNames", {"demo.xml", "out", "more"}, "too many arguments: more"},
        OptionsCase{"UnknownOption", {"--speed", "2", "demo.xml", "out"},
                    "unknown option --speed"},
        OptionsCase{"MissingValue", {"demo.xml", "out", "--fps"},
                    "--fps needs a value: a whole number from 1 to 1000"},
        OptionsCase{"ZeroFps", {"--fps", "0", "demo.xml", "out"},
                    "bad value \"0\" for --fps: expected a whole number from 1 to 1000"},
        OptionsCase{"FractionalFps", {"--fps", "29.97", "demo.xml", "out"},
                    "bad value \"29.97\" for --fps: expected a whole number from 1 to 1000"},
        OptionsCase{"NegativeStart", {"--start", "-5", "demo.xml", "out"},
                    "bad value \"-5\" for --start: expected milliseconds"},
        OptionsCase{"StartBeyondThirtyTwoBits", {"--start", "4294967296", "demo.xml", "out"},
                    "bad value \"4294967296\" for --start: expected milliseconds"},
        OptionsCase{"SizeWithoutHeight", {"--size", "640x", "demo.xml", "out"},
                    "bad value \"640x\" for --size: expected WIDTHxHEIGHT, each from 1 to 32768"},
        OptionsCase{"SizeZero", {"--size", "0x480", "demo.xml", "out"},
                    "bad value \"0x480\" for --size: expected WIDTHxHEIGHT, each from 1 to 32768"},
        OptionsCase{"SwitchWithValue", {"--log=yes", "demo.xml", "out"},
                    "unknown option --log"},
        OptionsCase{"EndBeforeStart", {"--start", "2000", "--end", "1999", "demo.xml", "out"},
                    "the end (1999 ms) is before the start (2000 ms)"},
        OptionsCase{"NoFrames", {"--frames", "0", "demo.xml", "out"},
                    "bad value \"0\" for --frames: expected a whole number of frames, at least 1"},
        OptionsCase{"NegativeFirstFrame", {"--first-frame", "-1", "demo.xml", "out"},
                    "bad value \"-1\" for --first-frame: expected a frame number"},
        OptionsCase{"NoJobs", {"--jobs", "0", "demo.xml", "out"},
                    "bad value \"0\" for --jobs: expected a whole number from 1 to 256"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CaptureOptions, ARangeOfFramesAndItsProcesses)
{
    // Mixes "--frames=25" with "--first-frame 300", as both forms must work in one line. The call
    // below passes the number of entries, 12, by hand: change it with the list.
    const char* argv[] = {"morvex-capture", "--first-frame", "300", "--frames=25", "--jobs",
                          "3",  "--no-sound", "--log-file", "range.log",
                          "--start-up-only", "demo.xml", "out"};
    CaptureOptions options;
    std::string error;
    ASSERT_TRUE(ParseCaptureOptions(12, argv, options, error)) << error;
    EXPECT_EQ(options.firstFrame, 300u);
    // Compared as an optional, so a value that was not set fails the check instead of being
    // dereferenced.
    EXPECT_EQ(options.frames, std::optional<uint64_t>(25));
    EXPECT_EQ(options.jobs, 3u);
    EXPECT_TRUE(options.noSound);
    EXPECT_EQ(options.logFile, "range.log");
    EXPECT_TRUE(options.startUpOnly);
}

TEST(CaptureOptions, SwitchesAndHelp)
{
    // Switches take no value: "demo.xml" right after --log must still be read as the demo's name.
    const char* argv[] = {"morvex-capture", "--log", "demo.xml", "--quiet", "out"};
    CaptureOptions options;
    std::string error;
    ASSERT_TRUE(ParseCaptureOptions(5, argv, options, error)) << error;
    EXPECT_TRUE(options.logSwitch);
    EXPECT_TRUE(options.quiet);
    EXPECT_FALSE(options.help);

    const char* help[] = {"morvex-capture", "--help"};
    // Fresh options, so that nothing set by the first parse can pass for a result of this one.
    CaptureOptions helpOptions;
    ASSERT_TRUE(ParseCaptureOptions(2, help, helpOptions, error)) << "help needs no names";
    EXPECT_TRUE(helpOptions.help);
}

TEST(CaptureOptions, AVideoIsAnOutputEndingInMp4)
{
    // The ending counts in either case, but it needs a name before it, and a slash after it makes
    // the path a folder.
    EXPECT_TRUE(IsVideoOutput("demo.mp4"));
    EXPECT_TRUE(IsVideoOutput("dir/Demo.MP4"));
    EXPECT_FALSE(IsVideoOutput(".mp4"));  // a hidden folder
    EXPECT_FALSE(IsVideoOutput("frames"));
    EXPECT_FALSE(IsVideoOutput("demo.mp4/"));
}

}  // namespace
