/*
 * Starts the real player in scratch directories with demo paths that do not exist, and checks how
 * it picks the path and what it logs. The missing demo ends each run early, so Errorlog.txt shows
 * which path was tried and whether anything else was written before.
 */
#include "player_process.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

std::string MissingDemoMessage(const std::string& path)
{
    return "Couldn't load the demo " + path + ", does this file exists?";
}

}  // namespace

TEST(EntryPoint, MissingDemoIsLoggedAndExitsWithOne)
{
    ScratchDirectory dir;
    const PlayerRun run = RunPlayer({"missing.xml"}, dir.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(dir.Read("Errorlog.txt"), MissingDemoMessage("missing.xml"));
}

// The old log is far longer than the new message, so overwriting it from the start without
// emptying it would leave a tail and fail the comparison.
TEST(EntryPoint, LogIsEmptiedAtEveryStart)
{
    ScratchDirectory dir;
    dir.Write("Errorlog.txt", std::string(10000, 'x') + "old run\n");
    RunPlayer({"missing.xml"}, dir.Path());
    EXPECT_EQ(dir.Read("Errorlog.txt"), MissingDemoMessage("missing.xml"));
}

struct DefaultPathCase {
    const char* argv0;
    const char* demoPath;
};

void PrintTo(const DefaultPathCase& c, std::ostream* out)
{
    *out << c.argv0 << " -> " << c.demoPath;
}

class DefaultDemoPath : public ::testing::TestWithParam<DefaultPathCase> {};

// Without arguments the demo is the program's own path with its extension
// replaced; the '.' is searched in the whole path, directories included.
// Without arguments there is no "nosetup" either: the setup window is asked
// for first, and SDL's dummy video driver, which has no OpenGL, makes sure
// it cannot open wherever the test runs.
TEST_P(DefaultDemoPath, IsDerivedFromTheProgramPath)
{
    ScratchDirectory dir;
    const auto& c = GetParam();
    // RunProgram takes argv0 separately from the binary, so the player sees a made-up program path
    // while the real file is executed.
    const PlayerRun run =
        RunProgram(PlayerBinary(), c.argv0, {}, dir.Path(), {"SDL_VIDEODRIVER=dummy"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(dir.Read("Errorlog.txt"),
              "Couldn't open the window: OpenGL not available\n"
              "We couldn't initialize the setup window. We'll just continue with the settings "
              "in the SDL.ini file, and hope we can initialize a window for the demo...\n" +
                  MissingDemoMessage(c.demoPath));
}

// A dot within the path cuts it there: "/my.dir/player" keeps "/my" and becomes "/my.xml". Without
// a dot, or with the dot as the first character, the path stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultDemoPath,
    ::testing::Values(DefaultPathCase{"/demos/run.exe", "/demos/run.xml"},
                      DefaultPathCase{"/my.dir/player", "/my.xml"},
                      DefaultPathCase{"player", "player"},
                      DefaultPathCase{".player", ".player"},
                      DefaultPathCase{"./player", "./player"},
                      DefaultPathCase{"run.", "run.xml"}));

TEST(EntryPoint, LogSwitchAloneIsAlsoTheDemoPath)
{
    ScratchDirectory dir;
    const PlayerRun run = RunPlayer({"log"}, dir.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(dir.Read("Errorlog.txt"), MissingDemoMessage("log"));
}

// Used as a printf format, this path would make %s and %n access arguments that were never passed.
TEST(EntryPoint, PercentSignsInThePathAreWrittenAsTheyAre)
{
    ScratchDirectory dir;
    RunPlayer({"%s%n%x.xml"}, dir.Path());
    EXPECT_EQ(dir.Read("Errorlog.txt"), MissingDemoMessage("%s%n%x.xml"));
}

TEST(EntryPoint, OddEntriesInTheDataDirectoryDoNotStopTheStart)
{
    ScratchDirectory dir;
    dir.Write("zenta/music.ogg", std::string(200000, 'm'));
    dir.Write("zenta/sub/inner.bin", "inner");
    // Comes after the writes because mkfifo does not create the zenta directory. Opening a pipe
    // that has no writer for reading normally blocks, which would show as a timeout below.
    ASSERT_EQ(mkfifo(dir.File("zenta/pipe").c_str(), 0600), 0);
    const PlayerRun run = RunPlayer({"missing.xml"}, dir.Path());
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(dir.Read("Errorlog.txt"), MissingDemoMessage("missing.xml"));
}
