/*
 * Checks LoadDemo from XML text to loaded structures: tests write a description into a temporary
 * directory, load it, and compare the resulting Demo and TextTable, or the message of the
 * BasicException thrown, with literal expectations. Small builders wrap a fragment in a loadable
 * document, so that a case table holds just the part under test. Describe flattens a curve and its
 * operands into one string, which makes a whole parameter comparable at once. The fixture's demo_
 * and texts_ live through a test, so loops over cases assign a fresh Demo between loads or load
 * into locals, as the failure helpers do.
 */
#include "demo_loader.h"

#include "basic_exception.h"
#include "log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Expected when the text itself can't be parsed as XML. The messages are compared in full, so a
// change of wording in the loader has to be repeated here.
const std::string kXmlError =
    "An XML error occurred while loading demo from XML file. The XML file is corrupt in "
    "some way.";
// Expected when a combi does not have exactly two element children, at whatever depth it stands.
const std::string kCorruptCombi = "Corrupt combi-function!";
// Expected for well-formed XML that still can't be used: a required attribute or the Settings
// element is missing, or combis are nested too deeply.
const std::string kGenericError =
    "An error occurred while loading demo from XML file. May have something to with corrupt "
    "XML, not 100% sure...";

// Holds the three attributes that Settings can't do without and nothing else. As SyncRowsPerMinute
// is absent, a description built on this can't hold track parameters; those tests write their own
// Settings.
const char kSettings[] =
    R"(<Settings RunningTime="60000" NumberOfInputSurfaces="0" InputMusicFile="m.ogg"/>)";

// A readable form of a curve, so that a whole curve, nested combinations
// included, is compared at once.
std::string Describe(ParamKind kind, const ParamCurve& curve);

// A curve of n segments has n durations and n + 1 values. Durations 100 and 200 with values 5, 6
// and -7 give "Segments(lin;100,200;5,6,-7)"; with no segments the middle part is empty, as in
// "Segments(lin;;5)".
std::string DescribeSegments(const SegmentCurve& s)
{
    std::string text = std::string("Segments(") + (s.smooth ? "smooth" : "lin") + ";";
    for (uint32_t i = 0; i < s.count; ++i)
        text += (i ? "," : "") + std::to_string(s.durations[i]);
    text += ";";
    // Runs one further than the loop above: values[0] is the val of the param itself, and values[i
    // + 1] belongs to the seg that gave durations[i].
    for (uint32_t i = 0; i <= s.count; ++i)
        text += (i ? "," : "") + std::to_string(s.values[i]);
    return text + ")";
}

// The kind selects which form std::get asks for. If the loader stored a form that does not match
// the kind, std::get throws and the test fails, instead of a wrong curve being printed.
std::string Describe(ParamKind kind, const ParamCurve& curve)
{
    switch (kind) {
    case ParamKind::Constant:
        return "Constant(" + std::to_string(std::get<ConstantCurve>(curve.form).value) + ")";
    case ParamKind::Sine: {
        const auto& s = std::get<SineCurve>(curve.form);
        return "Sine(" + std::to_string(s.amplitude) + "," + std::to_string(s.period) + "," +
               std::to_string(s.offset) + "," + std::to_string(s.height) + ")";
    }
    case ParamKind::Segments:
        return DescribeSegments(std::get<SegmentCurve>(curve.form));
    // Operands carry their kinds beside them, so each is described by a recursive call, one level
    // for each nested combi. The op is printed as the bare number from the file.
    case ParamKind::Combi: {
        const auto& c = std::get<CombiCurve>(curve.form);
        return "Combi(" + std::to_string(c.op) + ";" + Describe(c.kindA, *c.operandA) + ";" +
               Describe(c.kindB, *c.operandB) + ")";
    }
    case ParamKind::Beat: {
        const auto& b = std::get<BeatCurve>(curve.form);
        return "Beat(" + std::to_string(b.nameIndex) + "," + std::to_string(b.min) + "," +
               std::to_string(b.max) + ")";
    }
    // Prints the name found through the curve's own table rather than the index, so an expectation
    // covers both. The table must still be alive at this point: describe a curve before replacing
    // the Demo it came from.
    case ParamKind::Track: {
        const auto& t = std::get<TrackCurve>(curve.form);
        return "Track(" + t.tracks->Name(t.track) + "," + std::to_string(t.scale) + "," +
               std::to_string(t.rowsPerMinute) + ")";
    }
    }
    return "?";
}

// A description of one track with one event from 0 to 1000 ms holding the
// given children.
std::string WithEvent(const std::string& eventChildren)
{
    // The event's span is what a param without a type ramps over, hence the duration of 1000 in
    // expectations such as "Segments(lin;1000;10,-20)".
    return std::string("<Demo>") + kSettings +
           R"(<Track><Event LibraryFileName="K.so" FunctionName="F" StartTime="0" )"
           R"(EndTime="1000">)" +
           eventChildren + "</Event></Track></Demo>";
}

// The space before the closing delimiter keeps the added attributes apart from InputMusicFile;
// without it the XML would be malformed. An empty argument gives a valid minimal description with
// a RunningTime of 1.
std::string WithSettings(const std::string& settingsAttributes)
{
    return R"(<Demo><Settings RunningTime="1" NumberOfInputSurfaces="0" InputMusicFile="m" )" +
           settingsAttributes + "/></Demo>";
}

// The content may be any elements, not just texts: libraries and tracks are passed through here
// too.
std::string WithTexts(const std::string& content)
{
    return std::string("<Demo>") + kSettings + content + "</Demo>";
}

