// Whatever file is given as the description, a broken one ends the player
// with exactly one of the loader's messages and exit code 1.
#include "player_process.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

// The tests compare the whole log for equality, so these texts must match the player's output byte
// for byte, spelling included.
const char kNoDocument[] = "Couldn't load the demo demo.xml, does this file exists?";
const char kXmlError[] =
    "An XML error occurred while loading demo from XML file. The XML file is corrupt in some way.";
const char kCorruptCombi[] = "Corrupt combi-function!";
const char kOtherError[] = "An error occurred while loading demo from XML file. May have "
                           "something to with corrupt XML, not 100% sure...";

// A complete Settings element, so that a case using it fails for its own defect and not for
// missing settings.
const char kSettings[] = "<Settings RunningTime=\"100\" NumberOfInputSurfaces=\"0\" "
                         "InputMusicFile=\"m.ogg\"/>";

std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<n>";
    for (int i = 0; i < depth; ++i)
        text += "</n>";
    return text;
}

// The outer param counts as the first level, hence the loop from 1: depth 3 gives a param holding
// two nested combis. Each level has exactly two operands and nests in the first, so depth is the
// only thing unusual about it.
std::string NestedCombi(int depth)
{
    std::string operand = "<p type=\"const\" val=\"1\"/>";
    for (int i = 1; i < depth; ++i)
        operand = "<p type=\"combi\" op=\"0\">" + operand + "<p val=\"2\"/></p>";
    return "<param type=\"combi\" op=\"0\">" + operand + "<p val=\"2\"/></param>";
}

std::string WithEvent(const std::string& params)
{
    return std::string("<Demo>") + kSettings +
           "<Track><E LibraryFileName=\"a.so\" FunctionName=\"F\" StartTime=\"0\" "
           "EndTime=\"10\">" +
           params + "</E></Track></Demo>";
}

// The bytes are the same on each run, which keeps the parser's message predictable. 7919 & 0xFF is
// 0xEF, so the data begins 00 EF DE: EF opens a 3-byte UTF-8 sequence and DE cannot continue it,
// hence "position 2" in the expected error.
std::string Binary()
{
    std::string bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>((i * 7919) & 0xFF);
    return bytes;
}

// The parser's first error, which the log gives before the loader's message.
std::string XmlError(const std::string& place)
{
    return "demo.xml, " + place + "\n" + kXmlError;
}

struct BadFile {
    const char* name;
    std::string contents;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup and prints the short name instead of a dump
// of the object.
void PrintTo(const BadFile& file, std::ostream* out)
{
    *out << file.name;
}

class BadDescription : public ::testing::TestWithParam<BadFile> {};

}  // namespace

TEST_P(BadDescription, EndsWithOneLoaderMessageAndExitCodeOne)
{
    ScratchDirectory dir;
    dir.Write("demo.xml", GetParam().contents);
    const PlayerRun run = RunPlayer({"demo.xml"}, dir.Path());
    // A hang, a crash and a wrong exit code are checked separately, so a stack overflow on the
    // deeply nested files shows up as a signal.
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(dir.Read("Errorlog.txt"), GetParam().message);
}

// The column for Truncated follows from the lengths: 6 for Demo, 78 for kSettings, 7 for Track and
// 10 for "<E Library" make 101 characters, so the missing equal sign is reported at 102. Changing
// kSettings moves it. The huge numbers get past the loader, and that run ends at the display
// configuration because the directory holds no SDL.ini.
INSTANTIATE_TEST_SUITE_P(
    Files, BadDescription,
    ::testing::Values(
        BadFile{"Empty", "", XmlError("line 1, column 1: invalid document structure")},
        BadFile{"Binary", Binary(),
                XmlError("line 1, column 1: invalid byte '\xEF\xBF\xBD' at position 2 of a "
                         "3-byte sequence")},
        BadFile{"Truncated", std::string("<Demo>") + kSettings + "<Track><E Library",
                XmlError("line 1, column 102: equal sign expected")},
        BadFile{"DeeplyNestedElements", "<Demo>" + Nested(100000) + "</Demo>",
                kOtherError},
        BadFile{"NoSettings", "<Demo><Track/></Demo>", kOtherError},
        BadFile{"SettingsWithoutRunningTime",
                "<Demo><Settings NumberOfInputSurfaces=\"0\" InputMusicFile=\"m\"/></Demo>",
                kOtherError},
        BadFile{"EventWithoutStartTime",
                std::string("<Demo>") + kSettings +
                    "<Track><E LibraryFileName=\"a\" FunctionName=\"F\" EndTime=\"1\"/></Track>"
                    "</Demo>",
                kOtherError},
        BadFile{"HugeAndNegativeNumbersStillLoadButNoDisplayConfig",
                WithEvent("<param type=\"sin\" ampli=\"99999999999999999999\" "
                          "period=\"-99999999999999999999\" offset=\"-1\" height=\"+-3\"/>"),
                "Couldn't read the display configuration: cannot open SDL.ini\n"
                "Something went horribly wrong.  Stopped at step '1'.\n"},
        BadFile{"CombiWithOneOperand",
                WithEvent("<param type=\"combi\" op=\"0\"><a val=\"1\"/></param>"),
                kCorruptCombi},
        BadFile{"CombiWithThreeOperands",
                WithEvent("<param type=\"combi\" op=\"0\"><a/><b/><c/></param>"), kCorruptCombi},
        BadFile{"DeeplyNestedCombi", WithEvent(NestedCombi(5000)), kOtherError}),
    [](const auto& info) { return std::string(info.param.name); });
