// The calls recording libraries see when the tool mode begins a demo's run
// again: after seeks and a reload, with libraries that quit and start again
// and with libraries that reset themselves in place.
#include "description_parts.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct LibraryPair {
    const char* name;
    const char* first;   // a recorder variant, its file and its tag the same
    const char* second;
    bool resetInPlace;   // whether a seek resets the libraries in place
};

void PrintTo(const LibraryPair& c, std::ostream* out)
{
    *out << c.name;
}

// One event of the record: its library's tag, its function and its start.
using EventKey = std::tuple<std::string, std::string, std::string>;

struct EffectCall {
    EventKey event;
    int phase = 0;
    std::string slot;
};

bool IsEffectCall(const std::string& line)
{
    return line.find(" phase=") != std::string::npos;
}

std::string Field(const std::string& line, const std::string& name)
{
    const std::string::size_type at = line.find(" " + name + "=");
    if (at == std::string::npos)
        return {};
    const std::string::size_type begin = at + name.size() + 2;
    return line.substr(begin, line.find(' ', begin) - begin);
}

EffectCall ReadCall(const std::string& line)
{
    const std::string::size_type tagEnd = line.find(' ');
    const std::string::size_type nameEnd = line.find(' ', tagEnd + 1);
    EffectCall call;
    call.event = EventKey{line.substr(0, tagEnd), line.substr(tagEnd + 1, nameEnd - tagEnd - 1),
                          Field(line, "start")};
    call.phase = std::stoi(Field(line, "phase"));
    call.slot = Field(line, "slot");
    return call;
}

// The entry-point lines (init, quit, reset) in the order they came.
std::vector<std::string> LifecycleCalls(const std::vector<std::string>& record)
{
    std::vector<std::string> calls;
    for (const std::string& line : record) {
        if (line.find(" Morvex_") != std::string::npos &&
            line.find("Morvex_BeginNewFrame") == std::string::npos)
            calls.push_back(line.substr(0, line.find(" outputs=")));
    }
    return calls;
}

// What the libraries should see: started, begun again once per seek and
// reload (a reload of the same files is a seek with the new description),
// reset in place when they all can and quit and started again otherwise,
// and quit at the end.
std::vector<std::string> ExpectedLifecycle(const LibraryPair& pair, size_t restarts)
{
    const std::vector<std::string> libraries{pair.first, pair.second};
    std::vector<std::string> calls;
    auto each = [&](const char* entry) {
        for (const std::string& library : libraries)
            calls.push_back(library + " " + entry);
    };
    each("Morvex_Init");
    for (size_t i = 0; i < restarts; ++i) {
        if (pair.resetInPlace) {
            each("Morvex_Reset");
        } else {
            each("Morvex_Quit");
            each("Morvex_Init");
        }
    }
    each("Morvex_Quit");
    return calls;
}

// The record cut where the first library's run ends (its quit or reset):
// the calls of one run each.
std::vector<std::vector<std::string>> Runs(const std::vector<std::string>& record,
                                           const std::string& firstLibrary)
{
    std::vector<std::vector<std::string>> runs(1);
    for (const std::string& line : record) {
        if (line.rfind(firstLibrary + " Morvex_Quit", 0) == 0 ||
            line.rfind(firstLibrary + " Morvex_Reset", 0) == 0)
            runs.emplace_back();
        else
            runs.back().push_back(line);
    }
    return runs;
}

// Within one run every event starts at most once and ends at most once,
// after it started; when the run was begun again, every event that started
// has ended.
void ExpectEveryStartedEventEndedOnce(const std::vector<std::string>& run, bool restarted)
{
    std::map<EventKey, std::pair<int, int>> startsAndEnds;
    for (const std::string& line : run) {
        if (!IsEffectCall(line))
            continue;
        const EffectCall call = ReadCall(line);
        auto& [starts, ends] = startsAndEnds[call.event];
        if (call.phase == 0) {
            ++starts;
            EXPECT_EQ(call.slot, "null") << "an event began with another's slot: " << line;
        }
        if (call.phase == -1) {
            ++ends;
            EXPECT_EQ(starts, 1) << "ended before it started: " << line;
        }
        EXPECT_LE(starts, 1) << line;
        EXPECT_LE(ends, 1) << line;
    }
    if (!restarted)
        return;
    for (const auto& [event, counts] : startsAndEnds)
        EXPECT_EQ(counts.first, counts.second)
            << std::get<0>(event) << " " << std::get<1>(event) << " start=" << std::get<2>(event)
            << " began and was not ended when the run began again";
}

// A frame's calls follow the first library's Morvex_BeginNewFrame: events
// that start are called with phase 0 and then every active event with
// phase 1, and an event that ends with phase -1; when the run begins again,
// the calls ending its events follow its last frame.
void ExpectNoEventCalledTwiceInAFrame(const std::vector<std::string>& run,
                                      const std::string& firstLibrary)
{
    std::map<std::pair<EventKey, int>, int> calls;
    for (const std::string& line : run) {
        if (line == firstLibrary + " Morvex_BeginNewFrame 0") {
            calls.clear();
        } else if (IsEffectCall(line)) {
            const EffectCall call = ReadCall(line);
            const int times = ++calls[std::make_pair(call.event, call.phase)];
            EXPECT_EQ(times, 1)
                << "called twice in one frame: " << line;
        }
    }
}