// Each test writes its descriptions into a directory of its own and loads
// them into a fresh text table, with the player's log in that directory.
class DemoLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and the
        // directory's real name is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "demo_loader_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        // Opened before the test body so that whatever the loader logs lands in this test's own
        // file, where Log() can read it back.
        ASSERT_TRUE(OpenLog((directory_ / "log.txt").c_str()));
    }

    void TearDown() override
    {
        // The log lives inside the directory, so it is closed before the directory goes. This runs
        // after a failed test as well, so nothing is left behind for the next one.
        CloseLog();
        fs::remove_all(directory_);
    }

    std::string Log() const
    {
        // Reads the whole file again on each call, through a second handle while the log is still
        // open for writing. A logged line is therefore visible here only once it has been flushed.
        std::ifstream in(directory_ / "log.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string Write(const std::string& content, const std::string& name = "demo.xml")
    {
        const fs::path path = directory_ / name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the path is handed to the loader. Binary mode keeps NULs and invalid
        // UTF-8 as given. Writing the same name again replaces the earlier content.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // Loads content; a failure fails the test with its message.
    void Load(const std::string& content)
    {
        const std::string path = Write(content);
        try {
            LoadDemo(path.c_str(), demo_, texts_);
        } catch (const BasicException& e) {
            // FAIL returns from Load only, not from the test that called it, so the test goes on
            // with whatever demo_ then holds. That is why callers check sizes with ASSERT or index
            // with at() before they look inside.
            FAIL() << "load failed: " << e.Message();
        }
    }

    // Loads content, which must fail; returns the message.
    std::string LoadFailure(const std::string& content)
    {
        const std::string path = Write(content);
        return LoadFailureAt(path);
    }

    std::string LoadFailureAt(const std::string& path)
    {
        // Locals, so that a failed load leaves nothing in demo_ or texts_ and many failing cases
        // can run in one loop without a reset.
        Demo demo;
        TextTable texts;
        try {
            LoadDemo(path.c_str(), demo, texts);
        } catch (const BasicException& e) {
            return e.Message();
        }
        // Unlike FAIL, this can be used in a function that returns a value. The empty string
        // returned next differs from the expected messages, so the comparison in the caller fails
        // too.
        ADD_FAILURE() << "load succeeded";
        return {};
    }

    // The curves of the single event of WithEvent.
    std::vector<std::string> LoadEventParams(const std::string& eventChildren)
    {
        Load(WithEvent(eventChildren));
        std::vector<std::string> described;
        // Guards the indexing below. Callers that loop assign an empty Demo after each case, so
        // that the count refers to the latest load alone.
        if (demo_.tracks.size() != 1 || demo_.tracks[0].events.size() != 1) {
            ADD_FAILURE() << "expected one event";
            return described;
        }
        const Event& event = demo_.tracks[0].events[0];
        // paramKinds and params run in parallel: the kind at i tells how to read the curve at i.
        for (std::size_t i = 0; i < event.paramCount; ++i)
            described.push_back(Describe(event.paramKinds[i], event.params[i]));
        return described;
    }

    std::vector<std::string> TextsOf(const TextTable& table)
    {
        std::vector<std::string> result;
        for (int32_t i = 0; i < table.Count(); ++i)
            result.push_back(table.GetText(i));
        return result;
    }

    fs::path directory_;
    // Filled by Load. No test resets texts_, so a test that needs an empty table for each case
    // declares its own.
    Demo demo_;
    TextTable texts_;
};

TEST_F(DemoLoaderTest, ReadsAWholeDescription)
{
    // Element names matter for some levels only. Any element child of a Library is a function
    // (Function, Other, F), any element child of a function is a parameter (P, Q), and any element
    // child of a Track is an event (Event, AnyName). Text and comments between them are skipped.
    Load(R"(<?xml version="1.0"?>
<Demo>
  <Library FileName="Kelvane.so">
    <Function Name="Make3DGroup"><P Name="name"/> between <!-- c --><Q Name="parent"/></Function>
    text <!-- comment -->
    <Other Name="Show3D"/>
  </Library>
  <Library FileName="second.so"><F Name="Effect"><P Name="x"/></F></Library>
  <Settings RunningTime="90000" UseOpenGL="true" NumberOfInputSurfaces="2"
            InputMusicFile="music/tune.ogg" AspectRatioX="16" AspectRatioY="9"/>
  <Author>someone</Author><Group>a group</Group><ExtraInfo>info</ExtraInfo>
  <Track>
    <Event LibraryFileName="Kelvane.so" FunctionName="Make3DGroup" StartTime="0" EndTime="990">
      <param type="constant" val="7"/>
    </Event>
    <AnyName LibraryFileName="second.so" FunctionName="Effect" StartTime="1000" EndTime="2000"/>
  </Track>
  <Track/>
  <Texts><Text>world</Text><Text>group</Text></Texts>
</Demo>)");

    ASSERT_EQ(demo_.libraries.size(), 2u);
    const EffectLibrary& kelvane = demo_.libraries[0];
    EXPECT_EQ(kelvane.fileName, "Kelvane.so");
    ASSERT_EQ(kelvane.functions.size(), 2u);
    EXPECT_EQ(kelvane.functions[0].name, "Make3DGroup");
    EXPECT_EQ(kelvane.functions[0].paramNames, (std::vector<std::string>{"name", "parent"}));
    // Loading records names only. The function, module and init pointers stay null, so nothing may
    // be called through them straight after LoadDemo.
    EXPECT_EQ(kelvane.functions[0].function, nullptr);
    EXPECT_EQ(kelvane.functions[1].name, "Show3D");
    EXPECT_TRUE(kelvane.functions[1].paramNames.empty());
    EXPECT_EQ(kelvane.module, nullptr);
    EXPECT_EQ(kelvane.init, nullptr);
    EXPECT_EQ(demo_.libraries[1].fileName, "second.so");
    ASSERT_EQ(demo_.libraries[1].functions.size(), 1u);
    EXPECT_EQ(demo_.libraries[1].functions[0].paramNames, (std::vector<std::string>{"x"}));

    const DemoSettings& settings = demo_.settings;
    EXPECT_EQ(settings.runningTime, 90000u);
    EXPECT_TRUE(settings.useOpenGL);
    EXPECT_EQ(settings.inputSurfaceCount, 2u);
    EXPECT_EQ(settings.inputMusicFile, "music/tune.ogg");
    EXPECT_EQ(settings.aspectRatioX, 16);
    EXPECT_EQ(settings.aspectRatioY, 9);
    // The description does contain Author, Group and ExtraInfo elements; loading leaves these
    // optionals empty all the same.
    EXPECT_FALSE(settings.author.has_value());
    EXPECT_FALSE(settings.group.has_value());
    EXPECT_FALSE(settings.extraInfo.has_value());
    // NumberOfInputSurfaces was 2, but only the number is stored: no surface exists after loading.
    EXPECT_TRUE(demo_.inputSurfaces.empty());
    EXPECT_EQ(demo_.outputSurfaceCount, 0u);
    EXPECT_TRUE(demo_.outputSurfaces.empty());

    ASSERT_EQ(demo_.tracks.size(), 2u);
    ASSERT_EQ(demo_.tracks[0].events.size(), 2u);
    // A Track without events still takes its place in the list, so the tracks after it keep their
    // positions in the file.
    EXPECT_TRUE(demo_.tracks[1].events.empty());
    const Event& first = demo_.tracks[0].events[0];
    EXPECT_EQ(first.libraryFileName, "Kelvane.so");
    EXPECT_EQ(first.functionName, "Make3DGroup");
    EXPECT_EQ(first.start, 0u);
    EXPECT_EQ(first.end, 990u);
    EXPECT_EQ(first.function, nullptr);
    ASSERT_EQ(first.ParamCount(), 1u);
    EXPECT_EQ(Describe(first.paramKinds[0], first.params[0]), "Constant(7)");
    const Event& second = demo_.tracks[0].events[1];
    EXPECT_EQ(second.functionName, "Effect");
    EXPECT_EQ(second.start, 1000u);
    EXPECT_EQ(second.end, 2000u);
    EXPECT_EQ(second.ParamCount(), 0u);
    EXPECT_EQ(second.paramCount, 0u);
    // An event without parameters has a null array, so the count has to be looked at before params
    // is used.
    EXPECT_EQ(second.params, nullptr);

    EXPECT_EQ(TextsOf(texts_), (std::vector<std::string>{"world", "group"}));
}

TEST_F(DemoLoaderTest, EventTimesAreRoundedDownAndATypelessParamRampsOverTheEvent)
{
    // Times drop to a multiple of 10: 1234 becomes 1230 and 5678 becomes 5670. The ramp's length
    // is taken from the rounded times, 5670 - 1230 = 4440, not from the 4444 between the written
    // ones. Operands of a combi without a type ramp over the same span.
    Load(std::string("<Demo>") + kSettings + R"(<Track>
        <Event LibraryFileName="K.so" FunctionName="F" StartTime="1234" EndTime="5678">
          <param start="-100" end="300"/>
          <param type="combi" op="0"><a start="1" end="2"/><b start="3" end="4"/></param>
        </Event></Track></Demo>)");

    const Event& event = demo_.tracks.at(0).events.at(0);
    EXPECT_EQ(event.start, 1230u);
    EXPECT_EQ(event.end, 5670u);
    ASSERT_EQ(event.ParamCount(), 2u);
    EXPECT_EQ(Describe(event.paramKinds[0], event.params[0]), "Segments(lin;4440;-100,300)");
    EXPECT_EQ(Describe(event.paramKinds[1], event.params[1]),
              "Combi(0;Segments(lin;4440;1,2);Segments(lin;4440;3,4))");
}

TEST_F(DemoLoaderTest, SegmentEndsAreSummedWithoutWrapping)
{
    const std::vector<std::string> params = LoadEventParams(
        R"(<param type="multi" interpol="lin" val="0"><seg time="-1" val="1"/>)"
        R"(<seg time="10" val="2"/></param>)");
    const SegmentCurve& curve =
        std::get<SegmentCurve>(demo_.tracks.at(0).events.at(0).params[0].form);
    ASSERT_NE(curve.index, nullptr);
    // The time of -1 is stored as the unsigned 4294967295, and adding the next duration of 10
    // gives 4294967305. A 32-bit sum would have wrapped to 9, and the ends would no longer rise,
    // which a search over them depends on.
    EXPECT_EQ(curve.index->ends[0], 4294967295u);
    EXPECT_EQ(curve.index->ends[1], 4294967305u);
}

// What plays at one moment lies side by side in memory, whatever its track.
TEST_F(DemoLoaderTest, ParametersAreLaidOutInTheOrderOfTheStartTimes)
{
    // The starts are deliberately out of order in the file: 2000 and 0 in the first track, 1000
    // and 3000 in the second. Each event has one ramp, so each has a parameter array whose address
    // can be compared.
    auto event = [](int start) {
        return R"(<E LibraryFileName="K.so" FunctionName="F" StartTime=")" +
               std::to_string(start) + R"(" EndTime="5000"><param start="1" end="2"/></E>)";
    };
    Load(std::string("<Demo>") + kSettings + "<Track>" + event(2000) + event(0) +
         "</Track><Track>" + event(1000) + event(3000) + "</Track></Demo>");
    const auto& first = demo_.tracks.at(0).events;
    const auto& second = demo_.tracks.at(1).events;
    // Lists the arrays for the starts 0, 1000, 2000 and 3000, switching between the tracks, so
    // position i belongs to the event starting at i * 1000.
    const std::vector<const ParamCurve*> byStart{first.at(1).params, second.at(0).params,
                                                 first.at(0).params, second.at(1).params};
    for (std::size_t i = 1; i < byStart.size(); ++i)
        EXPECT_LT(byStart[i - 1], byStart[i]) << "event starting " << i * 1000;
}

