// morvex-capture --jobs N, the real program under Xvfb on real demos: the
// same pictures as one process, a joined video with every frame once, a
// range that fails, and a stop.
#include "capture_run.h"
#include "description_parts.h"
#include "split_demos.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SplitCase {
    const char* name;
    void (*prepare)(const DemoFixture& demo);
    std::vector<std::string> arguments;  // before the description and the output
    std::vector<int> jobs;               // each compared with one process
    size_t frames;
    std::vector<std::string> environment;
};

void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << c.name;
}

class SplitCapture : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCapture, WritesThePicturesOfOneProcessToTheByte)
{
    const SplitCase& c = GetParam();
    DemoFixture demo;
    c.prepare(demo);
    const std::vector<std::string> common = With({"--quiet", "--size", "160x120"}, c.arguments);
    ASSERT_EQ(RunCapture(demo, With(common, {"demo.xml", "one"})).exitCode, 0) << demo.Log();
    ASSERT_EQ(FilesIn(demo.Dir().File("one")).size(), c.frames);
    for (const int jobs : c.jobs) {
        const std::string output = "jobs" + std::to_string(jobs);
        const PlayerRun run = RunCapture(
            demo, With(common, {"--jobs", std::to_string(jobs), "demo.xml", output}),
            c.environment);
        ASSERT_EQ(run.exitCode, 0) << demo.Log();
        EXPECT_EQ(DifferingFiles(demo.Dir().File("one"), demo.Dir().File(output)),
                  std::vector<std::string>{})
            << jobs << " jobs";
    }
    for (const std::string& name : FilesIn(demo.Dir().Path()))
        EXPECT_EQ(name.find(".split-"), std::string::npos) << name << " is left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Demos, SplitCapture,
    ::testing::Values(
        // Ranges from 0, 1.7 s and 3.4 s: after the beat and the flight ended.
        SplitCase{"FlockWhoseSwarmAndBeatEndEarly", PrepareEndedFlock,
                  {"--fps", "10", "--end", "5000"}, {2, 3}, 51, {}},
        SplitCase{"Kelvane", PrepareKelvaneDemo, {"--fps", "10"}, {3}, 31, {}},
        // Frames 20 to 32 only, across the end of the flight.
        SplitCase{"PartOfTheFlock", PrepareEndedFlock,
                  {"--fps", "10", "--end", "5000", "--first-frame", "20", "--frames", "13"},
                  {3}, 13, {}},
        // Three ranges of one frame each, and no display to share: each
        // range gets an Xvfb of its own.
        SplitCase{"MoreJobsThanFramesWithoutADisplay", PrepareEndedFlock,
                  {"--fps", "10", "--start", "2400", "--end", "2600"}, {5}, 3, {"DISPLAY="}}),
    [](const auto& info) { return std::string(info.param.name); });

// "Effect0 phase=1 elapsed=100" for each effect call the recorder saw.
std::vector<std::string> RecordedCalls(const DemoFixture& demo)
{
    std::vector<std::string> calls;
    for (const std::string& line : demo.Record()) {
        std::istringstream words(line);
        std::string tag, effect, phase, elapsed;
        words >> tag >> effect >> phase >> elapsed;
        if (phase.rfind("phase=", 0) == 0)
            calls.push_back(effect + " " + phase + " " + elapsed);
    }
    return calls;
}

// A range from 700 ms at 10 fps first plays the frames of the whole capture
// on which an event began (0, 200 ms), had its last call (400 ms) or ended
// (500 ms), and goes on from there: the event still running is not begun
// again.
TEST(CaptureRange, FirstPlaysTheEarlierFramesOnWhichEventsBeganOrEnded)
{
    DemoFixture demo;
    demo.AddLibrary("recorder");
    demo.WriteDisplayConfig(kSmallWindow);
    demo.WriteDescription(kRecorderLibrary, Settings(1000),
                          Track(Event("recorder.so", "Effect1", 200, 450, Const(0))) +
                              Track(Event("recorder.so", "Effect0", 0, 1000)));
    ASSERT_EQ(RunCapture(demo, {"--quiet", "--fps", "10", "--first-frame", "7", "--frames", "2",
                                "demo.xml", "frames"})
                  .exitCode,
              0)
        << demo.Log();
    EXPECT_EQ(RecordedCalls(demo),
              (std::vector<std::string>{
                  "Effect0 phase=0 elapsed=0", "Effect0 phase=1 elapsed=0",
                  "Effect1 phase=0 elapsed=0", "Effect0 phase=1 elapsed=200",
                  "Effect1 phase=1 elapsed=0", "Effect0 phase=1 elapsed=400",
                  "Effect1 phase=1 elapsed=200", "Effect1 phase=-1 elapsed=300",
                  "Effect0 phase=1 elapsed=500", "Effect0 phase=1 elapsed=700",
                  "Effect0 phase=1 elapsed=800"}));
    EXPECT_EQ(FilesIn(demo.Dir().File("frames")),
              (std::vector<std::string>{"frame-000007.png", "frame-000008.png"}));
}

