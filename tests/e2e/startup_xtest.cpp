// The whole player under Xvfb: start-up, frames, shutdown and every failure
// of the start-up, seen through the recording effect library and the log.
#include "demo_fixture.h"
#include "description_parts.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

bool StartsWith(const std::string& text, const std::string& prefix)
{
    // compare cuts the length down to what text has, so a text shorter than prefix compares
    // unequal instead of throwing.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Gives each test its own demo with the recording library and a display configuration in place.
// The description is still missing: a test has to write one before it calls Run.
class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        demo.AddLibrary("recorder");
        demo.WriteDisplayConfig(kSmallWindow);
    }

    DemoFixture demo;
};

}  // namespace

TEST_F(Startup, PlaysAWholeDemoAndLogsNothingWithoutTheSwitch)
{
    // In 300 ms of running time Effect0 ends at 200, inside the demo, while Effect1 would last
    // until 1000 and is cut off by the end. The two show both ways an event can finish.
    demo.WriteDescription(kRecorderLibrary, Settings(300),
                          Track(Event("recorder.so", "Effect0", 0, 200)) +
                              Track(Event("recorder.so", "Effect1", 100, 1000, Const(5))));
    const PlayerRun run = demo.Run();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(demo.Log(), "");
    const auto record = demo.Record();
    // Has to stop the test when it fails, because the lines below index into the record and take
    // its front and back.
    ASSERT_GE(record.size(), 6u);
    EXPECT_EQ(record.front(), "recorder Morvex_Init outputs=set inputs=set services=set");
    EXPECT_EQ(record.back(), "recorder Morvex_Quit");
    EXPECT_EQ(record[1], "recorder Morvex_BeginNewFrame 0");
    EXPECT_TRUE(StartsWith(record[2], "recorder Effect0 phase=0 elapsed="));
    // Effect0 ended at 200 with phase -1; Effect1 was still active at the
    // end, so it never got one.
    EXPECT_EQ(Matching(record, "Effect0 phase=-1").size(), 1u);
    EXPECT_TRUE(Matching(record, "Effect1 phase=-1").empty());
    EXPECT_EQ(Matching(record, "Effect1 phase=0").size(), 1u);
    // The number of frames depends on the machine's speed, so only a lower bound is checked.
    EXPECT_GT(Matching(record, "Morvex_BeginNewFrame").size(), 2u);
}