// The calls that end a run's events: from the last track to the first,
// after the last frame's, which always ends with the first track's.
void ExpectTheRunEndedFromTheLastTrack(const std::vector<std::string>& run,
                                       const std::map<EventKey, int>& trackOf)
{
    std::vector<int> endedTracks;
    for (const std::string& line : run) {
        if (!IsEffectCall(line))
            continue;
        const EffectCall call = ReadCall(line);
        if (call.phase != -1)
            endedTracks.clear();
        else
            endedTracks.push_back(trackOf.at(call.event));
    }
    ASSERT_FALSE(endedTracks.empty()) << "no event ended when the run began again";
    for (size_t i = 1; i < endedTracks.size(); ++i)
        EXPECT_GT(endedTracks[i - 1], endedTracks[i]) << "tracks ended out of order";
}

class ToolCalls : public testing::TestWithParam<LibraryPair> {};

}  // namespace

TEST_P(ToolCalls, EveryEventEndsOnceAndTheLibrariesRestartInOrder)
{
    const LibraryPair& pair = GetParam();
    if (!pair.resetInPlace && PlayerKeepsModulesLoaded())
        GTEST_SKIP() << "every module stays loaded in this build, so none can be loaded anew";
    const std::string first = pair.first;
    const std::string second = pair.second;
    DemoFixture demo;
    demo.AddLibrary(first);
    demo.AddLibrary(second);
    demo.WriteDisplayConfig(kSmallWindow);
    // Events that end by themselves lie on the last track only: the first
    // track's event, called last in every frame, is active all along.
    demo.WriteDescription(
        RecorderVariantLibrary(first) + RecorderVariantLibrary(second), Settings(30000),
        Track(Event(second + ".so", "Effect1", 0, 30000, Const(5))) +
            Track(Event(first + ".so", "Effect0", 0, 30000)) +
            Track(Event(first + ".so", "Effect1", 0, 1500, Const(6)) +
                  Event(second + ".so", "Effect0", 1500, 2500) +
                  Event(first + ".so", "Effect1", 2500, 12000, Const(7)) +
                  Event(second + ".so", "Effect0", 12000, 30000)));
    const std::map<EventKey, int> trackOf{
        {EventKey{second, "Effect1", "0"}, 0},   {EventKey{first, "Effect0", "0"}, 1},
        {EventKey{first, "Effect1", "0"}, 2},    {EventKey{second, "Effect0", "1500"}, 2},
        {EventKey{first, "Effect1", "2500"}, 2}, {EventKey{second, "Effect0", "12000"}, 2}};

    ToolRun tool(demo);
    ASSERT_TRUE(tool.Started()) << demo.Log();
    // Forward across event ends and starts, back to the start, then a reload.
    const char* const keys[] = {"Right", "shift+Right", "Left", "Home"};
    size_t seeks = 0;
    for (const char* key : keys) {
        tool.Press(key);
        ASSERT_TRUE(tool.WaitForLogLines(kSeekLine, seeks + 1)) << key << "\n" << demo.Log();
        seeks = tool.LogLines(kSeekLine);
        ASSERT_TRUE(tool.WaitForMoreRecords(first + " Effect0 phase=1", 3));
    }
    tool.Press("r");
    ASSERT_TRUE(tool.WaitForLogLines(kReloadLine, 1)) << demo.Log();
    ASSERT_TRUE(tool.WaitForMoreRecords(first + " Effect0 phase=1", 3));
    EXPECT_EQ(tool.Quit().exitCode, 0);

    const std::vector<std::string> record = demo.Record();
    EXPECT_EQ(LifecycleCalls(record),
              ExpectedLifecycle(pair, tool.LogLines(kSeekLine) + tool.LogLines(kReloadLine)));
    const auto runs = Runs(record, first);
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        const bool restarted = i + 2 < runs.size();
        ExpectEveryStartedEventEndedOnce(runs[i], restarted);
        ExpectNoEventCalledTwiceInAFrame(runs[i], first);
        if (restarted)
            ExpectTheRunEndedFromTheLastTrack(runs[i], trackOf);
    }
    EXPECT_EQ(demo.Log().find("stays loaded"), std::string::npos) << demo.Log();
}

INSTANTIATE_TEST_SUITE_P(
    Tool, ToolCalls,
    testing::Values(LibraryPair{"QuitAndStartAgain", "recorder", "second_recorder", false},
                    LibraryPair{"ResetInPlace", "resetter", "second_resetter", true},
                    LibraryPair{"OneCannotReset", "resetter", "recorder", false}),
    [](const auto& info) { return std::string(info.param.name); });
