// The command line: positional values, and the switches anywhere.
#include "command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One command line and everything expected from it. The name also becomes part of the test's name,
// so it must be unique and hold only characters GoogleTest accepts there.
struct CommandLineCase {
    const char* name;
    std::vector<const char*> arguments;  // after the program name
    std::string demoPath;
    uint32_t startOffset;
    int32_t volume;
    double gamma;
    bool log;
    bool skipSetup;
    // The defaults let rows without the tool or sync switch leave out the last two fields.
    bool tool = false;
    std::optional<std::string> sync = std::nullopt;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandLineCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const CommandLineCase& c, std::ostream* out)
{
    *out << c.name;
}

class CommandLineReading : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineReading, GivesItsValuesAndSwitches)
{
    const CommandLineCase& c = GetParam();
    // The program name takes index 0, so the case's arguments start at position 1. It is also the
    // demo path expected when no argument is given, as the row "Nothing" shows.
    std::vector<const char*> argv{"/demos/player"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    // The count includes the program name, and no null pointer follows the last argument, so the
    // parser has to stop by the count.
    const CommandLine options = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(options.demoPath, c.demoPath);
    EXPECT_EQ(options.startOffset, c.startOffset);
    EXPECT_EQ(options.musicVolume, c.volume);
    // This is an exact comparison of doubles: "1.3" must give the same value as the literal 1.3,
    // which a detour through float would not.
    EXPECT_EQ(options.gamma, c.gamma);
    EXPECT_EQ(options.logSwitch, c.log);
    EXPECT_EQ(options.skipSetup, c.skipSetup);
    EXPECT_EQ(options.toolMode, c.tool);
    // Both sides are optionals, so an absent address equals only std::nullopt and an empty string
    // would not pass for it.
    EXPECT_EQ(options.syncAddress, c.sync);
}

// Each row lists the name, the arguments, then the expected path, offset, volume, gamma, log,
// skipSetup, tool and sync. Positions 1 to 4 supply the path, offset, volume and gamma, with 0,
// 255 and 1.0 expected for the last three when they are absent. A switch does not give up its
// position: "nosetup" in third place sets skipSetup and, not being a number, also yields volume 0
// rather than 255. The text after "sync=" is expected unchanged, so ":9" stays without a host. The
// closing lambda names each test after its row instead of its index.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineReading,
    ::testing::Values(
        CommandLineCase{"Nothing", {}, "/demos/player", 0, 255, 1.0, false, false},
        CommandLineCase{"AllFour", {"d.xml", "1500", "64", "1.3"}, "d.xml", 1500, 64, 1.3, false,
                        false},
        CommandLineCase{"SwitchesAfterThePositions", {"d.xml", "0", "255", "1.0", "nosetup", "log"},
                        "d.xml", 0, 255, 1.0, true, true},
        CommandLineCase{"DashedSetupSwitch", {"d.xml", "0", "255", "1.0", "-nosetup"}, "d.xml", 0,
                        255, 1.0, false, true},
        CommandLineCase{"CapitalSetupSwitch", {"d.xml", "0", "255", "1.0", "Nosetup"}, "d.xml", 0,
                        255, 1.0, false, true},
        CommandLineCase{"DashedCapitalSetupSwitch", {"d.xml", "0", "255", "1.0", "-Nosetup"},
                        "d.xml", 0, 255, 1.0, false, true},
        // Read like the log switch: at position 3 it is also the volume.
        CommandLineCase{"SetupSwitchAsTheVolume", {"demo.xml", "5000", "nosetup"}, "demo.xml",
                        5000, 0, 1.0, false, true},
        CommandLineCase{"SetupSwitchAsTheDemoFile", {"nosetup"}, "nosetup", 0, 255, 1.0, false,
                        true},
        CommandLineCase{"OtherSpellingsAreNoSwitch", {"d.xml", "0", "255", "1.0", "NOSETUP",
                                                      "no-setup", "nosetup2"},
                        "d.xml", 0, 255, 1.0, false, false},
        // The tool switch brings no setup window with it.
        CommandLineCase{"ToolSwitch", {"d.xml", "0", "255", "1.0", "tool"}, "d.xml", 0, 255, 1.0,
                        false, true, true},
        CommandLineCase{"DashedCapitalToolSwitch", {"d.xml", "2000", "255", "1.0", "-Tool", "log"},
                        "d.xml", 2000, 255, 1.0, true, true, true},
        CommandLineCase{"ToolSpelledOtherwise", {"d.xml", "0", "255", "1.0", "TOOL", "tools"},
                        "d.xml", 0, 255, 1.0, false, false, false},
        // The sync switch brings the tool mode with it.
        CommandLineCase{"SyncSwitch", {"d.xml", "0", "255", "1.0", "sync"}, "d.xml", 0, 255, 1.0,
                        false, true, true, "127.0.0.1:1338"},
        CommandLineCase{"SyncSwitchWithAnAddress", {"d.xml", "0", "255", "1.0", "-Sync=box:1400"},
                        "d.xml", 0, 255, 1.0, false, true, true, "box:1400"},
        CommandLineCase{"SyncSwitchBesideTool", {"d.xml", "0", "255", "1.0", "tool", "sync=:9"},
                        "d.xml", 0, 255, 1.0, false, true, true, ":9"},
        CommandLineCase{"SyncSpelledOtherwise", {"d.xml", "0", "255", "1.0", "SYNC", "syncs",
                                                 "sync:1338"},
                        "d.xml", 0, 255, 1.0, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
