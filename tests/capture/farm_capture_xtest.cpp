// morvex-capture --hosts FILE, for real over ssh: an sshd of the test's own
// on loopback ports, GNU parallel sending the working directory and the
// ranges to its "hosts" (this machine under other names), which run the
// programs installed from this build into a folder of their own; the frames
// and segments come back over rsync for the join.
#include "capture_run.h"
#include "description_parts.h"
#include "loopback_sshd.h"
#include "split_demos.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The build installed as the package installs it (bin/, lib/morvex/, ...),
// once for all the tests: the hosts run its morvex-capture.
const ScratchDirectory& InstalledPrefix()
{
    static const ScratchDirectory prefix;
    static const std::string said =
        Shell("'" CMAKE_COMMAND "' --install '" MORVEX_BINARY_DIR "' --prefix '" + prefix.Path() +
              "' >/dev/null 2>&1 && echo installed");
    EXPECT_EQ(said, "installed\n");
    return prefix;
}

std::string HomeFolder()
{
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_dir : std::getenv("HOME");
}

// What the capture needs besides what every run gets: GNU parallel's files
// kept in the test's folder, and passed on to the hosts as a user would
// with --env, the file the recorder library writes to and the sanitizers'
// settings (when this build has them).
std::vector<std::string> FarmEnvironment(const DemoFixture& demo)
{
    std::string passed = "--env MORVEX_RECORD_FILE";
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (std::getenv(name))
            passed += std::string(" --env ") + name;
    return {"PARALLEL_HOME=" + demo.Dir().File(".parallel"), "PARALLEL=" + passed,
            "MORVEX_RECORD_FILE=" + demo.Dir().File("record.txt")};
}

// A folder whose name needs quoting in any shell, in the fixture's
// directory, with a link to each of the demo's files; the description is
// linked as description, a name that needs quoting too.
std::string AwkwardFolder(const DemoFixture& demo, const std::string& description)
{
    const std::string folder = demo.Dir().File("it's a \"demo\" $(folder)");
    fs::create_directory(folder);
    for (const std::string& name : FilesIn(demo.Dir().Path()))
        if (name != fs::path(folder).filename() && name != "Errorlog.txt")
            fs::create_symlink(demo.Dir().File(name),
                               folder + "/" + (name == "demo.xml" ? description : name));
    return folder;
}

class FarmCapture : public ::testing::Test {
protected:
    void SetUp() override
    {
        sshd_ = std::make_unique<LoopbackSshd>(InstalledPrefix().File("bin"));
        ASSERT_TRUE(sshd_->Started()) << "no capture over ssh without sshd";
        for (const std::string& entry : FilesIn(HomeFolder() + "/.morvex-capture"))
            hostFoldersBefore_.push_back(entry);
    }
    void TearDown() override
    {
        EXPECT_EQ(FilesIn(HomeFolder() + "/.morvex-capture"), hostFoldersBefore_)
            << "the hosts keep what the capture sent them";
    }

    // A hosts file in the fixture's directory with these hosts.
    std::string WriteHosts(const DemoFixture& demo, const std::vector<std::string>& hosts) const
    {
        std::string lines = "# the test's own sshd\n";
        for (const std::string& host : hosts)
            lines += sshd_->Login(host) + "\n";
        demo.Dir().Write("hosts", lines);
        return demo.Dir().File("hosts");
    }

    PlayerRun RunIn(const DemoFixture& demo, const std::string& folder,
                    const std::vector<std::string>& arguments) const
    {
        return RunProgram(CaptureBinary(), "morvex-capture", arguments, folder,
                          PlayerEnvironment(FarmEnvironment(demo)), std::chrono::seconds(300));
    }

    std::unique_ptr<LoopbackSshd> sshd_;
    std::vector<std::string> hostFoldersBefore_;
};

// Two ranges on two hosts, from a folder and of a description whose names
// need quoting in any shell: the same PNGs as one process, byte for byte.
TEST_F(FarmCapture, WritesThePicturesOfOneProcessToTheByte)
{
    DemoFixture demo;
    PrepareEndedFlock(demo);
    const std::vector<std::string> common{"--quiet", "--size", "160x120", "--fps", "10",
                                          "--end", "5000"};
    ASSERT_EQ(RunCapture(demo, With(common, {"demo.xml", "one"})).exitCode, 0) << demo.Log();
    ASSERT_EQ(FilesIn(demo.Dir().File("one")).size(), 51u);
    const std::string description = "the demo's \"description\".xml";
    const std::string folder = AwkwardFolder(demo, description);
    const std::string hosts = WriteHosts(demo, {"farm-a", "farm-b"});
    const PlayerRun run =
        RunIn(demo, folder, With(common, {"--hosts", hosts, description, "farm frames"}));
    ASSERT_EQ(run.exitCode, 0) << ReadWholeFile(folder + "/Errorlog.txt");
    EXPECT_EQ(DifferingFiles(demo.Dir().File("one"), folder + "/farm frames"),
              std::vector<std::string>{});
    for (const std::string& name : FilesIn(folder))
        EXPECT_EQ(name.find(".split-"), std::string::npos) << name << " is left behind";
}

