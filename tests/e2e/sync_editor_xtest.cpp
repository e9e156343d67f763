// The real player in the tool mode with the sync switch, driven by an
// editor of the tests' own over the loopback: the track requests, keys seen
// by a recording library, the editor's cursor and pause, the player's rows,
// the export, an editor that goes away and one that talks nonsense.
#include "demo_fixture.h"
#include "description_parts.h"
#include "played_demo.h"
#include "sync_test_editor.h"
#include "sync_tracks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using std::chrono::seconds;

// Two track parameters; 600 rows a minute is 100 ms a row.
const char kLibrary[] = "<Library FileName=\"recorder.so\"><F Name=\"Effect2\">"
                        "<P Name=\"x\"/><P Name=\"fade\"/></F></Library>";
const char kSyncSettings[] = "SyncRowsPerMinute=\"600\" SyncFile=\"demo.rocket\"";
const std::string kParams = "<param type=\"track\" name=\"camera:x\" scale=\"1000\"/>"
                            "<param type=\"track\" name=\"fade\" scale=\"1000\"/>";

class SyncEditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        demo_.AddLibrary("recorder");
        demo_.WriteDisplayConfig(kSmallWindow);
        demo_.WriteDescription(kLibrary, Settings(60000, true, "", kSyncSettings),
                               Track(Event("recorder.so", "Effect2", 0, 60000, kParams)));
    }

    std::unique_ptr<RunningProgram> StartPlayer(const std::string& address)
    {
        return demo_.Start({"0", "255", "1.0", "tool", "sync=" + address});
    }

    // What the editors do on a connection: greet, pause the demo and put it
    // on the cursor's row.
    void Greet(SyncTestEditor& editor, uint32_t row)
    {
        ASSERT_TRUE(Await(editor, [&] { return editor.GreetingSeen(); }, [] {}, seconds(30)));
        editor.SendGreeting();
        editor.Pause(true);
        editor.SetRow(row);
        ASSERT_TRUE(Await(editor, [&] { return editor.TrackRequests().size() == 2; }));
    }

    // A line of the record with part, and with params as well when given.
    bool AwaitRecord(SyncTestEditor& editor, const std::string& part,
                     const std::string& params = "")
    {
        if (Await(editor, [&] { return !Matching(Matching(demo_.Record(), part), params).empty(); }))
            return true;
        const std::vector<std::string> lines = demo_.Record();
        ADD_FAILURE() << "no record line with \"" << part << "\" and \"" << params
                      << "\"; the last: "
                      << (lines.empty() ? "none" : lines.back()) << "\nlog:\n" << demo_.Log();
        return false;
    }

    bool AwaitLog(SyncTestEditor& editor, const std::string& part)
    {
        return Await(editor, [&] { return demo_.Log().find(part) != std::string::npos; });
    }

    size_t LogLines(const std::string& part) const
    {
        return Matching(SplitLines(demo_.Log()), part).size();
    }

    DemoFixture demo_;
};

TEST_F(SyncEditorTest, ThePlayerFollowsTheEditor)
{
    SyncTestEditor editor;
    auto player = StartPlayer(editor.Address());
    Greet(editor, 200);
    EXPECT_EQ(editor.TrackRequests(), (std::vector<std::string>{"camera:x", "fade"}));
    // Paused on the cursor's row: 200 rows are 20 s.
    ASSERT_TRUE(AwaitRecord(editor, "elapsed=20000 "));

    // Keys typed while the demo stands show on the frame it draws again.
    editor.SetKey(0, 150, 2.5f, 0);
    ASSERT_TRUE(AwaitRecord(editor, "elapsed=20000 ", "params=2500,0"));
    editor.SetKey(0, 150, 3.0f, 0);
    editor.SetKey(1, 300, 0.5f, 1);
    ASSERT_TRUE(AwaitRecord(editor, "params=3000,500"));
    editor.DeleteKey(0, 150);
    ASSERT_TRUE(AwaitRecord(editor, "params=0,500"));

    // Between two keys, linear: row 250 is halfway from 0.2 to 0.6.
    editor.SetKey(1, 200, 0.2f, 1);
    editor.SetKey(1, 300, 0.6f, 1);
    editor.SetRow(250);
    ASSERT_TRUE(AwaitRecord(editor, "elapsed=25000 ", "params=0,400"));

    // Playing, the player tells the editor its rows as they change (before
    // the editor's first pause came, it may have told its row 0 too).
    const size_t before = editor.RowsFromDemo().size();
    editor.Pause(false);
    ASSERT_TRUE(Await(editor, [&] {
        const auto& rows = editor.RowsFromDemo();
        return rows.size() >= before + 3 && rows.back() > 252;
    }));
    const std::vector<uint32_t> rows(editor.RowsFromDemo().begin() + before,
                                     editor.RowsFromDemo().end());
    EXPECT_GE(rows.front(), 250u);
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_GT(rows[i], rows[i - 1]);
    editor.Pause(true);

    editor.SaveTracks();
    ASSERT_TRUE(AwaitLog(editor, "Sync: the tracks are saved to demo.rocket"));
    EXPECT_EQ(EndWithEscape(demo_, *player).exitCode, 0);

    // The saved file holds the editor's keys.
    SyncTracks saved;
    saved.Add("camera:x");
    saved.Add("fade");
    std::string error;
    ASSERT_TRUE(ReadSyncFile(demo_.Dir().File("demo.rocket"), saved, error)) << error;
    EXPECT_TRUE(saved.Keys(0).empty());
    ASSERT_EQ(saved.Keys(1).size(), 2u);
    EXPECT_EQ(saved.Keys(1)[0].row, 200u);
    EXPECT_EQ(saved.Keys(1)[0].value, 0.2f);
    EXPECT_EQ(saved.Keys(1)[1].row, 300u);
    EXPECT_EQ(saved.Keys(1)[1].value, 0.6f);

    // Without the editor, the demo plays the same values from the file.
    demo_.Dir().Write("record.txt", "");
    auto alone = demo_.Start({"25000", "255", "1.0", "tool"});
    ASSERT_TRUE(demo_.WaitForRecord("Effect2 phase=1"));
    const std::string first = Matching(demo_.Record(), "Effect2 phase=1").front();
    unsigned elapsed = 0;
    int x = -1;
    int fade = -1;
    ASSERT_EQ(std::sscanf(first.c_str() + first.find("elapsed="), "elapsed=%u", &elapsed), 1);
    ASSERT_EQ(std::sscanf(first.c_str() + first.find("params="), "params=%d,%d", &x, &fade), 2)
        << first;
    const double row = elapsed / 100.0;
    const double between = (row - 200) / 100;
    EXPECT_EQ(x, 0);
    EXPECT_EQ(fade, std::lround(1000 * (double(0.2f) + (double(0.6f) - double(0.2f)) * between)))
        << first;
    EXPECT_EQ(EndWithEscape(demo_, *alone).exitCode, 0);
    EXPECT_EQ(demo_.Log().find("Sync:"), std::string::npos) << demo_.Log();
}