TEST_F(Startup, LogSwitchWritesTheTraceLines)
{
    demo.WriteDescription(kRecorderLibrary, Settings(50), Track(Event("recorder.so", "Effect0", 0, 50)));
    // The switch stands behind three numbers here and has a dash;
    // FailingInitQuitsOnlyTheLibrariesInitialisedBeforeIt gives it as a plain "log" in first
    // place, and both must turn the trace lines on.
    const PlayerRun run = demo.Run({"0", "255", "1.0", "-log"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(demo.Log(), "Initializing openGL state \n"
                          "Setting warning function\n"
                          "Setting viewport to correct aspect ratio \n"
                          "Initialising libraries: \n"
                          "Initializing lib recorder.so ... \n");
}

// An event with fewer words than its function declares would leave the
// missing ones to whatever the registers hold; they are passed as 0.
TEST_F(Startup, AShortEventIsCalledWithTheDeclaredWordsAndLogged)
{
    // The function is declared with three parameters but the event brings one, the constant 7, so
    // two words have to be filled in.
    demo.WriteDescription("<Library FileName=\"recorder.so\">" +
                              FunctionDeclaration("Effect3", 3) + "</Library>",
                          Settings(100), Track(Event("recorder.so", "Effect3", 0, 100, Const(7))));
    const PlayerRun run = demo.Run();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(demo.Log(), "Event 0 of track 0 has 1 parameter, but Effect3 of recorder.so "
                          "declares 3; the missing ones are passed as 0\n");
    const auto calls = Matching(demo.Record(), "recorder Effect3 ");
    // Without this check an empty list would let the loop below pass with nothing compared.
    ASSERT_FALSE(calls.empty());
    // The comparison runs from " params=" to the end of the line, so a fourth word would fail it
    // as well as a wrong one. A line without that part makes substr throw.
    for (const std::string& call : calls)
        EXPECT_EQ(call.substr(call.find(" params=")), " params=7,0,0") << call;
}

TEST_F(Startup, FalseLastFrameStillExitsWithZeroAndLogsStepNine)
{
    // The word -1 is what sets this event apart from the first test's Effect1, which gets 5 and
    // leaves the log empty.
    demo.WriteDescription(kRecorderLibrary, Settings(100),
                          Track(Event("recorder.so", "Effect1", 0, 1000, Const(-1))));
    const PlayerRun run = demo.Run();
    // A stop at step 9 comes after the start-up, so unlike the stops at steps 1 and 5 in the
    // failure table it keeps the exit code 0, and the library is still quit.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(demo.Log(), "Something went horribly wrong.  Stopped at step '9'.\n");
    EXPECT_EQ(demo.Record().back(), "recorder Morvex_Quit");
}

TEST_F(Startup, StartOffsetBeyondTheRunningTimePlaysNoFrame)
{
    demo.WriteDescription(kRecorderLibrary, Settings(100), Track(Event("recorder.so", "Effect0", 0, 100)));
    const PlayerRun run = demo.Run({"5000"});
    EXPECT_EQ(run.exitCode, 0);
    // The whole record is compared: any Morvex_BeginNewFrame or effect line between the two would
    // fail the test.
    EXPECT_EQ(demo.Record(), (std::vector<std::string>{
                                 "recorder Morvex_Init outputs=set inputs=set services=set",
                                 "recorder Morvex_Quit"}));
}

// One way for the start-up to fail: what goes into the demo's files, and what the log and the
// record must show afterwards.
struct FailureCase {
    const char* name;
    const char* displayConfig;  // null: no SDL.ini at all
    // The libraries and tracks are pieces of the description's XML, handed to WriteDescription as
    // they are.
    const char* libraries;
    const char* tracks;
    // The expected end of the log, not all of it; a row can therefore leave out lines that come
    // earlier.
    const char* log;
    bool initialised;  // whether the recording library saw Morvex_Init
};

// GoogleTest finds this overload through the type's namespace and shows the row's name in its
// messages; without it, it would print the struct's raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class StartupFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StartupFailure, LogsItsMessageUndoesAndExitsWithOne)
{
    const FailureCase& c = GetParam();
    DemoFixture demo;
    // All three libraries are there for every row, but a row's description decides which of them
    // the player loads. missing.so is left out on purpose of this list, as LibraryCannotLoad needs
    // it absent.
    demo.AddLibrary("recorder");
    demo.AddLibrary("failinit");
    demo.AddLibrary("plain");
    if (c.displayConfig)
        demo.WriteDisplayConfig(c.displayConfig);
    demo.WriteDescription(c.libraries, Settings(100), c.tracks);
    const PlayerRun run = demo.Run();
    EXPECT_EQ(run.exitCode, 1);
    const std::string log = demo.Log();
    // Reports a log that is too short by its size; the line below then compares whatever there is.
    EXPECT_GE(log.size(), std::string(c.log).size());
    // Cuts off as many characters from the log's end as are expected: with 100 in the log and 40
    // expected it starts at 60. The min keeps the subtraction from wrapping around when the log is
    // the shorter one, in which case it starts at 0.
    EXPECT_EQ(log.substr(log.size() - std::min(log.size(), std::string(c.log).size())), c.log)
        << "whole log: " << log;
    // The library's name is part of the search, so a Morvex_Init recorded by plain or failinit
    // doesn't count. Every row of the table has false here and so expects no such line.
    EXPECT_EQ(Matching(demo.Record(), "recorder Morvex_Init").size(), c.initialised ? 1u : 0u);
}

// Since each text must be the log's very end, the rows also fix what comes last: the step message
// for the configuration, the window and a failing init, but the loader's own message for a
// library, function or event that can't be found. UnmatchedEvent puts its event behind an empty
// track, so the message has to say track 1, counted from 0. The names become part of the test
// names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Rows, StartupFailure,
    ::testing::Values(
        FailureCase{"NoDisplayConfig", nullptr, kRecorderLibrary, "",
                    "Couldn't read the display configuration: cannot open SDL.ini\n"
                    "Something went horribly wrong.  Stopped at step '1'.\n",
                    false},
        FailureCase{"MalformedDisplayConfig", "[video]\nwidth = wide\n", kRecorderLibrary, "",
                    "Something went horribly wrong.  Stopped at step '1'.\n", false},
        FailureCase{"WindowCannotOpen", "[video]\ndriver = nosuchdriver\n[audio]\nenabled = no\n",
                    kRecorderLibrary, "",
                    "Couldn't start SDL: No available video device\n"
                    "Something went horribly wrong.  Stopped at step '1'.\n",
                    false},
        FailureCase{"LibraryCannotLoad", kSmallWindow,
                    "<Library FileName=\"missing.so\"><F Name=\"X\"/></Library>", "",
                    "Couldn't load library 'missing.so'!\n",
                    false},
        FailureCase{"FunctionNotExported", kSmallWindow,
                    "<Library FileName=\"recorder.so\"><F Name=\"Nope\"/></Library>", "",
                    "Couldn't load function 'Nope' from library 'recorder.so'!\n", false},
        FailureCase{"UnmatchedEvent", kSmallWindow, kRecorderLibrary,
                    "<Track/><Track><Event LibraryFileName=\"recorder.so\" FunctionName=\"Effect2\""
                    " StartTime=\"0\" EndTime=\"10\"/></Track>",
                    "Couldn't match event 0's function 'Effect2' for library 'recorder.so' to "
                    "available libraries in track 1",
                    false},
        FailureCase{"FailingInitStopsTheLaterLibraries", kSmallWindow,
                    "<Library FileName=\"plain.so\"/><Library FileName=\"failinit.so\"/>"
                    "<Library FileName=\"recorder.so\"/>",
                    "", "Something went horribly wrong.  Stopped at step '5'.\n", false}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// The failing library stands between two others, so the record shows both sides: plain,
// initialised before it, is quit; failinit itself is not; recorder, after it, is neither
// initialised nor quit.
TEST(StartupUndo, FailingInitQuitsOnlyTheLibrariesInitialisedBeforeIt)
{
    DemoFixture demo;
    demo.AddLibrary("plain");
    demo.AddLibrary("failinit");
    demo.AddLibrary("recorder");
    demo.WriteDisplayConfig(kSmallWindow);
    demo.WriteDescription("<Library FileName=\"plain.so\"/><Library FileName=\"failinit.so\"/>"
                          "<Library FileName=\"recorder.so\"/>",
                          Settings(100), "");
    const PlayerRun run = demo.Run({"log"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(demo.Record(), (std::vector<std::string>{"plain Morvex_Init", "failinit Morvex_Init",
                                                       "plain Morvex_Quit"}));
    EXPECT_EQ(demo.Log(), "Initializing openGL state \n"
                          "Setting warning function\n"
                          "Setting viewport to correct aspect ratio \n"
                          "Initialising libraries: \n"
                          "Initializing lib plain.so ... \n"
                          "Initializing lib failinit.so ... \n"
                          " *** Library failinit.so failed init! \n"
                          "Something went horribly wrong.  Stopped at step '5'.\n");
}

// A library that throws from one of its entry points, with the complete log, the exit code and the
// calls that must still be made.
struct LibraryExceptionCase {
    const char* name;
    const char* thrower;  // the test library that throws
    // Only the Morvex_Init and Morvex_Quit lines, in the order in which they must be recorded.
    std::vector<std::string> record;
    const char* log;
    int exitCode;
};

void PrintTo(const LibraryExceptionCase& c, std::ostream* out)
{
    *out << c.name;
}

class LibraryException : public ::testing::TestWithParam<LibraryExceptionCase> {};

// An exception out of a library is reported like every failure, and the
// shutdown still quits every library that was initialised and finishes.
TEST_P(LibraryException, IsLoggedAndTheShutdownCompletes)
{
    const LibraryExceptionCase& c = GetParam();
    DemoFixture demo;
    // The thrower is declared between plain and recorder, so there is a library on each side of it
    // whose calls can be checked.
    demo.AddLibrary("plain");
    demo.AddLibrary(c.thrower);
    demo.AddLibrary("recorder");
    demo.WriteDisplayConfig(kSmallWindow);
    demo.WriteDescription(std::string("<Library FileName=\"plain.so\"/><Library FileName=\"") +
                              c.thrower + ".so\"/>" + kRecorderLibrary,
                          Settings(50), Track(Event("recorder.so", "Effect0", 0, 50)));
    const PlayerRun run = demo.Run();
    // An exception that nobody caught would end the process through std::terminate with a signal;
    // this tells that apart from a wrong exit code.
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(demo.Log(), c.log);
    // Frame and effect lines are dropped because their number varies from run to run; the order of
    // the lines that stay is kept.
    std::vector<std::string> initAndQuit;
    for (const std::string& line : demo.Record())
        if (line.find("Morvex_Init") != std::string::npos ||
            line.find("Morvex_Quit") != std::string::npos)
            initAndQuit.push_back(line);
    EXPECT_EQ(initAndQuit, c.record);
}

// FromInit ends like an init that fails: the thrower isn't quit, recorder is never reached and the
// exit code is 1. In FromQuit the demo has already played, so the code is 0, and recorder must be
// quit although throwquit threw just before it. Libraries are quit in the order they were
// initialised.
INSTANTIATE_TEST_SUITE_P(
    Rows, LibraryException,
    ::testing::Values(
        LibraryExceptionCase{"FromInit",
                             "throwinit",
                             {"plain Morvex_Init", "throwinit Morvex_Init", "plain Morvex_Quit"},
                             "Something went horribly wrong.  Stopped at step '5'.\n",
                             1},
        LibraryExceptionCase{"FromQuit",
                             "throwquit",
                             {"plain Morvex_Init", "throwquit Morvex_Init",
                              "recorder Morvex_Init outputs=set inputs=set services=set",
                              "plain Morvex_Quit",
                              "throwquit Morvex_Quit", "recorder Morvex_Quit"},
                             "Something went horribly wrong.  Stopped at step '9'.\n",
                             0}),
    [](const ::testing::TestParamInfo<LibraryExceptionCase>& info) { return info.param.name; });

// The parameter is the text of the NumberOfInputSurfaces attribute, kept as text so that a
// negative number can be written too.
class InputSurfaceCount : public ::testing::TestWithParam<const char*> {};

// A count beyond memory is refused before any surface is made.
TEST_P(InputSurfaceCount, BeyondTheMemoryBudgetIsRefused)
{
    DemoFixture demo;
    demo.AddLibrary("recorder");
    demo.WriteDisplayConfig(kSmallWindow);
    demo.WriteDescription(kRecorderLibrary,
                          std::string("RunningTime=\"100\" UseOpenGL=\"true\" "
                                      "NumberOfInputSurfaces=\"") +
                              GetParam() + "\" InputMusicFile=\"m.ogg\"",
                          "");
    const PlayerRun run = demo.Run();
    EXPECT_EQ(run.exitCode, 1);
    // The expected number is the attribute as 32 unsigned bits: stoul turns "-1" into the largest
    // unsigned long, and the mask leaves 4294967295, while 20000 stays as it is. The 320 x 240 has
    // to agree with kSmallWindow.
    EXPECT_TRUE(StartsWith(demo.Log(), "Too many input surfaces: the demo asks for " +
                                           std::to_string(std::stoul(GetParam()) & 0xFFFFFFFFu) +
                                           ", but at 320 x 240 pixels of "))
        << demo.Log();
    // No line at all, so the refusal comes before the library's Morvex_Init.
    EXPECT_TRUE(demo.Record().empty());
}

INSTANTIATE_TEST_SUITE_P(Counts, InputSurfaceCount, ::testing::Values("20000", "-1"),
                         [](const auto& info) {
                             // A test name can't hold a minus sign, so the value "-1" is spelled
                             // out; any other value would be called Huge, and a second one would
                             // clash.
                             return std::string(info.param[0] == '-' ? "MinusOne" : "Huge");
                         });

// Without a sound device the log says what to do about it before the step
// message.
TEST(NoSoundDevice, TheLogNamesTheWaysToPlayWithoutSound)
{
    DemoFixture demo;
    demo.AddLibrary("recorder");
    // Written out without an [audio] section, which leaves the sound on; with enabled = no the
    // device would not be needed.
    demo.WriteDisplayConfig("[video]\nwidth = 320\nheight = 240\n");
    demo.WriteDescription(kRecorderLibrary, Settings(100), "");
    // The second list sets environment variables for the player; this driver name makes SDL find
    // no audio device.
    const PlayerRun run = demo.Run({}, {"SDL_AUDIODRIVER=nosuchdevice"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(demo.Log(),
              "Couldn't open the audio device: No available audio device\n"
              "To play without sound, set enabled = no in the [audio] section of SDL.ini; or "
              "choose another SDL audio driver with SDL_AUDIODRIVER (dummy plays nothing, disk "
              "writes the sound to a file).\n"
              "Something went horribly wrong.  Stopped at step '1'.\n");
}