// Three ranges on two hosts (one waits for a free host): every frame once,
// the music muxed in once over the whole.
TEST_F(FarmCapture, JoinsSegmentsIntoEveryFrameOnceWithTheMusic)
{
    DemoFixture demo;
    PrepareEndedFlock(demo);
    ASSERT_EQ(RunCapture(demo, With(kVideoArguments, {"one.mp4"})).exitCode, 0) << demo.Log();
    const std::string hosts = WriteHosts(demo, {"farm-a", "farm-b"});
    ASSERT_EQ(RunIn(demo, demo.Dir().Path(),
                    With({"--jobs", "3", "--hosts", hosts}, With(kVideoArguments, {"farm.mp4"})))
                  .exitCode,
              0)
        << demo.Log();
    ExpectTheVideoOfOneProcess(demo, "one.mp4", "farm.mp4");
}

// A host where the package is not installed fails the whole capture with
// the reason that came back from it; the range on the other host is
// stopped, and an earlier video of the same name is left as it was.
TEST_F(FarmCapture, AHostWithoutTheProgramFailsTheCaptureWithItsReason)
{
    DemoFixture demo;
    PrepareEndedFlock(demo);
    demo.Dir().Write("demo.mp4", "an earlier video");
    const std::string hosts = WriteHosts(demo, {"farm-a", "farm-bare"});
    const PlayerRun run = RunIn(demo, demo.Dir().Path(),
                                {"--quiet", "--size", "160x120", "--fps", "10", "--end", "3000",
                                 "--hosts", hosts, "demo.xml", "demo.mp4"});
    EXPECT_EQ(run.exitCode, 1);
    const std::regex expected(
        "The range of frames (0 to 15|16 to 30) on ssh -F \\S+ farm-bare exited with code "
        "127; it printed:\nmorvex-capture is not installed on \\S+: it is not on the PATH\n");
    EXPECT_TRUE(std::regex_match(demo.Log(), expected)) << demo.Log();
    EXPECT_EQ(demo.Dir().Read("demo.mp4"), "an earlier video");
}

// SIGTERM stops the ranges on every host after their frame; what they drew
// comes back, and nothing runs on the hosts any more.
TEST_F(FarmCapture, AStopEndsTheRangesOnEveryHostWithWhatTheyDrew)
{
    DemoFixture demo;
    WriteCaptureRecorderDemo(demo, 60000);
    const std::string hosts = WriteHosts(demo, {"farm-a", "farm-b"});
    auto capture = demo.StartOther(
        "/bin/sh", "sh",
        {"-c", "exec \"$0\" \"$@\" 2>stderr.txt", CaptureBinary(), "--hosts", hosts, "demo.xml",
         "frames"},
        FarmEnvironment(demo));
    // Both ranges draw: the second begins at 30 s.
    ASSERT_TRUE(demo.WaitForRecord("Effect0 phase=1 elapsed=100 ", std::chrono::seconds(60)));
    ASSERT_TRUE(demo.WaitForRecord("Effect0 phase=1 elapsed=30100 ", std::chrono::seconds(60)));
    kill(capture->Pid(), SIGTERM);
    const PlayerRun run = capture->Wait(std::chrono::seconds(120));
    ASSERT_FALSE(run.timedOut) << "the capture went on";
    EXPECT_EQ(run.exitCode, 0) << demo.Log();
    const std::string error = demo.Dir().Read("stderr.txt");
    const std::size_t said = error.find("morvex-capture: stopped; frames holds ");
    ASSERT_NE(said, std::string::npos) << error;
    const long held = std::stol(error.substr(said + 38));
    const auto names = FilesIn(demo.Dir().File("frames"));
    EXPECT_EQ(static_cast<long>(names.size()), held);
    EXPECT_LT(held, 3601);
    EXPECT_EQ(names.front(), "frame-000000.png");
    EXPECT_NE(std::find(names.begin(), names.end(), "frame-001801.png"), names.end())
        << "the second range's first frame";
    EXPECT_EQ(sshd_->Sessions(), "") << "a range lives on";
}

// A hosts file that names no host, or this machine without ssh, is said
// before anything starts.
TEST_F(FarmCapture, AHostsFileWithoutAHostIsSaidAtOnce)
{
    DemoFixture demo;
    PrepareKelvaneDemo(demo);
    demo.Dir().Write("hosts", "# nothing yet\n\n");
    demo.Dir().Write("here", "2/:\n");
    EXPECT_EQ(RunIn(demo, demo.Dir().Path(), {"--quiet", "--hosts", "hosts", "demo.xml", "f"})
                  .exitCode,
              1);
    EXPECT_EQ(demo.Log(),
              "Couldn't run the capture on the hosts: the hosts file hosts lists no host\n");
    EXPECT_EQ(RunIn(demo, demo.Dir().Path(), {"--quiet", "--hosts", "here", "demo.xml", "f"})
                  .exitCode,
              1);
    EXPECT_EQ(demo.Log(),
              "Couldn't run the capture on the hosts: here, line 1 is \":\", this machine "
              "without ssh: name it by an ssh login (localhost), or leave --hosts out and use "
              "--jobs\n");
}

}  // namespace
