// morvex-lint run as a demo maker runs it: the real binary on a small
// description per rule, in a scratch folder with the test effect libraries,
// Kelvane.so, Flock.so and music made by sox and oggenc. Each case gives the
// description and every line expected on standard output, in order; the exit
// code is 1 when a line is expected and 0 when none is. An expected line
// that ends in "*" need only begin as given: its end is a system library's
// own message. The libraries record any call of their entry points, and
// every case checks that there was none: the linter never initialises a
// library.
#include "demo_fixture.h"
#include "description_parts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Runs the linter through a shell on descriptions built from XML fragments and compares what it
// prints with the lines wanted. A table row goes through Describe into demo.xml, RunLint runs the
// program beside it and reads the captured output back into this struct, and ExpectLines checks
// that output line by line. Libraries, music and catalogues must be in the scratch folder before
// RunLint is called. The fragments end in newlines at fixed places, because the expected text
// holds line numbers counted from them. LintRuleTest shares one set of music files between its
// cases; the other tests make a folder of their own.
struct LintRun {
    // Its exitCode is the linter's own, because the shell that starts the linter is replaced by
    // it.
    PlayerRun run;
    std::vector<std::string> lines;  // standard output
    std::string errors;              // standard error
    // Read from the file named in MORVEX_RECORD_FILE. The rule cases want it empty, as any text
    // would mean that a library's entry point was called.
    std::string record;              // what the libraries recorded
};

// "morvex-lint ARGUMENTS..." in the fixture's folder.
// environment: extra entries, "NAME=value".
LintRun RunLint(const DemoFixture& folder, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment = {})
{
    // After -c and its command string, sh takes the next word as $0, here the linter's path, and
    // the rest as "$@". The arguments so reach the linter unchanged, with any spaces in them, and
    // none at all stays none. With exec no shell is left in between to change the exit code.
    std::vector<std::string> shellArguments{
        "-c", "exec \"$0\" \"$@\" > lint-out.txt 2> lint-err.txt", LINT_BINARY};
    shellArguments.insert(shellArguments.end(), arguments.begin(), arguments.end());
    LintRun lint;
    // The path goes through the environment because the libraries run inside the linter's process,
    // where a command line argument would not reach them.
    const std::string record = "MORVEX_RECORD_FILE=" + folder.Dir().File("record.txt");
    std::vector<std::string> variables{record};
    variables.insert(variables.end(), environment.begin(), environment.end());
    // The run must be over before the files below are read. It starts in the fixture's folder, so
    // lint-out.txt, lint-err.txt and a relative description name all lie there. Each > empties its
    // file first, so a second run in the same folder reads its own output and not that of the run
    // before.
    lint.run = RunProgram("/bin/sh", "sh", shellArguments, folder.Dir().Path(),
                          PlayerEnvironment(variables));
    // Standard output is split because its lines are compared one by one; standard error stays
    // whole, since the tests want it empty or check how it begins.
    lint.lines = SplitLines(folder.Dir().Read("lint-out.txt"));
    lint.errors = folder.Dir().Read("lint-err.txt");
    lint.record = folder.Dir().Read("record.txt");
    return lint;
}

// With a final "*" the text before it must open the line: "demo.xml:2: x*" accepts "demo.xml:2:
// xyz" but not "demo.xml:2: y". Without one the two must be equal, so an empty expected line
// matches an empty line alone. A line shorter than the wanted beginning compares as different and
// reads nothing out of range.
bool LineMatches(const std::string& line, const std::string& expected)
{
    // The test for empty comes first because back() on an empty string is undefined.
    if (!expected.empty() && expected.back() == '*')
        return line.compare(0, expected.size() - 1, expected, 0, expected.size() - 1) == 0;
    return line == expected;
}

// Returns void because ASSERT_EQ needs it to. A failed assertion leaves this function and not the
// test that called it, so the caller still goes on to check the exit code.
void ExpectLines(const std::vector<std::string>& lines, const std::vector<std::string>& expected)
{
    // The counts must agree before the loop, which uses one index for both lists. On a mismatch
    // the whole output is printed, so that an extra or absent line can be seen.
    ASSERT_EQ(lines.size(), expected.size()) << ::testing::PrintToString(lines);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(LineMatches(lines[i], expected[i]))
            << "line " << i << ":\n  " << lines[i] << "\nexpected:\n  " << expected[i];
}

// Lines 1 to 6: the recording library with three functions.
const char kRecorderHead[] = R"(<Demo>
<Library FileName="recorder.so">
<F Name="Effect0"/>
<F Name="Effect1"><P Name="a"/></F>
<F Name="Effect2"><P Name="a"/><P Name="b"/></F>
</Library>
)";

// One line.
const char kSettings[] = R"(<Settings RunningTime="5000" UseOpenGL="true" )"
                         R"(NumberOfInputSurfaces="0" InputMusicFile="music.ogg"/>)";

// Goes into SettingsWith next to the other attributes. 1024 rows a minute is 128 beats a minute at
// 8 rows a beat, and demo.rocket is the sync file that LintRuleTest::SetUp writes.
const char kSyncSettings[] = R"(SyncRowsPerMinute="1024" SyncFile="demo.rocket")";

// Unlike kSettings, it leaves the running time and the music file to the caller, so a case that
// wants no complaint about either must give both. A newline inside attributes spreads the element
// over two lines and moves all that follows down by one.
std::string SettingsWith(const std::string& attributes)
{
    return R"(<Settings UseOpenGL="true" NumberOfInputSurfaces="0" )" + attributes + "/>";
}

// An event of the recording library on one line.
std::string Ev(const std::string& function, int start, int end, const std::string& params = "",
               const std::string& library = "recorder.so")
{
    return Event(library, function, start, end, params) + "\n";
}

// A Track element around events: its start tag on a line of its own.
std::string Tr(const std::string& events)
{
    return "<Track>\n" + events + "</Track>\n";
}

// A Track element and its one event on one line.
std::string TrackLine(const std::string& library, const std::string& function,
                      std::initializer_list<int32_t> words, const std::string& extra = "")
{
    return "<Track>" + Event(library, function, 0, 990, Consts(words) + extra) + "</Track>\n";
}

