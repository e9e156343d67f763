// The real player finding a demo's effect library elsewhere than in the
// demo's folder: in a folder of MORVEX_LIBRARY_PATH, or in lib/morvex/ of the
// tree the program was unpacked into; and what it logs when it finds none.
#include "demo_fixture.h"
#include "description_parts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char kRecorder[] = MORVEX_EFFECT_LIBS_DIR "/recorder.so";

// A demo folder that holds only its description and "SDL.ini".
class LibraryPlaces : public ::testing::Test {
protected:
    void SetUp() override
    {
        demo.WriteDisplayConfig(kSmallWindow);
        demo.WriteDescription(kRecorderLibrary, Settings(100),
                              Track(Event("recorder.so", "Effect0", 0, 100)));
    }

    void ExpectPlayed(const PlayerRun& run) const
    {
        EXPECT_EQ(run.exitCode, 0) << "log: " << demo.Log();
        EXPECT_EQ(Matching(demo.Record(), "recorder Morvex_Init").size(), 1u);
        EXPECT_FALSE(Matching(demo.Record(), "recorder Effect0").empty());
    }

    DemoFixture demo;
};

TEST_F(LibraryPlaces, AFolderOfTheVariableHoldsTheLibrary)
{
    ExpectPlayed(demo.Run({}, {"MORVEX_LIBRARY_PATH=/nonexistent:" MORVEX_EFFECT_LIBS_DIR}));
}

// An unpacked tree: bin/player and lib/morvex/recorder.so, somewhere else
// than the build; the program is a copy, since a link would be followed
// back to the build's folder.
TEST_F(LibraryPlaces, LibMorvexBesideTheProgramsFolderHoldsTheLibrary)
{
    const ScratchDirectory tree;
    fs::create_directories(tree.File("bin"));
    fs::create_directories(tree.File("lib/morvex"));
    fs::copy_file(PlayerBinary(), tree.File("bin/player"));
    fs::copy_file(kRecorder, tree.File("lib/morvex/recorder.so"));
    ExpectPlayed(demo.RunOther(tree.File("bin/player"), "player",
                               WithoutSetupWindow({"demo.xml"}),
                               {"MORVEX_LIBRARY_PATH="}));
}

TEST_F(LibraryPlaces, NoneHoldsItAndTheLogEndsWithEveryPlaceThenTheFailure)
{
    const PlayerRun run = demo.Run({}, {"MORVEX_LIBRARY_PATH=/nonexistent/a:/nonexistent/b"});
    EXPECT_EQ(run.exitCode, 1);
    const fs::path besideProgram =
        fs::canonical(PlayerBinary()).parent_path().parent_path() / "lib/morvex/recorder.so";
    EXPECT_EQ(demo.Log(), "Failed loading recorder.so: recorder.so: cannot open shared object "
                          "file: No such file or directory\n"
                          "Places tried for 'recorder.so': ./recorder.so, the system's library "
                          "path, /nonexistent/a/recorder.so, /nonexistent/b/recorder.so, " +
                              besideProgram.string() +
                              "\n"
                              "Couldn't load library 'recorder.so'!\n");
    EXPECT_TRUE(demo.Record().empty());
}

}  // namespace