TEST_F(DemoLoaderTest, ParamForms)
{
    struct Case {
        const char* param;
        const char* expected;
    };
    // Names and values are matched exactly. Only "lin" is linear, so "Lin" comes out smooth; only
    // seg children count, so Seg and other are ignored; and a type that isn't known, such as "Sin"
    // or an empty one, gives a constant read from val, or 0 without val. A missing type is
    // different again: it makes a ramp from start to end. The time of a seg is a duration, not a
    // position on the time line.
    const Case cases[] = {
        {R"(<param start="10" end="-20"/>)", "Segments(lin;1000;10,-20)"},
        {R"(<param type="multi" interpol="lin" val="5">
              <seg time="100" val="6"/> text <other time="1" val="1"/><!-- c -->
              <seg time="200" val="-7"/></param>)",
         "Segments(lin;100,200;5,6,-7)"},
        {R"(<param type="multi" interpol="smooth" val="1"><seg time="10" val="2"/></param>)",
         "Segments(smooth;10;1,2)"},
        {R"(<param type="multi" interpol="Lin" val="1"><seg time="10" val="2"/></param>)",
         "Segments(smooth;10;1,2)"},
        {R"(<param type="multi" interpol="lin" val="5"/>)", "Segments(lin;;5)"},
        {R"(<param type="multi" interpol="lin" val="5"><Seg time="1" val="2"/></param>)",
         "Segments(lin;;5)"},
        {R"(<param type="sin" ampli="100" period="2000" offset="-500" height="50"/>)",
         "Sine(100,2000,-500,50)"},
        {R"(<param type="beat" ID="3" min="-5" max="100"/>)", "Beat(3,-5,100)"},
        {R"(<param type="constant" val="42"/>)", "Constant(42)"},
        {R"(<param type="constant"/>)", "Constant(0)"},
        {R"(<param type="Sin" val="7" ampli="1" period="1" offset="1" height="1"/>)",
         "Constant(7)"},
        {R"(<param type="" val="3"/>)", "Constant(3)"},
        {R"(<param type="combi" op="1"><a type="constant" val="2"/> text <!-- c -->
              <b type="sin" ampli="1" period="2" offset="3" height="4"/></param>)",
         "Combi(1;Constant(2);Sine(1,2,3,4))"},
        {R"(<param type="combi" op="7"><param type="combi" op="0"><x val="1" type="c"/>
              <y type="beat" ID="0" min="1" max="2"/></param><z start="0" end="9"/></param>)",
         "Combi(7;Combi(0;Constant(1);Beat(0,1,2));Segments(lin;1000;0,9))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        EXPECT_EQ(LoadEventParams(c.param), std::vector<std::string>{c.expected});
        // LoadEventParams insists on a single track, so the next case must not find this one's.
        demo_ = Demo();
    }
}

