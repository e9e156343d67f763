// The parts of a farm capture that need no host: the hosts file as GNU
// parallel gets it, and words for the hosts' shell.
#include "child_process.h"
#include "farm_hosts.h"
#include "farm_range.h"
#include "player_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct HostsCase {
    const char* name;
    const char* file;
    std::vector<std::string> lines;  // none: the file is refused
    uint32_t slots;
};

void PrintTo(const HostsCase& c, std::ostream* out)
{
    *out << c.name;
}

class HostsFile : public ::testing::TestWithParam<HostsCase> {};

TEST_P(HostsFile, GivesEveryLoginItsRangesAtOnce)
{
    const HostsCase& c = GetParam();
    ScratchDirectory dir;
    dir.Write("hosts", c.file);
    if (c.lines.empty()) {
        EXPECT_THROW(ReadHosts(dir.File("hosts")), std::runtime_error);
        return;
    }
    const Hosts hosts = ReadHosts(dir.File("hosts"));
    EXPECT_EQ(hosts.lines, c.lines);
    EXPECT_EQ(hosts.slots, c.slots);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostsFile,
    ::testing::Values(
        HostsCase{"OneEachByDefault", "render1\n  me@render2  \n",
                  {"1/render1", "1/me@render2"}, 2},
        HostsCase{"CountsAndCommandsKept",
                  "# the farm\n\n4/render1\nssh -p 2222 render3\n@big/2/ssh -p 22 r4\n",
                  {"4/render1", "1/ssh -p 2222 render3", "@big/2/ssh -p 22 r4"},
                  7},
        HostsCase{"NoHost", "# none yet\n\n", {}, 0},
        HostsCase{"ThisMachineWithoutSsh", "render1\n:\n", {}, 0},
        HostsCase{"NoRangeAtOnce", "0/render1\n", {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// What sh makes of a word is the text, whatever the text holds.
TEST(HostShell, AWordIsTheTextItQuotes)
{
    for (const std::string text : {"plain", "it's", "a \"b\" $(c) `d` \\e", "'", "", "f;g|h&"}) {
        ScratchDirectory dir;
        const std::string command = "printf %s " + ShellWord(text) + " > '" +
                                    dir.File("out") + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_EQ(dir.Read("out"), text) << command;
    }
}

}  // namespace