// A Track element and its one event of Kelvane.so, from start to end, on one line.
std::string TrackAt(const std::string& function, int start, int end,
                    const std::vector<int32_t>& words)
{
    // Takes the times that TrackLine fixes, for cases about when a resource exists. End times
    // count as played: makers of one group from 0 to 990 and from 1000 to 2990 leave 991 to 999 ms
    // without it, and a maker that starts at 500 leaves 0 to 499.
    return "<Track>" + Event("Kelvane.so", function, start, end, Consts(words)) +
           "</Track>\n";
}

// The words of a white square in the group of text index group, and of a
// group of that name in the world.
std::vector<int32_t> RectangleIn(int32_t group)
{
    // Eighteen words, as many as kKelvaneHead declares for Rectangle3D. The group is word 17, the
    // number that the reports of GroupsReadWhileNoEventMakesThem give, so a word added or dropped
    // before it would break them.
    return {2, 2, 255, 255, 255, 0, 0, 0, 0, 0, 0, 100000, 255, 1, 0, 100000, group, 0};
}
std::vector<int32_t> GroupNamed(int32_t name)
{
    // Eleven words, as declared for Make3DGroup. Word 1 is the name that readers look for and word
    // 10, the parent group, is 0.
    return {name, 0, 0, 0, 0, 0, 0, 100000, 100000, 0, 0};
}

std::string Declarations(const std::string& library,
                         std::initializer_list<std::pair<const char*, int>> functions)
{
    std::string text = "<Library FileName=\"" + library + "\">\n";
    for (const auto& [name, params] : functions)
        text += FunctionDeclaration(name, params) + "\n";
    return text + "</Library>\n";
}

// The parts are kept apart so that cases can share a head and settings and differ in the body.
// Describe joins them.
struct LintCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    // Begins with the Demo tag, which Describe closes, and ends in a newline, so that the settings
    // start a line.
    std::string head;      // the lines up to the Settings element
    // Without a newline at its end, as Describe adds one.
    std::string settings;  // the Settings element
    // May be empty, for problems that lie in the head or the settings. Otherwise it ends in a
    // newline and must not close the Demo element.
    std::string body;      // what follows it
    // Empty for a clean description, which also makes the wanted exit code 0. A line that begins
    // with "note:" after its place counts like any other, so LibraryWithoutCatalogue and
    // MusicNotOgg want exit code 1.
    std::vector<std::string> expected;
};

// GoogleTest prints a case's parameter through this operator, for example in a failure; without it
// the struct would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const LintCase& lintCase)
{
    return out << lintCase.name;
}

std::string Describe(const LintCase& lintCase)
{
    return lintCase.head + lintCase.settings + "\n" + lintCase.body + "</Demo>\n";
}

// Lines 1 to 7: Kelvane with four of its functions.
const std::string kKelvaneHead =
    "<Demo>\n" + Declarations("Kelvane.so", {{"Make3DGroup", 11},
                                             {"Show3D", 8},
                                             {"CopyGroupToGroups", 13},
                                             {"Rectangle3D", 18}});

// Lines 1 to 11: what makes and reads swarms, beats and textures.
const std::string kMakersAndReadersHead =
    "<Demo>\n" +
    Declarations("Kelvane.so", {{"Show3D", 8}, {"ShowRibbons3D", 16}, {"Rectangle3D", 18}}) +
    Declarations("Flock.so", {{"MakeSwarm", 14}, {"MakeBeat", 22}, {"ShowTexture", 11}});

// Words and beat IDs name a resource by its index here: 0 unused, 1 flock, 2 pulse, 3 theWorld, 4
// Render1. Reordering the texts would change what the word lists below mean. They come last in the
// body, so they move no event to another line.
const char kMakersAndReadersTexts[] = "<Texts><Text>unused</Text><Text>flock</Text>"
                                      "<Text>pulse</Text><Text>theWorld</Text>"
                                      "<Text>Render1</Text></Texts>\n";

// The swarm flock, the beat pulse and ribbons of the swarm in the world.
const std::initializer_list<int32_t> kSwarmWords = {1, 40, 1, 2000, 300, 1000, 1000,
                                                    1000, 1000, 0, 0, 0, 1, 4};