// Packet flags of the video stream, one a packet: 'K' for a key frame.
std::string KeyFrameFlags(const std::string& video)
{
    std::string flags;
    std::istringstream lines(
        Shell("ffprobe -v error -select_streams v -show_entries packet=flags -of csv=p=0 '" +
              video + "'"));
    for (std::string line; std::getline(lines, line);)
        flags += line.empty() ? '?' : line[0];
    return flags;
}

TEST(SplitCaptureVideo, JoinsSegmentsIntoEveryFrameOnceWithTheMusic)
{
    DemoFixture demo;
    PrepareEndedFlock(demo);
    ASSERT_EQ(RunCapture(demo, With(kVideoArguments, {"one.mp4"})).exitCode, 0) << demo.Log();
    ASSERT_EQ(RunCapture(demo, With({"--jobs", "3"}, With(kVideoArguments, {"three.mp4"})))
                  .exitCode,
              0)
        << demo.Log();
    ExpectTheVideoOfOneProcess(demo, "one.mp4", "three.mp4");
    // Ranges of 31, 30 and 30 frames: each begins with a key frame.
    const std::string flags = KeyFrameFlags(demo.Dir().File("three.mp4"));
    ASSERT_EQ(flags.size(), 91u);
    EXPECT_EQ(flags[0], 'K');
    EXPECT_EQ(flags[31], 'K');
    EXPECT_EQ(flags[61], 'K');
}