TEST_F(SyncEditorTest, WithoutAnEditorTheDemoPlaysAndTheEditorIsFoundLater)
{
    uint16_t port = 0;
    {
        SyncTestEditor probe;  // a port that was free a moment ago
        port = probe.Port();
    }
    auto player = StartPlayer("127.0.0.1:" + std::to_string(port));
    ASSERT_TRUE(demo_.WaitForRecord("Effect2"));
    std::this_thread::sleep_for(seconds(3));
    EXPECT_EQ(LogLines("Sync: no editor at 127.0.0.1:" + std::to_string(port)), 1u) << demo_.Log();

    SyncTestEditor editor(port);
    Greet(editor, 450);  // further than the demo has played
    EXPECT_TRUE(AwaitRecord(editor, "elapsed=45000 "));
    EXPECT_EQ(EndWithEscape(demo_, *player).exitCode, 0);
}

// A reload brings the file's keys and perhaps other tracks: the editor is
// asked for every track again, and its keys replace the file's once more.
TEST_F(SyncEditorTest, AReloadAsksTheEditorForTheTracksAgain)
{
    SyncTestEditor editor;
    auto player = StartPlayer(editor.Address());
    Greet(editor, 100);
    editor.SetKey(0, 0, 4.0f, 0);
    ASSERT_TRUE(AwaitRecord(editor, "elapsed=10000 ", "params=4000,0"));

    const std::string glow = "<param type=\"track\" name=\"camera:x\" scale=\"1000\"/>"
                             "<param type=\"track\" name=\"glow\" scale=\"100\"/>";
    demo_.WriteDescription(kLibrary, Settings(60000, true, "", kSyncSettings),
                           Track(Event("recorder.so", "Effect2", 0, 60000, glow)));
    ASSERT_TRUE(Await(editor, [&] { return editor.Connections() == 2 && editor.GreetingSeen(); }));
    editor.SendGreeting();
    ASSERT_TRUE(Await(editor, [&] { return editor.TrackRequests().size() == 2; }));
    EXPECT_EQ(editor.TrackRequests(), (std::vector<std::string>{"camera:x", "glow"}));
    editor.SetKey(0, 0, 3.0f, 0);
    editor.SetKey(1, 0, 2.0f, 0);
    EXPECT_TRUE(AwaitRecord(editor, "elapsed=10000 ", "params=3000,200"));
    EXPECT_EQ(EndWithEscape(demo_, *player).exitCode, 0);
}

// An editor that goes away, one that comes back, one that sends nonsense:
// the demo plays on, with one line in the log each time.
TEST_F(SyncEditorTest, TheDemoOutlivesItsEditors)
{
    uint16_t port = 0;
    std::unique_ptr<RunningProgram> player;
    {
        SyncTestEditor editor;
        port = editor.Port();
        player = StartPlayer(editor.Address());
        Greet(editor, 0);
        editor.SetKey(0, 0, 4.0f, 0);
        ASSERT_TRUE(AwaitRecord(editor, "params=4000,0"));
        editor.Pause(false);
    }
    SyncTestEditor editor(port);
    // Playing on with the editor's keys while it is away.
    ASSERT_TRUE(Await(editor, [&] { return editor.GreetingSeen(); }, [] {}, seconds(10)));
    EXPECT_EQ(LogLines("Sync: the link to the editor"), 1u) << demo_.Log();
    EXPECT_EQ(LogLines("no editor"), 0u) << demo_.Log();

    editor.SendGreeting();
    ASSERT_TRUE(Await(editor, [&] { return editor.TrackRequests().size() == 2; }));
    editor.SendBytes({9, 9, 9});
    ASSERT_TRUE(AwaitLog(editor, "unknown command 9"));
    EXPECT_EQ(LogLines("Sync: the link to the editor"), 2u) << demo_.Log();

    // And it comes back to an editor that speaks properly.
    editor.Disconnect();
    Greet(editor, 500);  // further than the demo has played
    EXPECT_TRUE(AwaitRecord(editor, "elapsed=50000 "));
    EXPECT_EQ(EndWithEscape(demo_, *player).exitCode, 0);
}

}  // namespace