// Word 1 is text 2, pulse, which the beat curve with ID 2 reads. The list has 22 words, the number
// declared for MakeBeat. Such a list at namespace scope keeps its array for the whole run, so it
// can be passed on by value at any time.
const std::initializer_list<int32_t> kBeatWords = {2, 0, 0, 12800, 1, 1000, 0, 0, 0, 0, 0,
                                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Sixteen words, as declared for ShowRibbons3D. Word 1 is text 1, the swarm flock, which makes
// this event a reader of the one that kSwarmWords describes; word 15 is text 3, theWorld.
const std::initializer_list<int32_t> kRibbonWords = {1, 2, 4, 0, 0, 0, 0, 0, 0, 10000, 255, 1,
                                                     0, 100000, 3, 0};

// The values run from 0 to count - 1. Params(41) gives one parameter more than the 40 an effect
// can be called with.
std::string Params(int count)
{
    std::string params;
    for (int i = 0; i < count; ++i)
        params += Const(i);
    return params;
}

const std::vector<LintCase> kCases = {
    {"Clean", kRecorderHead, kSettings,
     Tr(Ev("Effect0", 0, 990) +
        Ev("Effect2", 1000, 5000, Const(1) + "<param start=\"0\" end=\"9\"/>")),
     {}},
    {"UndeclaredLibrary", kRecorderHead, kSettings,
     Tr(Ev("Effect0", 0, 990, "", "other.so")),
     {"demo.xml:9: event 0 of track 0 calls Effect0 of other.so, but no Library element has the "
      "FileName other.so"}},
    // A name may hold any character; the report stays one line per problem.
    {"NameWithALineBreak", kRecorderHead, kSettings,
     Tr(Ev("Effect0", 0, 990, "", "other&#10;so")),
     {"demo.xml:9: event 0 of track 0 calls Effect0 of other\\x0Aso, but no Library element has "
      "the FileName other\\x0Aso"}},
    {"UndeclaredFunction", kRecorderHead, kSettings,
     Tr(Ev("Effect0", 0, 990)) + Tr(Ev("Effect3", 0, 990)),
     {"demo.xml:12: event 0 of track 1 calls Effect3, which no Library element of recorder.so "
      "declares"}},
    {"DeclaredButNotExported",
     "<Demo>\n<Library FileName=\"recorder.so\">\n<F Name=\"Effect0\"/>\n<F Name=\"Effect9\"/>\n"
     "</Library>\n",
     kSettings, "",
     {"demo.xml:4: the library recorder.so does not export the declared function Effect9"}},
    {"EntryPointMissing",
     std::string(kRecorderHead) +
         "<Library FileName=\"nobegin.so\"><F Name=\"Present\"/></Library>\n",
     kSettings, "",
     {"demo.xml:7: the library nobegin.so does not export the entry point Morvex_BeginNewFrame"}},
    {"LibraryMissing", "<Demo>\n<Library FileName=\"absent.so\"/>\n", kSettings, "",
     {"demo.xml:2: the library absent.so cannot be loaded: absent.so: cannot open shared object "
      "file*"}},
    {"LibraryWithoutItsDependency", "<Demo>\n<Library FileName=\"needs_unfindable.so\"/>\n",
     kSettings, "",
     {"demo.xml:2: the library needs_unfindable.so cannot be loaded: libunfindable.so: cannot "
      "open shared object file*"}},
    {"OutOfOrder", kRecorderHead, kSettings,
     Tr(Ev("Effect0", 2000, 3000) + Ev("Effect0", 0, 1000)),
     {"demo.xml:10: event 1 of track 0 (0 ms to 1000 ms) never plays: it ends no later than the "
      "earlier event 0 of its track (line 9), which ends at 3000 ms"}},
    {"NeverPlaysBehindALongEvent", kRecorderHead, kSettings,
     Tr(Ev("Effect0", 0, 4000) + Ev("Effect0", 1000, 1500) + Ev("Effect0", 2000, 3000)),
     {"demo.xml:10: event 1 of track 0 (1000 ms to 1500 ms) never plays: it ends no later than "
      "the earlier event 0 of its track (line 9), which ends at 4000 ms",
      "demo.xml:11: event 2 of track 0 (2000 ms to 3000 ms) never plays: it ends no later than "
      "the earlier event 0 of its track (line 9), which ends at 4000 ms"}},
    {"Overlapping", kRecorderHead, kSettings,
     Tr(Ev("Effect0", 0, 2000) + Ev("Effect0", 1000, 3000) + Ev("Effect0", 3000, 4000)),
     {"demo.xml:10: event 1 of track 0 starts at 1000 ms but plays only after 2000 ms: it "
      "overlaps the earlier event 0 of its track (line 9), which ends at 2000 ms",
      "demo.xml:11: event 2 of track 0 starts at 3000 ms but plays only after 3000 ms: it "
      "overlaps the earlier event 1 of its track (line 10), which ends at 3000 ms"}},
    {"EndsBeforeItStarts", kRecorderHead, kSettings, Tr(Ev("Effect0", 3000, 1000)),
     {"demo.xml:9: event 0 of track 0 ends at 1000 ms, before it starts at 3000 ms, so it never "
      "plays"}},
    {"MoreThan40Parameters",
     "<Demo>\n" + Declarations("recorder.so", {{"Effect40", 41}}), kSettings,
     Tr(Ev("Effect40", 0, 990, Params(41))),
     {"demo.xml:3: Effect40 of recorder.so is declared with 41 Param elements, but its "
      "catalogue gives it 40 words",
      "demo.xml:7: event 0 of track 0 has 41 parameters; an effect is called with at most 40, "
      "so it never is"}},
    {"ParameterCountDiffers", kRecorderHead, kSettings,
     Tr(Ev("Effect2", 0, 990, Const(1)) + Ev("Effect0", 1000, 1990, Consts({1, 2}))),
     {"demo.xml:9: event 0 of track 0 has 1 parameter, but Effect2 of recorder.so declares 2",
      "demo.xml:10: event 1 of track 0 has 2 parameters, but Effect0 of recorder.so declares 0"}},
    {"CombinationOp", kRecorderHead, kSettings,
     "<Track>\n"
     "<Event LibraryFileName=\"recorder.so\" FunctionName=\"Effect1\" StartTime=\"0\" "
     "EndTime=\"990\">\n"
     "<param type=\"combi\" op=\"2\"><a type=\"const\" val=\"1\"/>\n"
     "<b type=\"combi\" op=\"-1\"><a type=\"const\" val=\"1\"/><b type=\"combi\" op=\"1\">\n"
     "<a type=\"const\" val=\"1\"/><b type=\"const\" val=\"1\"/></b></b></param>\n"
     "</Event>\n</Track>\n",
     {"demo.xml:10: word 1 of event 0 of track 0: combination op 2 is neither 0 (sum) nor 1 "
      "(product), so its value is always 0",
      "demo.xml:11: word 1 of event 0 of track 0, second operand: combination op -1 is neither 0 "
      "(sum) nor 1 (product), so its value is always 0"}},
    {"SineWithoutPeriod", kRecorderHead, kSettings,
     Tr(Ev("Effect2", 0, 990,
           "<param type=\"sin\" ampli=\"10\" period=\"1000\" offset=\"0\" height=\"5\"/>"
           "<param type=\"sin\" ampli=\"10\" period=\"0\" offset=\"0\" height=\"5\"/>")),
     {"demo.xml:9: word 2 of event 0 of track 0: a sine with period 0 is no wave, only its "
      "height 5"}},
    {"BeatWithoutName", kRecorderHead, kSettings,
     Tr(Ev("Effect2", 0, 990,
           "<param type=\"beat\" ID=\"0\" min=\"0\" max=\"1\"/>"
           "<param type=\"beat\" ID=\"1\" min=\"0\" max=\"1\"/>")) +
         "<Texts><Text>beat</Text></Texts>\n",
     {"demo.xml:9: word 2 of event 0 of track 0: the beat curve's ID 1 is no text index, so it "
      "never finds its beat: the description has 1 text, index 0"}},
    {"KelvaneNames", kKelvaneHead, kSettings,
     // Line 9 on: one event per track.
     TrackLine("Kelvane.so", "Make3DGroup", {5, 0, 0, 0, 0, 0, 0, 0, 100000, 0, 0}) +
         TrackLine("Kelvane.so", "Make3DGroup", {1, 0, 0, 0, 0, 0, 0, 0, 100000, 7, 0}) +
         TrackLine("Kelvane.so", "Make3DGroup", {0, 0, 0, 0, 0, 0, 0, 0, 100000, 0, 0}) +
         TrackLine("Kelvane.so", "Show3D", {0, 9, 0, 0, 1, 0, 0, 0}) +
         TrackLine("Kelvane.so", "Show3D", {1, 9, 0, 0, 1, 0, 0, 0}) +
         TrackLine("Kelvane.so", "CopyGroupToGroups", {1, 1, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0}) +
         TrackLine("Kelvane.so", "CopyGroupToGroups", {1, 1, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) +
         TrackLine("Kelvane.so", "Rectangle3D",
                   {2, 2, 255, 0, 0, 0, 0, -5000, 0, 0, 0, 0, 255, 1, 0, 100000},
                   "<param type=\"multi\" interpol=\"lin\" val=\"1\"><seg time=\"500\" val=\"4\"/>"
                   "</param>" + Const(0)) +
         "<Track>" +
         Event("Kelvane.so", "Make3DGroup", 0, 990,
               "<param type=\"combi\" op=\"0\"><a type=\"const\" val=\"1\"/>"
               "<b type=\"const\" val=\"4\"/></param>" +
                   Consts({0, 0, 0, 0, 0, 0, 0, 100000, 0, 0})) +
         "</Track>\n<Texts><Text>world</Text><Text>g</Text></Texts>\n",
     {"demo.xml:9: word 1 (group name) of Make3DGroup in event 0 of track 0 is 5, which is no "
      "text index: the description has 2 texts, 0 to 1",
      "demo.xml:10: word 10 (parent group) of Make3DGroup in event 0 of track 1 is 7, which is "
      "no text index: the description has 2 texts, 0 to 1",
      "demo.xml:13: word 2 (texture name) of Show3D in event 0 of track 4 is 9, which is no "
      "text index: the description has 2 texts, 0 to 1",
      // The group g is made on track 1, which runs after the tracks that read it.
      "demo.xml:14: word 1 (source group) of CopyGroupToGroups in event 0 of track 5 reads the "
      "group g before it is made: Make3DGroup in event 0 of track 1 (line 10) makes it, but "
      "runs later in each frame (the tracks run from the last in the file to the first)",
      "demo.xml:15: word 3 (destination group) of CopyGroupToGroups in event 0 of track 6 is 9, "
      "which is no text index: the description has 2 texts, 0 to 1",
      "demo.xml:15: word 1 (source group) of CopyGroupToGroups in event 0 of track 6 reads the "
      "group g before it is made: Make3DGroup in event 0 of track 1 (line 10) makes it, but "
      "runs later in each frame (the tracks run from the last in the file to the first)",
      "demo.xml:16: word 17 (group) of Rectangle3D in event 0 of track 7 reaches 4, which is no "
      "text index: the description has 2 texts, 0 to 1",
      "demo.xml:16: word 17 (group) of Rectangle3D in event 0 of track 7 reads the group g "
      "before it is made: Make3DGroup in event 0 of track 1 (line 10) makes it, but runs later "
      "in each frame (the tracks run from the last in the file to the first)",
      "demo.xml:17: word 1 (group name) of Make3DGroup in event 0 of track 8 is 5, which is no "
      "text index: the description has 2 texts, 0 to 1"}},
    {"FlockNames",
     "<Demo>\n" +
         Declarations("Flock.so", {{"MakeSwarm", 14}, {"MakeBeat", 22}, {"ShowTexture", 11}}),
     kSettings,
     // Line 8 on: one event per track.
     TrackLine("Flock.so", "MakeSwarm", {3, 40, 1, 2000, 300, 1000, 1, 1, 1, 0, 0, 0, 1, 4}) +
         TrackLine("Flock.so", "MakeBeat", {0, 0, 0, 12800, 1, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 0, 0, 0, 0}) +
         TrackLine("Flock.so", "MakeBeat", {-1, 0, 0, 12800, 1, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 0, 0, 0, 0}) +
         TrackLine("Flock.so", "ShowTexture", {2, 0, 0, 1000, 1000, 255, 255, 255, 255, 1, 0}) +
         "<Texts><Text>beat</Text><Text>Render1</Text></Texts>\n",
     {"demo.xml:8: word 1 (swarm name) of MakeSwarm in event 0 of track 0 is 3, which is no "
      "text index: the description has 2 texts, 0 to 1",
      "demo.xml:10: word 1 (beat name) of MakeBeat in event 0 of track 2 is -1, which is no "
      "text index: the description has 2 texts, 0 to 1",
      "demo.xml:11: word 1 (texture name) of ShowTexture in event 0 of track 3 is 2, which is "
      "no text index: the description has 2 texts, 0 to 1"}},
    {"ResourcesReadBeforeTheyAreMade", kMakersAndReadersHead, kSettings,
     // Line 13 on: one event per track; texts 1 to 4 name the resources.
     TrackLine("Kelvane.so", "Show3D", {1, 4, 512, 384, 1, 0, 0, 0}) +
         TrackLine("Flock.so", "MakeSwarm", kSwarmWords) +
         TrackLine("Flock.so", "MakeBeat", kBeatWords) +
         TrackLine("Kelvane.so", "ShowRibbons3D", kRibbonWords) +
         TrackLine("Kelvane.so", "Rectangle3D", {2, 2, 255, 255, 255, 0, 0, 0, 0, 0, 0, 100000,
                                                 255, 1, 0, 100000, 3},
                   "<param type=\"combi\" op=\"0\"><a type=\"const\" val=\"0\"/>"
                   "<b type=\"beat\" ID=\"2\" min=\"0\" max=\"1\"/></param>") +
         TrackLine("Flock.so", "ShowTexture", {4, 0, 0, 1000, 1000, 255, 255, 255, 255, 1, 0}) +
         kMakersAndReadersTexts,
     {"demo.xml:16: word 1 (swarm) of ShowRibbons3D in event 0 of track 3 reads the swarm "
      "flock before it is made: MakeSwarm in event 0 of track 1 (line 14) makes it, but runs "
      "later in each frame (the tracks run from the last in the file to the first)",
      "demo.xml:17: the beat curve of word 18 of Rectangle3D in event 0 of track 4 reads the "
      "beat pulse before it is made: MakeBeat in event 0 of track 2 (line 15) makes it, but runs "
      "later in each frame (the tracks run from the last in the file to the first)",
      "demo.xml:18: word 1 (texture name) of ShowTexture in event 0 of track 5 reads the "
      "texture Render1 before it is made: Show3D in event 0 of track 0 (line 13) makes it, but "
      "runs later in each frame (the tracks run from the last in the file to the first)"}},
    // The same events in an order that works, a Show3D into the window (it
    // makes no texture) and ribbons that do not play while their swarm's
    // event does.
    {"ResourcesMadeBeforeTheyAreRead", kMakersAndReadersHead, kSettings,
     TrackLine("Kelvane.so", "Show3D", {0, 4, 512, 384, 1, 0, 0, 0}) +
         TrackLine("Flock.so", "ShowTexture", {4, 0, 0, 1000, 1000, 255, 255, 255, 255, 1, 0}) +
         TrackLine("Kelvane.so", "Show3D", {1, 4, 512, 384, 1, 0, 0, 0}) +
         TrackLine("Kelvane.so", "ShowRibbons3D", kRibbonWords) +
         TrackLine("Flock.so", "MakeSwarm", kSwarmWords) +
         Tr(Ev("ShowRibbons3D", 1000, 1990, Consts(kRibbonWords), "Kelvane.so")) +
         kMakersAndReadersTexts,
     {}},
    // Groups g and h have moments without a maker: g between two events (an
    // event plays to its end time inclusive, and times are tens of ms), h
    // before its one event starts. k's one event covers its reader.
    {"GroupsReadWhileNoEventMakesThem", kKelvaneHead, kSettings,
     // Line 9 on: a track a line.
     TrackAt("Rectangle3D", 0, 2990, RectangleIn(1)) +
         TrackAt("Rectangle3D", 0, 1990, RectangleIn(2)) +
         TrackAt("Rectangle3D", 0, 2990, RectangleIn(3)) +
         TrackAt("Make3DGroup", 0, 990, GroupNamed(1)) +
         TrackAt("Make3DGroup", 1000, 2990, GroupNamed(1)) +
         TrackAt("Make3DGroup", 500, 1990, GroupNamed(2)) +
         TrackAt("Make3DGroup", 0, 2990, GroupNamed(3)) +
         "<Texts><Text>unused</Text><Text>g</Text><Text>h</Text><Text>k</Text></Texts>\n",
     {"demo.xml:9: word 17 (group) of Rectangle3D in event 0 of track 0 reads the group g from "
      "991 to 999 ms, while no event makes it (the log says it is missing in every such frame)",
      "demo.xml:10: word 17 (group) of Rectangle3D in event 0 of track 1 reads the group h from "
      "0 to 499 ms, while no event makes it (the log says it is missing in every such frame)"}},
    {"MisspelledFunction", kKelvaneHead, kSettings,
     // Line 9 on.
     TrackLine("Kelvane.so", "Rectangel3D", {}) + TrackLine("Kelvane.so", "Blur", {}),
     {"demo.xml:9: event 0 of track 0 calls Rectangel3D, which no Library element of Kelvane.so "
      "declares (did you mean Rectangle3D?)",
      "demo.xml:10: event 0 of track 1 calls Blur, which no Library element of Kelvane.so "
      "declares"}},
    {"MisspelledDeclaration",
     "<Demo>\n" + Declarations("Kelvane.so", {{"Clear3d", 0}, {"PostGlair", 3}}), kSettings, "",
     {"demo.xml:3: the library Kelvane.so does not export the declared function Clear3d (did "
      "you mean Clear3D?)",
      "demo.xml:4: the library Kelvane.so does not export the declared function PostGlair (did "
      "you mean PostGlare?)"}},
    {"DeclaredWordCountDiffersFromTheCatalogue",
     "<Demo>\n" + Declarations("Kelvane.so", {{"Rectangle3D", 17}, {"Clear3D", 1}}) +
         Declarations("Flock.so", {{"MakeBeat", 22}}),
     kSettings, "",
     {"demo.xml:3: Rectangle3D of Kelvane.so is declared with 17 Param elements, but its "
      "catalogue gives it 18 words",
      "demo.xml:4: Clear3D of Kelvane.so is declared with 1 Param element, but its catalogue "
      "gives it 0 words"}},
    {"LibraryWithoutCatalogue",
     "<Demo>\n<Library FileName=\"plain.so\"><F Name=\"Present\"/></Library>\n", kSettings,
     Tr(Ev("Present", 0, 990, "", "plain.so")),
     {"demo.xml:2: note: the library plain.so has no catalogue plain.effects.xml beside it, so "
      "the words of its effects are not checked"}},
    {"MusicMissing", kRecorderHead,
     SettingsWith("RunningTime=\"5000\" InputMusicFile=\"gone.ogg\""), "",
     {"demo.xml:7: the music file gone.ogg is missing (looked for ./gone.ogg)"}},
    {"MusicNotAFile", kRecorderHead,
     SettingsWith("RunningTime=\"5000\" InputMusicFile=\"/dev/zero\""), "",
     {"demo.xml:7: the music file /dev/zero is not a regular file (/dev/zero)"}},
    {"MusicUnreadable", kRecorderHead,
     SettingsWith("RunningTime=\"5000\" InputMusicFile=\"broken.ogg\""), "",
     {"demo.xml:7: SDL_mixer cannot load the music file broken.ogg: *"}},
    {"MusicNotOgg", kRecorderHead,
     SettingsWith("RunningTime=\"5000\" InputMusicFile=\"music.wav\""), "",
     {"demo.xml:7: note: the music file music.wav is WAV, not Ogg Vorbis: the player cannot "
      "start it at an offset, so with a start offset the music and the demo both start at 0"}},
    {"RunningTimeBeforeTheLastEvent", kRecorderHead,
     SettingsWith("RunningTime=\"4000\" InputMusicFile=\"music.ogg\""),
     Tr(Ev("Effect0", 0, 4000)) + Tr(Ev("Effect0", 0, 4500) + Ev("Effect0", 4500, 4000)),
     {"demo.xml:7: the running time, 4000 ms, ends before the last event: event 0 of track 1 "
      "(line 12) ends at 4500 ms",
      "demo.xml:13: event 1 of track 1 ends at 4000 ms, before it starts at 4500 ms, so it never "
      "plays"}},
    {"RunningTimeEndsWithTheLastEvent", kRecorderHead, kSettings, Tr(Ev("Effect0", 0, 5009)), {}},
    // The start tag spans lines 7 and 8: its first line is reported.
    {"ZeroAspectRatio", kRecorderHead,
     SettingsWith("RunningTime=\"5000\" InputMusicFile=\"music.ogg\"\n"
                  "AspectRatioX=\"16\" AspectRatioY=\"0\""),
     "",
     {"demo.xml:7: the aspect ratio 16:0 has a part that is not above 0, so the picture cannot "
      "be fitted to the screen"}},
    // Only one part given: the player takes 4:3.
    {"HalfAnAspectRatio", kRecorderHead,
     SettingsWith("RunningTime=\"5000\" InputMusicFile=\"music.ogg\" AspectRatioX=\"0\""), "", {}},
    // The folder's demo.rocket holds the track "fade" only.
    {"TrackParameters", kRecorderHead,
     SettingsWith(std::string("RunningTime=\"5000\" InputMusicFile=\"music.ogg\" ") +
                  kSyncSettings),
     Tr(Ev("Effect2", 0, 990,
           "<param type=\"track\" name=\"fade\" scale=\"0\"/>"
           "<param type=\"track\" name=\"gone\" scale=\"10\"/>")),
     {"demo.xml:7: the sync file demo.rocket has no track \"gone\", so it reads 0",
      "demo.xml:9: word 1 of event 0 of track 0: the track parameter's scale is 0, so its value "
      "is always 0"}},
    {"TrackParametersFromTheSyncFile", kRecorderHead,
     SettingsWith(std::string("RunningTime=\"5000\" InputMusicFile=\"music.ogg\" ") +
                  kSyncSettings),
     Tr(Ev("Effect1", 0, 990, "<param type=\"track\" name=\"fade\" scale=\"10\"/>")), {}},
    {"SyncFileMissing", kRecorderHead,
     SettingsWith("RunningTime=\"5000\" InputMusicFile=\"music.ogg\" "
                  "SyncRowsPerMinute=\"1024\" SyncFile=\"gone.rocket\""),
     Tr(Ev("Effect1", 0, 990, "<param type=\"track\" name=\"fade\"/>")),
     {"demo.xml:7: the sync file gone.rocket cannot be read, so every track reads 0: "
      "./gone.rocket: No such file or directory"}},
    {"TrackParametersWithoutASyncFile", kRecorderHead,
     SettingsWith("RunningTime=\"5000\" InputMusicFile=\"music.ogg\" "
                  "SyncRowsPerMinute=\"1024\""),
     Tr(Ev("Effect1", 0, 990, "<param type=\"track\" name=\"fade\"/>")),
     {"demo.xml:7: note: the track parameters have no SyncFile, so they read 0 unless a sync "
      "editor gives them keys"}},
    // Every problem at once, in the order of the file.
    {"SeveralProblems", kRecorderHead,
     SettingsWith("RunningTime=\"1000\" InputMusicFile=\"gone.ogg\" AspectRatioX=\"0\" "
                  "AspectRatioY=\"0\""),
     Tr(Ev("Effect7", 0, 2000) + Ev("Effect1", 500, 1500, "<param type=\"combi\" op=\"5\">" +
                                                          Consts({1, 2}) + "</param>")),
     {"demo.xml:7: the running time, 1000 ms, ends before the last event: event 0 of track 0 "
      "(line 9) ends at 2000 ms",
      "demo.xml:7: the aspect ratio 0:0 has a part that is not above 0, so the picture cannot "
      "be fitted to the screen",
      "demo.xml:7: the music file gone.ogg is missing (looked for ./gone.ogg)",
      "demo.xml:9: event 0 of track 0 calls Effect7, which no Library element of recorder.so "
      "declares",
      "demo.xml:10: event 1 of track 0 (500 ms to 1500 ms) never plays: it ends no later than "
      "the earlier event 0 of its track (line 9), which ends at 2000 ms",
      "demo.xml:10: word 1 of event 1 of track 0: combination op 5 is neither 0 (sum) nor 1 "
      "(product), so its value is always 0"}},
};

// GoogleTest makes a new object of this class for each case, so the folder is fresh each time
// while the static music stays.
class LintRuleTest : public ::testing::TestWithParam<LintCase> {
protected:
    // Music made once for all cases: sox and oggenc are slow.
    static void SetUpTestSuite()
    {
        // Runs before the first case's SetUp, which links to the two files made here. A new test
        // that needs another kind of music has to make it here and link it there.
        music_ = std::make_unique<DemoFixture>();
        music_->MakeToneMusic("ogg", 0);
        music_->MakeToneMusic("wav", 0);
    }
    // Runs after the last case. The links in the cases' folders lead into this fixture's folder,
    // so it must not go earlier.
    static void TearDownTestSuite() { music_.reset(); }

    // A folder with every library and music file the cases name.
    void SetUp() override
    {
        // Names are given without ".so". absent.so and other.so are not added, since
        // LibraryMissing and UndeclaredLibrary rest on that; needs_unfindable is there, but the
        // libunfindable.so it depends on is not, so loading it fails for another reason than a
        // missing file.
        for (const char* library : {"recorder", "nobegin", "needs_unfindable", "plain"})
            folder_.AddLibrary(library);
        // The link has the name that the descriptions use, whatever the built file's path is. The
        // catalogue, from which reports take names such as "word 17 (group)", can be found beside
        // the file that the link leads to.
        folder_.LinkFile(KELVANE_LIBRARY, "Kelvane.so");
        folder_.LinkFile(FLOCK_LIBRARY, "Flock.so");
        folder_.LinkFile(music_->Dir().File("music.ogg"), "music.ogg");
        folder_.LinkFile(music_->Dir().File("music.wav"), "music.wav");
        // Begins with the four letters that open an Ogg page, but no valid page follows. It exists
        // and is a regular file, so it gets past the checks behind MusicMissing and MusicNotAFile
        // and fails where SDL_mixer loads it.
        folder_.Dir().Write("broken.ogg", "OggS, but not really");
        // One track with one key at row 0. Every case gets the file, but a description has to name
        // it as SyncFile for it to count. The track "gone" in TrackParameters must stay out of it.
        folder_.Dir().Write("demo.rocket", R"(<sync rows="128"><tracks><track name="fade">)"
                                           R"(<key row="0" value="1" interpolation="1"/>)"
                                           "</track></tracks></sync>");
    }

    // Null outside the time between SetUpTestSuite and TearDownTestSuite.
    static std::unique_ptr<DemoFixture> music_;
    // Belongs to a single case, so a demo.xml or record.txt left by one cannot be read by the
    // next.
    DemoFixture folder_;
};

// A static member that is not inline needs this definition outside the class.
std::unique_ptr<DemoFixture> LintRuleTest::music_;

// One body serves the whole table. SetUp has filled the folder by now, so just the description is
// still to be written.
TEST_P(LintRuleTest, ReportsEveryProblemOnItsLine)
{
    const LintCase& lintCase = GetParam();
    // The name is part of every expected line, which begins with "demo.xml:".
    folder_.Dir().Write("demo.xml", Describe(lintCase));
    // A bare name makes the description's folder the working folder, which is why the reports say
    // "./gone.ogg" for a file looked for beside it.
    const LintRun lint = RunLint(folder_, {"demo.xml"});
    ExpectLines(lint.lines, lintCase.expected);
    // Checked apart from the lines, because scripts go by the exit code: one line of any kind
    // makes it 1.
    EXPECT_EQ(lint.run.exitCode, lintCase.expected.empty() ? 0 : 1);
    // Problems belong on standard output, so anything here would be a message in the wrong stream.
    EXPECT_EQ(lint.errors, "");
    // The linter does load the libraries, as it has to know what they export, so a stray call into
    // a recording one could happen and would show here.
    EXPECT_EQ(lint.record, "") << "a library was initialised";
}

// The last argument replaces the running number in a test's name by the case's own, giving
// Rules/LintRuleTest.ReportsEveryProblemOnItsLine/Clean. GoogleTest rejects names that occur twice
// or hold blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(Rules, LintRuleTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A description that the loader refuses: its message is the one problem,
// placed where the XML parser found the fault.
struct RefusedCase {
    // The same rules hold as for the name of a LintCase.
    const char* name;
    // The whole text with its closing tag, not parts for Describe, since some of these are broken
    // on purpose or have no settings.
    std::string description;
    std::string expected;
};

// Prints the name in place of raw bytes, as for LintCase.
std::ostream& operator<<(std::ostream& out, const RefusedCase& refused)
{
    return out << refused.name;
}

// The fixed middle of a message: the case puts the place before it and the parser's own reason, in
// brackets, after it.
const char kXmlError[] =
    "An XML error occurred while loading demo from XML file. The XML file is corrupt in some way.";

// These differ from the table above in that no demo results from loading. A combination with one
// operand is refused, whereas one with two operands and op 5 loads and is then reported. Likewise
// a track parameter needs SyncRowsPerMinute, which kSettings lacks, to load at all; a missing
// SyncFile is merely reported.
const std::vector<RefusedCase> kRefused = {
    {"MalformedXml", "<Demo>\n<Track>\n</Demo>\n",
     std::string("demo.xml:3:3: ") + kXmlError + " (expected end of tag 'Track')"},
    {"NoSettings", "<Demo>\n</Demo>\n",
     "demo.xml: An error occurred while loading demo from XML file. May have something to with "
     "corrupt XML, not 100% sure..."},
    {"CombinationWithOneOperand",
     std::string(kRecorderHead) + kSettings + "\n" +
         Tr(Ev("Effect1", 0, 990, "<param type=\"combi\" op=\"0\"><a val=\"1\"/></param>")) +
         "</Demo>\n",
     "demo.xml: Corrupt combi-function!"},
    {"TrackWithoutRowsPerMinute",
     std::string(kRecorderHead) + kSettings + "\n" +
         Tr(Ev("Effect1", 0, 990, "<param type=\"track\" name=\"fade\"/>")) + "</Demo>\n",
     "demo.xml: The description has track parameters but no SyncRowsPerMinute in its Settings: "
     "give the sync editor's rows a minute, as in SyncRowsPerMinute=\"1024\" (128 beats a "
     "minute at 8 rows a beat)"},
    {"MissingRequiredAttribute",
     std::string(kRecorderHead) + kSettings + "\n" + Tr(Ev("Effect1", 0, 990, "<param/>")) +
         "</Demo>\n",
     "demo.xml: An error occurred while loading demo from XML file. May have something to with "
     "corrupt XML, not 100% sure..."},
};

// Needs no fixture with files. Three of the descriptions name recorder.so and music.ogg, which are
// not in the folder, and still one line is expected: once loading has failed, the linter looks for
// neither.
class LintRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// The single expected line also shows that nothing is reported after the refusal.
TEST_P(LintRefusedTest, ReportsTheLoadersMessageAlone)
{
    DemoFixture folder;
    folder.Dir().Write("demo.xml", GetParam().description);
    const LintRun lint = RunLint(folder, {"demo.xml"});
    ExpectLines(lint.lines, {GetParam().expected});
    EXPECT_EQ(lint.run.exitCode, 1);
    EXPECT_EQ(lint.errors, "");
}

INSTANTIATE_TEST_SUITE_P(Loader, LintRefusedTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// The name stands twice in the line, once as the place of the problem and once in the loader's
// message. The exit code is 1, as for any problem found, while 2 is kept for a wrong command line.
TEST(LintFiles, AMissingDescriptionIsTheOneProblem)
{
    DemoFixture folder;
    const LintRun lint = RunLint(folder, {"nothing.xml"});
    ExpectLines(lint.lines, {"nothing.xml: Couldn't load the demo nothing.xml, does this file "
                             "exists?"});
    EXPECT_EQ(lint.run.exitCode, 1);
}

// The player plays a demo in the description's folder; run from elsewhere,
// the linter looks there for the libraries and the music all the same.
TEST(LintFiles, LooksForFilesBesideTheDescription)
{
    DemoFixture folder;
    // Everything the demo needs goes into the subfolder demo, while RunLint works in the folder
    // above it. A file looked for in the working folder would therefore not be found.
    folder.Dir().Write("demo/demo.xml", std::string(kRecorderHead) + kSettings + "\n" +
                                            Tr(Ev("Effect0", 0, 990)) + "</Demo>\n");
    // Linked by hand into the subfolder, beside the description that names it.
    folder.LinkFile(std::string(MORVEX_EFFECT_LIBS_DIR) + "/recorder.so", "demo/recorder.so");
    folder.MakeToneMusic("ogg", 0);
    // MakeToneMusic leaves the file in the fixture's own folder, so it is moved next to the
    // description. std::rename returns 0 on success; on failure the test stops here, as the runs
    // below would report missing music.
    ASSERT_EQ(std::rename(folder.Dir().File("music.ogg").c_str(),
                          folder.Dir().File("demo/music.ogg").c_str()),
              0);
    const LintRun clean = RunLint(folder, {"demo/demo.xml"});
    // No lines means that both the library and the music were found, since either would have given
    // a report of its own.
    ExpectLines(clean.lines, {});
    EXPECT_EQ(clean.run.exitCode, 0);

    // Takes away the link and leaves the library it leads to, which other tests use.
    ASSERT_EQ(std::remove(folder.Dir().File("demo/recorder.so").c_str()), 0);
    const LintRun missing = RunLint(folder, {"demo/demo.xml"});
    // The "*" stands for the loader's message with the places it tried, which differ between
    // machines. The place at the front is the path as given on the command line, folder included.
    ExpectLines(missing.lines, {"demo/demo.xml:2: the library recorder.so cannot be loaded: *"});
}

// The player's places after the description's folder: the folders of
// MORVEX_LIBRARY_PATH, then lib/morvex beside the program's folder.
TEST(LintFiles, LooksForALibraryWhereThePlayerLooksNext)
{
    DemoFixture folder;
    // Writing this file also makes the folder demo, which the rename below needs. No recorder.so
    // is put anywhere in the fixture, so the description's folder cannot supply it.
    folder.Dir().Write("demo/demo.xml", std::string(kRecorderHead) + kSettings + "\n" +
                                            Tr(Ev("Effect0", 0, 990)) + "</Demo>\n");
    folder.MakeToneMusic("ogg", 0);
    ASSERT_EQ(std::rename(folder.Dir().File("music.ogg").c_str(),
                          folder.Dir().File("demo/music.ogg").c_str()),
              0);
    // MORVEX_EFFECT_LIBS_DIR is a string literal, so the compiler joins it to the text before it
    // into one "NAME=value" entry.
    const LintRun found =
        RunLint(folder, {"demo/demo.xml"}, {"MORVEX_LIBRARY_PATH=" MORVEX_EFFECT_LIBS_DIR});
    // With no library in the demo's folder, a run without reports shows that the folder in the
    // variable was searched.
    ExpectLines(found.lines, {});
    EXPECT_EQ(found.run.exitCode, 0);

    // The same run with a folder that does not exist, so that every place fails and the report has
    // to list them all.
    const LintRun missing =
        RunLint(folder, {"demo/demo.xml"}, {"MORVEX_LIBRARY_PATH=/nonexistent"});
    // Works out the last place as the program does: for /x/bin/morvex-lint the two parent_path
    // calls give /x, and the result is /x/lib/morvex. canonical makes the path absolute and
    // follows links; it throws if the program is not there.
    const std::string besideProgram =
        (std::filesystem::canonical(LINT_BINARY).parent_path().parent_path() / "lib/morvex")
            .string();
    // Written out in full, without "*", because the list of places and their order are what is
    // tested: the description's folder, the system's path, the folder from the variable, then the
    // one beside the program.
    ExpectLines(missing.lines,
                {"demo/demo.xml:2: the library recorder.so cannot be loaded: recorder.so: cannot "
                 "open shared object file: No such file or directory (tried demo/recorder.so, "
                 "the system's library path, /nonexistent/recorder.so, " +
                 besideProgram + "/recorder.so)"});
    EXPECT_EQ(missing.run.exitCode, 1);
}

// A catalogue beside the library's link in the demo's folder is read before
// one beside the file it leads to; one that is no catalogue is a problem.
TEST(LintFiles, ReadsTheCatalogueBesideTheLibrary)
{
    DemoFixture folder;
    folder.AddLibrary("plain");
    folder.MakeToneMusic("ogg", 0);
    // Declares one parameter for Present, on purpose one more than the catalogue written next
    // gives it. The disagreement is what makes the reading of the catalogue visible.
    folder.Dir().Write("demo.xml", "<Demo>\n<Library FileName=\"plain.so\"><F Name=\"Present\">"
                                   "<P Name=\"a\"/></F></Library>\n" +
                                       std::string(kSettings) + "\n</Demo>\n");
    // Must lie beside plain.so under the library's name with .effects.xml for .so. An Effect
    // element without children stands for an effect of 0 words.
    folder.Dir().Write("plain.effects.xml",
                       "<EffectCatalogue library=\"plain.so\"><Effect name=\"Present\"/>"
                       "</EffectCatalogue>\n");
    const LintRun read = RunLint(folder, {"demo.xml"});
    // Had the catalogue not been found, the line would be the note that LibraryWithoutCatalogue
    // expects, so this text proves that it was read.
    ExpectLines(read.lines, {"demo.xml:2: Present of plain.so is declared with 1 Param element, "
                             "but its catalogue gives it 0 words"});

    // Replaces the catalogue by well-formed XML with another root element. The count of words is
    // then unknown, so the earlier report goes away and the one about the catalogue takes its
    // place.
    folder.Dir().Write("plain.effects.xml", "<Effects/>\n");
    const LintRun wrong = RunLint(folder, {"demo.xml"});
    ExpectLines(wrong.lines, {"demo.xml:2: the catalogue ./plain.effects.xml of the library "
                              "plain.so cannot be read: its root element is Effects, not "
                              "EffectCatalogue"});
}

// Neither a.xml nor b.xml exists, yet no problem is reported for them: the number of arguments is
// checked before a description is opened.
TEST(LintCommandLine, WantsExactlyOneDescription)
{
    DemoFixture folder;
    // One description too few and one too many, the two nearest wrong counts.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"a.xml", "b.xml"}}) {
        const LintRun lint = RunLint(folder, arguments);
        EXPECT_EQ(lint.run.exitCode, 2);
        // The usage text goes to standard error, so a script that reads the problems from standard
        // output gets nothing here.
        EXPECT_TRUE(lint.lines.empty());
        // rfind with position 0 can match at the very start and nowhere else, so this asks whether
        // the text begins with the usage line. What follows that line is left open.
        EXPECT_EQ(lint.errors.rfind("usage: morvex-lint DEMO.xml\n", 0), 0u) << lint.errors;
    }
}

}  // namespace
