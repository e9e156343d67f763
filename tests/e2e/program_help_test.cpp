// Every program asked "--help" or "--version" answers on standard output and
// exits with 0, whatever else is on its command line, and plays nothing.
#include "player_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Answer {
    PlayerRun run;
    std::string out;
    std::string errors;
};

// "argv0 ARGUMENTS..." in folder, its output kept.
Answer Ask(const ScratchDirectory& folder, const std::string& program, const std::string& argv0,
           const std::vector<std::string>& arguments)
{
    std::vector<std::string> shellArguments{
        "-c", "exec -a \"$0\" \"$1\" \"${@:2}\" > out.txt 2> err.txt", argv0, program};
    shellArguments.insert(shellArguments.end(), arguments.begin(), arguments.end());
    Answer answer;
    answer.run = RunProgram("/bin/bash", "bash", shellArguments, folder.Path(),
                            PlayerEnvironment({}));
    answer.out = folder.Read("out.txt");
    answer.errors = folder.Read("err.txt");
    return answer;
}

struct ProgramCase {
    const char* name;
    std::string program;
    std::vector<std::string> mentions;  // what its help must name
};

void PrintTo(const ProgramCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::vector<std::string> kEveryHelp{"usage: ", "--help", "--version", "Exit code"};

std::vector<std::string> With(std::vector<std::string> mentions)
{
    mentions.insert(mentions.end(), kEveryHelp.begin(), kEveryHelp.end());
    return mentions;
}

// The answer to one question: on standard output, with exit code 0.
Answer AskProgram(const ProgramCase& c, const std::string& question)
{
    const ScratchDirectory folder;
    Answer answer = Ask(folder, c.program, c.name, {question});
    EXPECT_EQ(answer.run.exitCode, 0) << question;
    EXPECT_EQ(answer.errors, "") << question;
    return answer;
}

class ProgramHelp : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramHelp, NamesItsArgumentsSwitchesAndExitCodes)
{
    const ProgramCase& c = GetParam();
    const std::string help = AskProgram(c, "--help").out;
    EXPECT_EQ(help.rfind(std::string("usage: ") + c.name + " ", 0), 0u) << help;
    for (const std::string& mention : c.mentions)
        EXPECT_NE(help.find(mention), std::string::npos) << mention << " in:\n" << help;
}

TEST_P(ProgramHelp, TellsTheProjectsVersion)
{
    const ProgramCase& c = GetParam();
    EXPECT_EQ(AskProgram(c, "--version").out,
              std::string(c.name) + " (Morvex) " PROJECT_VERSION_TEXT "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramHelp,
    ::testing::Values(
        ProgramCase{"player", PlayerBinary(),
                    With({"DEMO.xml", "START_MS", "VOLUME", "GAMMA", "log", "nosetup", "tool",
                          "Errorlog.txt", "MORVEX_LIBRARY_PATH", "SDL_AUDIODRIVER"})},
        // Installed under another name, it calls itself by that name.
        ProgramCase{"morvex-player", PlayerBinary(), With({"DEMO.xml"})},
        ProgramCase{"morvex-capture", CAPTURE_BINARY,
                    With({"DEMO.xml", "OUTPUT", "--fps", "--size", "--start", "--end", "--log",
                          "--quiet", "Errorlog.txt", "MORVEX_LIBRARY_PATH"})},
        ProgramCase{"morvex-lint", LINT_BINARY, With({"DEMO.xml", "MORVEX_LIBRARY_PATH"})},
        ProgramCase{"morvex-beats", BEATS_BINARY, With({"MUSIC", "--png"})}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) {
        std::string name = info.param.name;
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

// "--help" is not the name of a description: nothing is loaded or logged,
// even with the other values and switches around it.
TEST(PlayerHelp, IsAnsweredWhereverItStandsAndStartsNothing)
{
    const ScratchDirectory folder;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"demo.xml", "--help"},
          std::vector<std::string>{"demo.xml", "0", "255", "1.0", "nosetup", "-h"},
          std::vector<std::string>{"--version", "demo.xml"}}) {
        const Answer answer = Ask(folder, PlayerBinary(), "player", arguments);
        EXPECT_EQ(answer.run.exitCode, 0) << arguments.back();
        EXPECT_FALSE(answer.out.empty());
        EXPECT_FALSE(std::ifstream(folder.File("Errorlog.txt")).good())
            << "a log after " << arguments.back();
    }
}

}  // namespace