// Track parameters name their tracks in the order of the file, whatever
// the order of the events in time, each name once.
TEST_F(DemoLoaderTest, TrackParametersAndTheirSettings)
{
    // The rows a minute have a leading space, which number reading skips. A missing scale gives 1,
    // while scale="x" is present without digits and gives 0.
    Load(R"(<Demo><Settings RunningTime="9000" NumberOfInputSurfaces="0" InputMusicFile="m"
               SyncRowsPerMinute=" 1024" SyncFile="sync/demo.rocket"/>
      <Track><E LibraryFileName="K.so" FunctionName="F" StartTime="5000" EndTime="6000">
        <param type="track" name="late" scale="-250"/></E></Track>
      <Track><E LibraryFileName="K.so" FunctionName="F" StartTime="0" EndTime="1000">
        <param type="track" name="camera:x"/>
        <param type="combi" op="0"><a type="track" name="late" scale="2"/>
          <b type="track" name="in a combi" scale="x"/></param></E></Track></Demo>)");
    EXPECT_EQ(demo_.settings.syncRowsPerMinute, 1024u);
    EXPECT_EQ(demo_.settings.syncFile, "sync/demo.rocket");
    const SyncTracks& tracks = *demo_.syncTracks;
    // Four parameters use three names: "late" appears in both tracks and shares one entry. It is
    // number 0 because it comes first in the file, although its event starts last.
    ASSERT_EQ(tracks.Count(), 3);
    EXPECT_EQ(tracks.Name(0), "late");
    EXPECT_EQ(tracks.Name(1), "camera:x");
    EXPECT_EQ(tracks.Name(2), "in a combi");
    const auto described = [](const Event& event) {
        std::vector<std::string> params;
        for (uint32_t i = 0; i < event.paramCount; ++i)
            params.push_back(Describe(event.paramKinds[i], event.params[i]));
        return params;
    };
    EXPECT_EQ(described(demo_.tracks[0].events[0]),
              std::vector<std::string>{"Track(late,-250,1024)"});
    EXPECT_EQ(described(demo_.tracks[1].events[0]),
              (std::vector<std::string>{"Track(camera:x,1,1024)",
                                        "Combi(0;Track(late,2,1024);Track(in a combi,0,1024))"}));
}

TEST_F(DemoLoaderTest, WithoutTrackParametersTheSyncSettingsAreOptional)
{
    Load(WithEvent(R"(<param type="constant" val="1"/>)"));
    EXPECT_EQ(demo_.settings.syncRowsPerMinute, 0u);
    EXPECT_EQ(demo_.settings.syncFile, "");
    // The table exists even when it is empty, so it can be read here without a check for null.
    EXPECT_EQ(demo_.syncTracks->Count(), 0);
}