// A range that cannot write one of its frames (a folder holds its name)
// fails the whole capture with its reason.
TEST(SplitCaptureFailure, ARangeThatFailsFailsTheWholeWithItsReason)
{
    DemoFixture demo;
    PrepareKelvaneDemo(demo);
    fs::create_directories(demo.Dir().File("frames/frame-000025.png/taken"));
    const PlayerRun run = RunCapture(demo, {"--quiet", "--size", "160x120", "--fps", "10",
                                            "--jobs", "2", "demo.xml", "frames"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(demo.Log(), "The range of frames 16 to 30 exited with code 1; its log says:\n"
                          "Couldn't write the capture to frames: cannot rename "
                          "frames/.frame-000025.png.part: Is a directory\n");
}

// A range that dies before it can log why (a sanitizer's report) fails the
// whole capture with what it printed.
TEST(SplitCaptureFailure, ARangeThatDiesWithoutALogLineFailsWithWhatItPrinted)
{
    DemoFixture demo;
    demo.AddLibrary("chatter");
    demo.WriteDisplayConfig(kSmallWindow);
    demo.WriteDescription(
        "<Library FileName=\"chatter.so\"><F Name=\"DieSaying\"><P Name=\"text\"/></F>"
        "</Library>",
        Settings(3000),
        Track(Event("chatter.so", "DieSaying", 2000, 3000, Const(0))) +
            "<Texts><Text>ERROR: a fault found\n</Text></Texts>");
    const PlayerRun run = RunCapture(demo, {"--quiet", "--size", "160x120", "--fps", "10",
                                            "--jobs", "2", "demo.xml", "frames"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(demo.Log(), "The range of frames 16 to 30 exited with code 1; it printed:\n"
                          "ERROR: a fault found\n");
}

TEST(SplitCaptureFailure, AKilledRangeLeavesAnEarlierVideoAsItWas)
{
    DemoFixture demo;
    WriteCaptureRecorderDemo(demo, 60000);
    demo.Dir().Write("demo.mp4", "an earlier video");
    auto capture = StartCapture(demo, {"--quiet", "--jobs", "2", "demo.xml", "demo.mp4"});
    ASSERT_TRUE(demo.WaitForRecord("Effect0 phase=1 elapsed=30100 "));
    const std::string ranges = Shell("pgrep -P " + std::to_string(capture->Pid()));
    ASSERT_FALSE(ranges.empty());
    kill(std::stoi(ranges), SIGKILL);
    const PlayerRun run = capture->Wait(std::chrono::seconds(120));
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(demo.Log().find("was killed by signal 9 (Killed)"), std::string::npos)
        << demo.Log();
    EXPECT_EQ(demo.Dir().Read("demo.mp4"), "an earlier video");
    EXPECT_EQ(Shell("pgrep -P " + std::to_string(capture->Pid())), "") << "a range lives on";
}

// SIGTERM stops every range; the pictures written stay, and a video holds
// the frames up to the first gap.
struct StopCase {
    const char* name;
    const char* output;
};

void PrintTo(const StopCase& c, std::ostream* out)
{
    *out << c.name;
}

class SplitCaptureStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(SplitCaptureStop, StopsEveryRangeWithWhatWasWritten)
{
    const StopCase& c = GetParam();
    DemoFixture demo;
    WriteCaptureRecorderDemo(demo, 60000);
    // What it says on standard error goes to a file; sh becomes the capture.
    auto capture = demo.StartOther(
        "/bin/sh", "sh",
        {"-c", "exec \"$0\" \"$@\" 2>stderr.txt", CaptureBinary(), "--jobs", "2", "demo.xml",
         c.output});
    // Both ranges draw: the second begins at 30 s.
    ASSERT_TRUE(demo.WaitForRecord("Effect0 phase=1 elapsed=100 "));
    ASSERT_TRUE(demo.WaitForRecord("Effect0 phase=1 elapsed=30100 "));
    kill(capture->Pid(), SIGTERM);
    const PlayerRun run = capture->Wait(std::chrono::seconds(60));
    ASSERT_FALSE(run.timedOut) << "the capture went on";
    EXPECT_EQ(run.exitCode, 0) << demo.Log();
    const std::string output = demo.Dir().File(c.output);
    const std::string error = demo.Dir().Read("stderr.txt");
    const std::size_t said = error.find("morvex-capture: stopped; ");
    ASSERT_NE(said, std::string::npos) << error;
    const long held = std::stol(error.substr(error.find(" holds ", said) + 7));
    if (std::string(c.output) == "demo.mp4") {
        EXPECT_GE(held, 7);
        EXPECT_LT(held, 1801) << "only the first range's frames, up to the gap";
        EXPECT_EQ(ProbeMedia(output).videoFrames, held);
        EXPECT_TRUE(DecodesCleanly(output));
    } else {
        const auto names = FilesIn(output);
        EXPECT_EQ(static_cast<long>(names.size()), held);
        EXPECT_EQ(names.front(), "frame-000000.png");
        EXPECT_NE(std::find(names.begin(), names.end(), "frame-001801.png"), names.end())
            << "the second range's first frame";
        for (const std::string& name : names)
            EXPECT_EQ(name.find(".part"), std::string::npos) << name;
    }
    EXPECT_EQ(Shell("pgrep -P " + std::to_string(capture->Pid())), "") << "a range lives on";
}

INSTANTIATE_TEST_SUITE_P(Outputs, SplitCaptureStop,
                         ::testing::Values(StopCase{"Video", "demo.mp4"},
                                           StopCase{"Pictures", "frames"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether the process runs: it exists and is not a zombie left for init.
bool Runs(const std::string& pid)
{
    const std::string stat = ReadWholeFile("/proc/" + pid + "/stat");
    const std::size_t state = stat.rfind(") ");
    return state != std::string::npos && stat.compare(state + 2, 1, "Z") != 0;
}

// Whether a signal sent to the process is no longer pending: its handler has
// run, or runs.
bool WaitUntilDelivered(pid_t pid, int signal)
{
    const unsigned long long bit = 1ull << (signal - 1);
    for (int tries = 0; tries < 2000; ++tries) {
        std::istringstream status(ReadWholeFile("/proc/" + std::to_string(pid) + "/status"));
        unsigned long long pending = 0;
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0)
                pending |= std::stoull(line.substr(7), nullptr, 16);
        }
        if (!(pending & bit))
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
}

// A second Ctrl-C ends the capture at once, and with it the X servers and
// ranges it started.
TEST(SplitCaptureStop, ASecondInterruptEndsEveryProcessItStarted)
{
    DemoFixture demo;
    WriteCaptureRecorderDemo(demo, 60000);
    auto capture = StartCapture(demo, {"--quiet", "--jobs", "2", "demo.xml", "frames"},
                                {"DISPLAY="});
    ASSERT_TRUE(demo.WaitForRecord("Effect0 phase=1 elapsed=30100 "));
    std::istringstream listed(Shell("pgrep -P " + std::to_string(capture->Pid())));
    std::vector<std::string> children;
    for (std::string pid; listed >> pid;)
        children.push_back(pid);
    ASSERT_EQ(children.size(), 4u) << "two ranges, each with its X server";
    kill(capture->Pid(), SIGINT);
    // The second once the first has arrived, or the two would be one; and
    // before the stop the first asked for is over.
    ASSERT_TRUE(WaitUntilDelivered(capture->Pid(), SIGINT));
    kill(capture->Pid(), SIGINT);
    const PlayerRun run = capture->Wait(std::chrono::seconds(30));
    ASSERT_FALSE(run.timedOut) << "the capture went on";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (const std::string& child : children) {
        while (Runs(child) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(Runs(child)) << "process " << child << " lives on";
    }
}

}  // namespace
