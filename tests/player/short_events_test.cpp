// Events that carry fewer parameter words than their function declares are
// completed with zeros once the description is loaded, with a line in the log.
#include "demo_memory_loader.h"
#include "log.h"
#include "param_evaluation.h"
#include "short_events.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct ShortEventCase {
    const char* name;
    int declared;                // Param children of the declaration
    const char* params;          // the event's param elements
    std::vector<int32_t> words;  // what the effect is called with
    std::string log;
};

void PrintTo(const ShortEventCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string Description(int declared, const std::string& params)
{
    std::string declaration = "<F Name=\"Fx\">";
    for (int i = 0; i < declared; ++i)
        declaration += "<P Name=\"p" + std::to_string(i) + "\"/>";
    return "<Demo><Library FileName=\"a.so\"><F Name=\"Other\"/>" + declaration +
           "</F></Library>"
           "<Settings RunningTime=\"1000\" NumberOfInputSurfaces=\"0\" InputMusicFile=\"m\"/>"
           "<Track><Event LibraryFileName=\"a.so\" FunctionName=\"Other\" StartTime=\"0\" "
           "EndTime=\"10\"/></Track>"
           "<Track><Event LibraryFileName=\"a.so\" FunctionName=\"Other\" StartTime=\"0\" "
           "EndTime=\"10\"/><Event LibraryFileName=\"a.so\" FunctionName=\"Fx\" "
           "StartTime=\"100\" EndTime=\"300\">" +
           params + "</Event></Track></Demo>";
}

// first, then zeros up to count words.
std::vector<int32_t> FollowedByZeros(int32_t first, std::size_t count)
{
    std::vector<int32_t> words(count, 0);
    words[0] = first;
    return words;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class ShortEvents : public ::testing::TestWithParam<ShortEventCase> {};

TEST_P(ShortEvents, AreCalledWithTheDeclaredWordsAndLogged)
{
    const ShortEventCase& c = GetParam();
    const std::string logPath = testing::TempDir() + "short_events_" + c.name + ".txt";
    ASSERT_TRUE(OpenLog(logPath.c_str()));
    const std::string xml = Description(c.declared, c.params);
    Demo demo;
    TextTable texts;
    LoadDemoFromMemory(xml.data(), xml.size(), "demo.xml", demo, texts);
    CompleteShortEvents(demo);
    CloseLog();

    const Event& event = demo.tracks[1].events[1];
    ASSERT_EQ(event.paramCount, c.words.size());
    std::vector<int32_t> values(event.paramCount);
    EvaluateParams(200, event, values.data());
    EXPECT_EQ(values, c.words);
    EXPECT_EQ(ReadFile(logPath), c.log);
    std::remove(logPath.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortEvents,
    ::testing::Values(
        ShortEventCase{"OneOfThree", 3, "<param type=\"const\" val=\"7\"/>", {7, 0, 0},
                       "Event 1 of track 1 has 1 parameter, but Fx of a.so declares 3; the "
                       "missing ones are passed as 0\n"},
        ShortEventCase{"NoneOfTwo", 2, "", {0, 0},
                       "Event 1 of track 1 has 0 parameters, but Fx of a.so declares 2; the "
                       "missing ones are passed as 0\n"},
        // The ramp keeps its own shape beside the added words.
        ShortEventCase{"ARampAndTwoMissing", 4,
                       "<param start=\"0\" end=\"200\"/><param type=\"const\" val=\"-3\"/>",
                       {100, -3, 0, 0},
                       "Event 1 of track 1 has 2 parameters, but Fx of a.so declares 4; the "
                       "missing ones are passed as 0\n"},
        // No effect takes more than 40 words: a longer declaration is wrong
        // itself, and the event gets no more than that.
        ShortEventCase{"DeclaredBeyondTheLimit", 45, "<param type=\"const\" val=\"7\"/>",
                       FollowedByZeros(7, 40),
                       "Event 1 of track 1 has 1 parameter, but Fx of a.so declares 45; the "
                       "missing ones are passed as 0\n"},
        ShortEventCase{"AsDeclared", 1, "<param type=\"const\" val=\"7\"/>", {7}, ""},
        // More words than declared is not the player's to mend: the linter
        // reports it.
        ShortEventCase{"MoreThanDeclared", 0, "<param type=\"const\" val=\"7\"/>", {7}, ""}),
    [](const ::testing::TestParamInfo<ShortEventCase>& info) { return info.param.name; });

}  // namespace