TEST_F(DemoLoaderTest, TrackParameterFailures)
{
    // The message identifies the event by its FunctionName and StartTime, which is why the
    // description built in the loop below uses Show and 2000.
    const std::string unnamed =
        "A track parameter of the event Show at StartTime 2000 has no name: name the sync "
        "editor's track it follows, as in name=\"camera:x\"";
    const std::string noRows =
        "The description has track parameters but no SyncRowsPerMinute in its Settings: give "
        "the sync editor's rows a minute, as in SyncRowsPerMinute=\"1024\" (128 beats a minute "
        "at 8 rows a beat)";
    struct Case {
        const char* settings;
        const char* param;
        std::string message;
    };
    // The unnamed cases supply a valid row rate, so that the name is the only thing wrong. A
    // missing rate matters only with a track parameter, but a rate that is written down must be
    // positive even when no parameter uses it: the "0" case has no param at all.
    const Case cases[] = {
        {R"(SyncRowsPerMinute="512")", R"(<param type="track" scale="2"/>)", unnamed},
        {R"(SyncRowsPerMinute="512")", R"(<param type="track" name=""/>)", unnamed},
        {R"(SyncRowsPerMinute="512")",
         R"(<param type="combi" op="0"><a type="track" name=""/><b val="1"/></param>)", unnamed},
        {"", R"(<param type="track" name="x"/>)", noRows},
        {R"(SyncFile="demo.rocket")", R"(<param type="track" name="x"/>)", noRows},
        {R"(SyncRowsPerMinute="0")", "", R"(SyncRowsPerMinute="0" in the Settings is not a )"
                                         "positive number of the sync editor's rows a minute"},
        {R"(SyncRowsPerMinute="-8")", R"(<param type="track" name="x"/>)",
         R"(SyncRowsPerMinute="-8" in the Settings is not a positive number of the sync )"
         "editor's rows a minute"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        EXPECT_EQ(LoadFailure(std::string(R"(<Demo><Settings RunningTime="9000" )") +
                              R"(NumberOfInputSurfaces="0" InputMusicFile="m" )" + c.settings +
                              R"(/><Track><Event LibraryFileName="K.so" FunctionName="Show" )"
                              R"(StartTime="2000" EndTime="3000">)" +
                              c.param + "</Event></Track></Demo>"),
                  c.message);
    }
}

TEST_F(DemoLoaderTest, OnlyParamElementsOfAnEventAreParameters)
{
    // Only children named exactly param count, and the skipped ones leave no gap: the constant 4
    // becomes parameter 1. Markup inside a comment is not an element.
    EXPECT_EQ(LoadEventParams(R"(
        <param type="constant" val="1"/>
        text <!-- <param type="constant" val="9"/> -->
        <other type="constant" val="2"/><Param type="constant" val="3"/>
        <param type="constant" val="4"/>)"),
              (std::vector<std::string>{"Constant(1)", "Constant(4)"}));
}

TEST_F(DemoLoaderTest, NumbersAreReadAsAtolReadsThem)
{
    struct Case {
        const char* text;
        int32_t value;
    };
    // Reading skips leading white space, takes one sign and stops at the first character that
    // isn't a digit: "12.9" gives 12, "0x10" gives 0, and "- 5" gives 0 because a space follows
    // the sign. Tab, line feed and return are written as character references because XML turns
    // the literal characters in an attribute into spaces.
    const Case cases[] = {
        {"123", 123},
        {"  -42abc", -42},
        {"&#9;&#10;&#13; 17", 17},
        {"+7", 7},
        {"007", 7},
        {"", 0},
        {"abc", 0},
        {"- 5", 0},
        {"0x10", 0},
        {"12.9", 12},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        // Beyond 32 bits the value saturates.
        {"2147483648", INT32_MAX},
        {"99999999999999999999999", INT32_MAX},
        {"-2147483649", INT32_MIN},
        {"-99999999999999999999999", INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LoadEventParams(std::string(R"(<param type="k" val=")") + c.text + "\"/>"),
                  std::vector<std::string>{"Constant(" + std::to_string(c.value) + ")"});
        demo_ = Demo();
    }
}

TEST_F(DemoLoaderTest, UnsignedFieldsTakeNegativeAndHugeNumbersAsTheyAre)
{
    // Negative numbers wrap to unsigned before the rounding: -5 becomes 4294967291 and then
    // 4294967290. The huge EndTime first saturates at 2147483647 and then drops to 2147483640. The
    // event thus ends before it starts, and loading accepts that.
    Load(R"(<Demo>
      <Settings RunningTime="-1" NumberOfInputSurfaces="-2" InputMusicFile=""/>
      <Track><Event LibraryFileName="" FunctionName="" StartTime="-5" EndTime="99999999999">
        <param type="multi" interpol="lin" val="0"><seg time="-10" val="1"/></param>
      </Event></Track></Demo>)");

    EXPECT_EQ(demo_.settings.runningTime, 4294967295u);
    EXPECT_EQ(demo_.settings.inputSurfaceCount, 4294967294u);
    EXPECT_EQ(demo_.settings.inputMusicFile, "");
    const Event& event = demo_.tracks.at(0).events.at(0);
    EXPECT_EQ(event.start, 4294967290u);
    EXPECT_EQ(event.end, 2147483640u);
    ASSERT_GE(event.paramCount, 1u);
    EXPECT_EQ(Describe(event.paramKinds[0], event.params[0]),
              "Segments(lin;4294967286;0,1)");
}

TEST_F(DemoLoaderTest, AspectRatioNeedsBothParts)
{
    struct Case {
        const char* attributes;
        int32_t x;
        int32_t y;
    };
    // What counts is whether both attributes are present, not whether they hold numbers. One alone
    // is ignored in favour of 4:3, while two unreadable ones are taken as 0 and 0.
    const Case cases[] = {
        {R"(AspectRatioX="16" AspectRatioY="10")", 16, 10},
        {R"(AspectRatioX="16")", 4, 3},
        {R"(AspectRatioY="10")", 4, 3},
        {"", 4, 3},
        {R"(AspectRatioX="" AspectRatioY="x")", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        demo_ = Demo();
        Load(WithSettings(c.attributes));
        EXPECT_EQ(demo_.settings.aspectRatioX, c.x);
        EXPECT_EQ(demo_.settings.aspectRatioY, c.y);
    }
}

TEST_F(DemoLoaderTest, UseOpenGLOnlyForExactlyTrue)
{
    struct Case {
        const char* attributes;
        bool useOpenGL;
    };
    // The value is compared as a whole, so a capital letter or a trailing space already makes it
    // false, as does leaving it out.
    const Case cases[] = {
        {R"(UseOpenGL="true")", true},  {R"(UseOpenGL="True")", false},
        {R"(UseOpenGL="1")", false},    {R"(UseOpenGL="true ")", false},
        {R"(UseOpenGL="")", false},     {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        demo_ = Demo();
        Load(WithSettings(c.attributes));
        EXPECT_EQ(demo_.settings.useOpenGL, c.useOpenGL);
    }
}

TEST_F(DemoLoaderTest, OnlyTheFirstSettingsElementCounts)
{
    // First means first in document order at any depth: the element inside Wrapper wins over the
    // later one directly below the root.
    Load(std::string("<Demo><Wrapper>") + kSettings +
         R"(</Wrapper><Settings RunningTime="5" NumberOfInputSurfaces="5" InputMusicFile="x"/>
            </Demo>)");
    EXPECT_EQ(demo_.settings.runningTime, 60000u);
    EXPECT_EQ(demo_.settings.inputMusicFile, "m.ogg");
}

TEST_F(DemoLoaderTest, ElementsAreFoundAnywhereInDocumentOrder)
{
    // The root's name and any wrapping elements make no difference. Tracks is a mere wrapper,
    // since names are matched whole, while the empty Track inside Outer counts and comes first.
    Load(R"(<Root><Outer><Library FileName="a.so"/><Track/></Outer>
        <Library FileName="b.so"><G Name="G"><Library FileName="c.so" Name="p"/></G></Library>
        <Settings RunningTime="1" NumberOfInputSurfaces="0" InputMusicFile="m"/>
        <Tracks><Track><E LibraryFileName="a.so" FunctionName="F" StartTime="0"
           EndTime="10"/></Track></Tracks></Root>)");

    ASSERT_EQ(demo_.libraries.size(), 3u);
    EXPECT_EQ(demo_.libraries[0].fileName, "a.so");
    EXPECT_EQ(demo_.libraries[1].fileName, "b.so");
    EXPECT_EQ(demo_.libraries[2].fileName, "c.so");
    // The nested Library element also declares a parameter of b.so's G.
    ASSERT_EQ(demo_.libraries[1].functions.size(), 1u);
    EXPECT_EQ(demo_.libraries[1].functions[0].paramNames, std::vector<std::string>{"p"});
    ASSERT_EQ(demo_.tracks.size(), 2u);
    EXPECT_TRUE(demo_.tracks[0].events.empty());
    EXPECT_EQ(demo_.tracks[1].events.size(), 1u);
}

TEST_F(DemoLoaderTest, Texts)
{
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string> texts;
    };
    // One Texts element anywhere turns texts on; after that each Text in the document is
    // considered, wherever it stands. Only its first child is used, so a comment cuts "a<!--c-->b"
    // to "a". A Text without children adds nothing and moves later texts down an index, whereas
    // one holding an empty element adds an empty string.
    const Case cases[] = {
        {"in order", "<Texts><Text>a</Text><Text>b</Text><Text>c</Text></Texts>",
         {"a", "b", "c"}},
        {"an empty Text adds nothing", "<Texts><Text>a</Text><Text/><Text>c</Text></Texts>",
         {"a", "c"}},
        {"Text outside Texts counts", "<Text>out</Text><Texts><Text>in</Text></Texts>",
         {"out", "in"}},
        {"an empty Texts switches texts on", "<Texts/><Other><Text>x</Text></Other>", {"x"}},
        {"no Texts, no texts", "<Text>a</Text><TEXTS><Text>b</Text></TEXTS>", {}},
        {"first child only", "<Texts><Text>a<!--c-->b</Text></Texts>", {"a"}},
        {"white space is kept", "<Texts><Text>  a b </Text></Texts>", {"  a b "}},
        {"references are resolved", "<Texts><Text>a &amp; &#x42;&lt;</Text></Texts>",
         {"a & B<"}},
        {"CDATA", "<Texts><Text><![CDATA[<raw>]]></Text></Texts>", {"<raw>"}},
        {"element child gives its text",
         "<Texts><Text><b>x<i>y</i></b>z</Text><Text><b/></Text></Texts>", {"xy", ""}},
        {"UTF-8", "<Texts><Text>Grüße 日本</Text></Texts>", {"Grüße 日本"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for each case, since loading appends and texts_ would gather the texts of
        // all the cases.
        TextTable texts;
        Demo demo;
        const std::string path = Write(WithTexts(c.content));
        ASSERT_NO_THROW(LoadDemo(path.c_str(), demo, texts));
        EXPECT_EQ(TextsOf(texts), c.texts);
    }
}

TEST_F(DemoLoaderTest, TextsOfOtherEncodingsBecomeUtf8)
{
    // The literal is split after \xDF because a hex escape takes every hex digit that follows, and
    // the e of the word would be read as part of it. In ISO-8859-1 the bytes FC and DF are ü and
    // ß; texts and attributes both arrive as UTF-8.
    Load(std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Demo>") + kSettings +
         "<Texts><Text>Gr\xFC\xDF" "e</Text></Texts>"
         "<Library FileName=\"\xE9t\xE9.so\"/></Demo>");
    EXPECT_EQ(TextsOf(texts_), std::vector<std::string>{"Grüße"});
    EXPECT_EQ(demo_.libraries.at(0).fileName, "été.so");
}

TEST_F(DemoLoaderTest, TextsAreAppendedToTheGivenTable)
{
    texts_.AddText("before");
    Load(WithTexts("<Texts><Text>new</Text></Texts>"));
    EXPECT_EQ(TextsOf(texts_), (std::vector<std::string>{"before", "new"}));
}

TEST_F(DemoLoaderTest, UnreadableFileNamesThePath)
{
    // The directory exists but can't be read as a file, and gets the same message as a missing
    // one. The path is repeated in the message just as it was given, even when empty.
    const std::string paths[] = {
        (directory_ / "no such demo.xml").string(),
        directory_.string(),
        // A path is a file name, never a URL to fetch.
        "http://127.0.0.1:9/demo.xml",
        "",
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(LoadFailureAt(path),
                  "Couldn't load the demo " + path + ", does this file exists?");
    }
}

TEST_F(DemoLoaderTest, PathMayHoldAnyCharacters)
{
    // The name mixes valid UTF-8, a %s that would be expanded if the path were used as a format
    // string, and a lone FC byte that is not valid UTF-8. The path has to be passed on as plain
    // bytes.
    const std::string path = Write(WithSettings(""), "d\xC3\xA9mo %s \xFC.xml");
    ASSERT_NO_THROW(LoadDemo(path.c_str(), demo_, texts_));
    EXPECT_EQ(demo_.settings.inputMusicFile, "m");
}

TEST_F(DemoLoaderTest, MalformedXmlIsAnXmlError)
{
    // Empty and blank files can be read but have no root element, so they count as malformed
    // rather than as unreadable. The garbage case gives its length of 15 because the string starts
    // with a NUL and would otherwise be empty.
    const std::string cases[] = {
        "",
        "   ",
        R"(<Demo><Settings RunningTime="1")",
        std::string("<Demo>") + kSettings,
        std::string("<Demo>") + kSettings + "</Demo><Second/>",
        std::string("<Demo>") + kSettings + "</Other>",
        std::string("\x00\x01\xFF\xFE garbage <<", 15),
        "\x89PNG\r\n\x1A\n\0\0\0\rIHDR",
        "<?xml version=\"1.0\" encoding=\"NO-SUCH-ENCODING\"?><Demo/>",
        std::string("<Demo>") + kSettings + "<Texts><Text>&undefined;</Text></Texts></Demo>",
        // Invalid UTF-8.
        std::string("<Demo>") + kSettings + "<Texts><Text>\xC3\x28</Text></Texts></Demo>",
    };
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        EXPECT_EQ(LoadFailure(content), kXmlError);
    }
}

// The loader's message only says that the file is corrupt; the parser's
// first error, with its place, goes to the log before it.
TEST_F(DemoLoaderTest, AnXmlErrorIsLoggedWithItsPlaceInTheFile)
{
    const struct {
        std::string content;
        std::string logged;  // after the file's path
    } cases[] = {
        {"<Demo>\n  <Settings RunningTime=\"1\"/>\n</Other>\n",
         ", line 3, column 3: expected end of tag 'Demo'\n"},
        {"<Demo>\n<Track>\n", ", line 3, column 1: input ended before all started tags were "
                               "ended; last tag started is 'Track'\n"},
        {"\n\n<Demo><Texts><Text>&undefined;</Text></Texts></Demo>",
         ", line 3, column 31: entity 'undefined' not found\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const std::string path = Write(c.content);
        // The log grows over the cases, so only what this load added is compared. The comparison
        // is exact, which also shows that one failure writes one line and nothing else.
        const std::size_t before = Log().size();
        EXPECT_EQ(LoadFailureAt(path), kXmlError);
        EXPECT_EQ(Log().substr(before), path + c.logged);
    }
    // A description that is well-formed XML logs nothing of the parser's.
    EXPECT_EQ(LoadFailure("<Demo><Track/></Demo>"), kGenericError);
    EXPECT_EQ(Log().find("<Track/>"), std::string::npos);
}

TEST_F(DemoLoaderTest, CombiWithoutExactlyTwoOperandsIsCorrupt)
{
    // Only elements count as operands; text and commented-out markup do not. A wrong count in a
    // nested combi fails the whole load with the same message as one at the top.
    const char* cases[] = {
        R"(<param type="combi" op="0"/>)",
        R"(<param type="combi" op="0"><a type="k" val="1"/></param>)",
        R"(<param type="combi" op="0"><a type="k"/>text<!-- <b/> --></param>)",
        R"(<param type="combi" op="0"><a type="k"/><b type="k"/><c type="k"/></param>)",
        R"(<param type="combi" op="0"><a type="combi" op="0"><x type="k"/></a>
              <b type="k"/></param>)",
        // The operand count is checked before the op attribute.
        R"(<param type="combi"><a type="k"/></param>)",
    };
    for (const char* param : cases) {
        SCOPED_TRACE(param);
        EXPECT_EQ(LoadFailure(WithEvent(param)), kCorruptCombi);
    }
}

// Builds a chain in which the first operand of each combi is the next combi and the second is a
// constant. The innermost has two constants, so every level is complete and depth is the only
// thing that can be wrong. A depth of 1 gives one combi of the constants 1 and 2.
std::string NestedCombi(int depth)
{
    std::string param;
    for (int i = 0; i < depth; ++i)
        param += R"(<param type="combi" op="0">)";
    param += R"(<c type="k" val="1"/>)";
    for (int i = 0; i < depth; ++i)
        param += R"(<c type="k" val="2"/></param>)";
    return param;
}

TEST_F(DemoLoaderTest, CombiNestingIsBounded)
{
    const std::vector<std::string> params = LoadEventParams(NestedCombi(64));
    ASSERT_EQ(params.size(), 1u);
    // The description repeats "Combi(" once for each level, so counting it shows that all 64
    // levels survived and none was cut off.
    std::size_t combis = 0;
    for (std::size_t at = params[0].find("Combi("); at != std::string::npos;
         at = params[0].find("Combi(", at + 1))
        ++combis;
    EXPECT_EQ(combis, 64u);

    // 64 levels are the most that load, so 65 tests the edge itself. 20000 levels must end in the
    // same message and not in an exhausted stack.
    EXPECT_EQ(LoadFailure(WithEvent(NestedCombi(65))), kGenericError);
    EXPECT_EQ(LoadFailure(WithEvent(NestedCombi(20000))), kGenericError);
}

// A description with every required attribute once, each of which is
// removed in turn below.
const char kComplete[] = R"(<Demo>
  <Library FileName="K.so"><Function Name="F"><Param Name="size"/></Function></Library>
  <Settings RunningTime="60000" NumberOfInputSurfaces="1" InputMusicFile="m.ogg"/>
  <Track>
    <Event LibraryFileName="K.so" FunctionName="F" StartTime="0" EndTime="1000">
      <param start="1" end="2"/>
      <param type="multi" interpol="lin" val="0"><seg time="10" val="1"/></param>
      <param type="combi" op="0">
        <a type="sin" ampli="1" period="2" offset="3" height="4"/>
        <b type="beat" ID="0" min="1" max="2"/>
      </param>
    </Event>
  </Track>
</Demo>)";

TEST_F(DemoLoaderTest, EveryRequiredAttributeIsRequired)
{
    // The unchanged description has to load first; otherwise each failure in the loop could have a
    // cause other than the removed attribute.
    Load(kComplete);
    ASSERT_EQ(demo_.tracks.at(0).events.at(0).ParamCount(), 3u);

    // Each string begins with a space, so that Name="F" is not found inside FunctionName="F".
    // Removing the space along with the attribute keeps the XML well formed.
    const char* attributes[] = {
        R"( FileName="K.so")",      R"( Name="F")",          R"( Name="size")",
        R"( RunningTime="60000")",  R"( NumberOfInputSurfaces="1")",
        R"( InputMusicFile="m.ogg")", R"( LibraryFileName="K.so")",
        R"( FunctionName="F")",     R"( StartTime="0")",     R"( EndTime="1000")",
        R"( start="1")",            R"( end="2")",           R"( interpol="lin")",
        R"( val="0")",              R"( time="10")",         R"( val="1")",
        R"( op="0")",               R"( ampli="1")",         R"( period="2")",
        R"( offset="3")",           R"( height="4")",        R"( ID="0")",
        R"( min="1")",              R"( max="2")",
    };
    for (const std::string attribute : attributes) {
        SCOPED_TRACE(attribute);
        std::string content = kComplete;
        const std::size_t at = content.find(attribute);
        ASSERT_NE(at, std::string::npos);
        // Each entry must occur exactly once, or the erase could hit another element than the one
        // meant. Whoever extends kComplete has to choose values that keep this true.
        ASSERT_EQ(content.find(attribute, at + 1), std::string::npos) << "not unique";
        content.erase(at, attribute.size());
        EXPECT_EQ(LoadFailure(content), kGenericError);
    }
}

TEST_F(DemoLoaderTest, MissingSettingsIsAnError)
{
    // The first description has no Settings at all. In the second it is the root and is found, but
    // lacks its required attributes; both fail in the same way.
    EXPECT_EQ(LoadFailure("<Demo><Library FileName=\"K.so\"/><Track/></Demo>"), kGenericError);
    EXPECT_EQ(LoadFailure("<Settings/>"), kGenericError);
}

TEST_F(DemoLoaderTest, NoTextIsAddedWhenLoadingFails)
{
    // The text is valid and comes before the faulty Event, so the table stays empty only if texts
    // are added after everything else has been read. The fixture's table is used because
    // LoadFailure keeps its own out of sight.
    const std::string path = Write(R"(<Demo><Texts><Text>a</Text></Texts>
        <Track><Event/></Track></Demo>)");
    EXPECT_THROW(LoadDemo(path.c_str(), demo_, texts_), BasicException);
    EXPECT_EQ(texts_.Count(), 0);
}

TEST_F(DemoLoaderTest, ExternalDtdIsNotRead)
{
    // Were the DTD read, its default would supply the missing RunningTime.
    Write(R"(<!ATTLIST Settings RunningTime CDATA "5">)", "defaults.dtd");
    const std::string description =
        "<!DOCTYPE Demo SYSTEM \"" + (directory_ / "defaults.dtd").string() + "\">" +
        R"(<Demo><Settings NumberOfInputSurfaces="0" InputMusicFile="m"/></Demo>)";
    EXPECT_EQ(LoadFailure(description), kGenericError);

    // A DTD that can't be reached does not stop a description that is complete without it: the
    // reference is skipped, and RunningTime is the 1 from WithSettings.
    const std::string unreachable = R"(<!DOCTYPE Demo SYSTEM "http://127.0.0.1:9/x.dtd">)" +
                                    WithSettings("");
    Load(unreachable);
    EXPECT_EQ(demo_.settings.runningTime, 1u);
}

TEST_F(DemoLoaderTest, ExternalEntitiesAreNotRead)
{
    const std::string secret = Write("SECRET", "secret.txt");
    const std::string general = "<!DOCTYPE Demo [<!ENTITY x SYSTEM \"file://" + secret +
                                "\">]>" + WithTexts("<Texts><Text>&x;</Text></Texts>");
    // Using an external entity is an XML error; it does not quietly turn into an empty text.
    EXPECT_EQ(LoadFailure(general), kXmlError);

    // Were the parameter entity read, it would supply the missing RunningTime.
    const std::string defaults = Write(R"(<!ATTLIST Settings RunningTime CDATA "5">)", "p.dtd");
    const std::string parameter =
        "<!DOCTYPE Demo [<!ENTITY % p SYSTEM \"file://" + defaults + "\"> %p;]>" +
        R"(<Demo><Settings NumberOfInputSurfaces="0" InputMusicFile="m"/></Demo>)";
    // The external DTD above is passed over, and its load fails later for want of RunningTime,
    // with the generic message. A reference to an external parameter entity already fails in the
    // parser, hence the XML error here.
    EXPECT_EQ(LoadFailure(parameter), kXmlError);
}

TEST_F(DemoLoaderTest, InternalEntitiesWorkButTheirExpansionIsBounded)
{
    // Entities defined inside the document are expanded in attribute values and in text alike.
    Load(R"(<!DOCTYPE Demo [<!ENTITY lib "Kelvane.so">]>)" +
         WithTexts(R"(<Library FileName="&lib;"/><Texts><Text>&lib;</Text></Texts>)"));
    EXPECT_EQ(demo_.libraries.at(0).fileName, "Kelvane.so");
    EXPECT_EQ(TextsOf(texts_), std::vector<std::string>{"Kelvane.so"});

    // Elements an entity expands to are found like any other.
    demo_ = Demo();
    // The entity is used twice, once inside another element, and each use yields a track of its
    // own.
    Load(R"(<!DOCTYPE Demo [<!ENTITY track '<Track><E LibraryFileName="a" FunctionName="F"
        StartTime="0" EndTime="10"/></Track>'>]>)" + WithTexts("&track;<X>&track;</X>"));
    ASSERT_EQ(demo_.tracks.size(), 2u);
    EXPECT_EQ(demo_.tracks[1].events.at(0).end, 10u);

    // Each entity holds ten references to the one before, so l1 stands for 10 copies of "lol" and
    // l9 for a thousand million, about 3 GB from a file of a few hundred bytes. The parser has to
    // give up long before that and report an XML error.
    std::string laughs = "<!DOCTYPE Demo [<!ENTITY l0 \"lol\">";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    laughs += "]>" + WithTexts("<Texts><Text>&l9;</Text></Texts>");
    EXPECT_EQ(LoadFailure(laughs), kXmlError);
}

}  // namespace
