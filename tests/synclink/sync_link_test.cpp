#include "log.h"
#include "sync_link.h"
#include "sync_test_editor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// One row lasts 60000 / 1024 = 58.59375 ms, so rows do not begin on whole milliseconds; the row
// tests below work with that.
constexpr uint32_t kRowsPerMinute = 1024;

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string, so a log or track file may be looked for
    // before it exists.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // The search goes on one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A demo's side: a store of three tracks, one of them with keys from a
// file, and a link that is updated as a frame would, its log in a file of
// its own.
class SyncLinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name into its argument, so this has to be a writable array and
        // not a string literal.
        char pattern[] = "/tmp/synclink-test-XXXXXX";
        directory_ = mkdtemp(pattern);
        // The log is opened before a test can call StartLink, so the link's first lines already
        // land in this test's own file.
        OpenLog((directory_ + "/Errorlog.txt").c_str());
        // The order of these calls gives the indices the tests use: camera:x is 0, camera:y is 1
        // and fade is 2.
        tracks_.Add("camera:x");
        tracks_.Add("camera:y");
        tracks_.Add("fade");
        // This key plays the part of one read from a file. Whether track 1 still has it tells if
        // the link has dropped the local keys.
        tracks_.SetKey(1, {4, 9.0f, SyncInterpolation::kStep});
    }

    void TearDown() override
    {
        CloseLog();
        // rmdir removes only an empty directory, so both files go first. Most tests write no
        // tracks.rocket, and the failed removal is ignored.
        std::remove((directory_ + "/Errorlog.txt").c_str());
        std::remove((directory_ + "/tracks.rocket").c_str());
        rmdir(directory_.c_str());
    }

    // Kept out of SetUp because the address is known only when a test has made its editor or
    // picked a port.
    void StartLink(const std::string& address)
    {
        SyncLinkSettings settings;
        settings.address = address;
        settings.rowsPerMinute = kRowsPerMinute;
        settings.syncFile = directory_ + "/tracks.rocket";
        link_ = std::make_unique<SyncLink>(settings, tracks_);
    }

    // One frame of the demo; what the editor asked is kept.
    void Frame()
    {
        // The pause goes back in on the next call: what the editor asks in one frame is the state
        // the link is told in the following one.
        const SyncLinkRequests asked = link_->Update(t_, paused_);
        if (asked.seekTo)
            seekTo_ = asked.seekTo;
        if (asked.paused)
            paused_ = *asked.paused;
        // Once set it stays set, so a test can ask after many frames whether any of them reported
        // new keys.
        keysChanged_ = keysChanged_ || asked.keysChanged;
    }

    // Hands Frame to Await as the work to do while waiting; a plain sleep would give the link no
    // updates and the condition could not come true.
    bool AwaitFrames(SyncTestEditor& editor, const std::function<bool()>& done)
    {
        return Await(editor, done, [this] { Frame(); });
    }

    // The editor's side of a connection as the editors make it: the
    // greeting, then the pause and the cursor's row.
    void Connect(SyncTestEditor& editor)
    {
        // A failed ASSERT in a helper returns from the helper alone; the test that called Connect
        // goes on to its next line.
        ASSERT_TRUE(AwaitFrames(editor, [&] { return editor.GreetingSeen(); }));
        editor.SendGreeting();
        // Three is the number of tracks SetUp adds, one request for each; a track added there
        // changes this count.
        ASSERT_TRUE(AwaitFrames(editor, [&] { return editor.TrackRequests().size() == 3; }));
    }

    // Reads the file afresh on each call, so that a waiting condition sees lines as they are
    // written.
    std::string Log() const { return ReadFile(directory_ + "/Errorlog.txt"); }

    std::string directory_;
    SyncTracks tracks_;
    // Declared after tracks_, so it is destroyed first and the store outlives the link that works
    // on it.
    std::unique_ptr<SyncLink> link_;
    // The demo's time in milliseconds; it stands still unless a test sets it.
    uint32_t t_ = 0;
    bool paused_ = false;
    // The last seek asked for, empty until the editor moves its cursor.
    std::optional<uint32_t> seekTo_;
    bool keysChanged_ = false;  // some frame was told of new keys
};

TEST_F(SyncLinkTest, AsksForEveryTrackInOrderAndDropsTheFilesKeys)
{
    SyncTestEditor editor;
    StartLink(editor.Address());
    Connect(editor);
    EXPECT_EQ(editor.TrackRequests(), (std::vector<std::string>{"camera:x", "camera:y", "fade"}));
    EXPECT_TRUE(tracks_.Keys(1).empty());
    EXPECT_TRUE(link_->Connected());
    // Exactly one line, although Connect ran any number of frames.
    EXPECT_EQ(Occurrences(Log(), "Sync: connected to the editor at " + editor.Address()), 1u);
}

TEST_F(SyncLinkTest, PutsTheEditorsKeysIntoTheStoreAsTheyCome)
{
    SyncTestEditor editor;
    StartLink(editor.Address());
    Connect(editor);
    EXPECT_FALSE(keysChanged_);
    editor.SetKey(0, 8, 2.0f, 1);
    editor.SetKey(0, 16, 4.0f, 0);
    editor.SetKey(2, 3, -1.5f, 3);
    ASSERT_TRUE(AwaitFrames(editor, [&] { return tracks_.Keys(2).size() == 1; }));
    EXPECT_DOUBLE_EQ(tracks_.Value(0, 12, 1), 3.0);  // halfway, linear
    EXPECT_EQ(tracks_.Keys(2)[0].interpolation, SyncInterpolation::kRamp);
    EXPECT_FLOAT_EQ(tracks_.Keys(2)[0].value, -1.5f);
    EXPECT_TRUE(keysChanged_);

    editor.SetKey(0, 8, 6.0f, 0);  // changed
    editor.DeleteKey(0, 16);
    editor.SetKey(1, 0, 1.0f, 0);  // a marker that the two before have come
    ASSERT_TRUE(AwaitFrames(editor, [&] { return !tracks_.Keys(1).empty(); }));
    ASSERT_EQ(tracks_.Keys(0).size(), 1u);
    EXPECT_DOUBLE_EQ(tracks_.Value(0, 12, 1), 6.0);
    EXPECT_TRUE(link_->Connected());
}

TEST_F(SyncLinkTest, FollowsTheEditorsCursorAndPause)
{
    SyncTestEditor editor;
    StartLink(editor.Address());
    Connect(editor);
    // The pause is sent before the row, so by the time the seek has arrived paused_ must be set
    // too.
    editor.Pause(true);
    editor.SetRow(100);
    ASSERT_TRUE(AwaitFrames(editor, [&] { return seekTo_.has_value(); }));
    EXPECT_TRUE(paused_);
    // Row 100 at 1024 rows a minute begins at 5859.375 ms: the first whole
    // ms of the row.
    EXPECT_EQ(*seekTo_, 5860u);
    // The way back has to give the same row: 5859 ms, rounded down, would still be in row 99.
    EXPECT_EQ(SyncRowAt(*seekTo_, kRowsPerMinute), 100u);
    editor.Pause(false);
    ASSERT_TRUE(AwaitFrames(editor, [&] { return !paused_; }));
    // Moving the cursor and pausing are not changes of keys.
    EXPECT_FALSE(keysChanged_);
}

TEST_F(SyncLinkTest, TellsTheEditorItsRowWhilePlayingOnlyWhenTheRowChanges)
{
    SyncTestEditor editor;
    StartLink(editor.Address());
    Connect(editor);
    // The rows at these times are 0, 0, 1, 1, 17 and 17, since row 1 begins at 58.59 ms and row 17
    // at 996.09 ms. Each is expected once, even if Connect's frames at time 0 have already told
    // row 0.
    for (uint32_t t : {0u, 30u, 59u, 60u, 1000u, 1001u}) {
        t_ = t;
        Frame();
    }
    // 5000 ms is row 85, a new one, but a paused demo must not report it.
    paused_ = true;
    t_ = 5000;
    Frame();
    const std::vector<uint32_t> expected = {0, 1, 17};
    ASSERT_TRUE(AwaitFrames(editor, [&] { return editor.RowsFromDemo().size() >= 3; }));
    // Gives a surplus row time to arrive, so that the comparison catches one too many as well as
    // one missing.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    editor.Poll();
    EXPECT_EQ(editor.RowsFromDemo(), expected);
}

TEST_F(SyncLinkTest, SavesTheLiveKeysWhenTheEditorExports)
{
    SyncTestEditor editor;
    StartLink(editor.Address());
    Connect(editor);
    editor.SetKey(0, 8, 2.5f, 2);
    editor.SetKey(2, 40, -1.0f, 1);
    editor.SaveTracks();
    // The save command follows the keys on the same connection, so they are in the store when it
    // is carried out; the log line tells that the file is written.
    ASSERT_TRUE(AwaitFrames(editor, [&] { return Log().find("saved") != std::string::npos; }));
    // Read back into a store of the same names, the keys are the live ones.
    SyncTracks saved;
    for (int32_t track = 0; track < tracks_.Count(); ++track)
        saved.Add(tracks_.Name(track));
    std::string error;
    ASSERT_TRUE(ReadSyncFile(directory_ + "/tracks.rocket", saved, error)) << error;
    for (int32_t track = 0; track < tracks_.Count(); ++track) {
        ASSERT_EQ(saved.Keys(track).size(), tracks_.Keys(track).size()) << tracks_.Name(track);
        for (size_t k = 0; k < saved.Keys(track).size(); ++k) {
            EXPECT_EQ(saved.Keys(track)[k].row, tracks_.Keys(track)[k].row);
            // Compared exactly, not nearly: a saved value has to come back as the same float.
            EXPECT_EQ(saved.Keys(track)[k].value, tracks_.Keys(track)[k].value);
            EXPECT_EQ(saved.Keys(track)[k].interpolation, tracks_.Keys(track)[k].interpolation);
        }
    }
    // Two empty stores would also have matched above; this makes sure there were keys to compare.
    EXPECT_EQ(tracks_.Keys(0).size() + tracks_.Keys(2).size(), 2u);
    EXPECT_EQ(Occurrences(Log(), "Sync: the tracks are saved to " + directory_ + "/tracks.rocket"),
              1u);
}

// A SyncFile that is no editor's file may be anything of the user's: the
// export leaves it as it is and the log says why.
TEST_F(SyncLinkTest, AnExportLeavesASyncFileThatIsNoSyncFileAsItIs)
{
    const std::string path = directory_ + "/tracks.rocket";
    const std::string notes = "<notes>not the editor's</notes";
    std::ofstream(path) << notes;
    SyncTestEditor editor;
    StartLink(editor.Address());
    Connect(editor);
    editor.SetKey(0, 8, 2.5f, 2);
    editor.SaveTracks();
    ASSERT_TRUE(AwaitFrames(editor, [&] { return Log().find("not saved") != std::string::npos; }));
    EXPECT_EQ(Occurrences(Log(), "Sync: the tracks are not saved: " + path +
                                     ": left as it is, as it does not read as a sync editor's "
                                     "file: line 1"),
              1u)
        << Log();
    EXPECT_EQ(ReadFile(path), notes);
}

// No editor: one line, and the link keeps trying; an editor that comes
// later is found within about a second.
TEST_F(SyncLinkTest, WaitsForAnEditorThatIsNotThereYet)
{
    uint16_t port = 0;
    {
        // The probe gives up its port at the end of this block, which leaves an address where
        // nobody listens.
        SyncTestEditor probe;  // a port that was free a moment ago
        port = probe.Port();
    }
    StartLink("127.0.0.1:" + std::to_string(port));
    // Long enough for more than one attempt, so that a line logged for each attempt would show as
    // a count above 1.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    while (std::chrono::steady_clock::now() < end) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(Occurrences(Log(), "Sync: no editor at 127.0.0.1:" + std::to_string(port)), 1u)
        << Log();
    EXPECT_FALSE(tracks_.Keys(1).empty());  // the file's keys play meanwhile

    SyncTestEditor editor(port);
    Connect(editor);
    EXPECT_TRUE(link_->Connected());
}

TEST_F(SyncLinkTest, ComesBackToAnEditorThatWentAway)
{
    uint16_t port = 0;
    {
        SyncTestEditor editor;
        port = editor.Port();
        StartLink(editor.Address());
        Connect(editor);
        editor.SetKey(0, 0, 5.0f, 0);
        ASSERT_TRUE(AwaitFrames(editor, [&] { return !tracks_.Keys(0).empty(); }));
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < end)
        Frame();
    EXPECT_FALSE(link_->Connected());
    EXPECT_EQ(Occurrences(Log(), "Sync: the link to the editor"), 1u) << Log();
    EXPECT_EQ(Occurrences(Log(), "no editor"), 0u) << Log();
    EXPECT_DOUBLE_EQ(tracks_.Value(0, 0, 1), 5.0);  // the keys stay

    SyncTestEditor again(port);
    Connect(again);
    EXPECT_EQ(again.TrackRequests(), (std::vector<std::string>{"camera:x", "camera:y", "fade"}));
    EXPECT_TRUE(tracks_.Keys(0).empty());
}

// One byte sequence the link must refuse or an editor that leaves halfway, with the words expected
// in the log.
struct HostileStream {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::vector<uint8_t> bytes;  // after the greeting, unless greeting is false
    bool greeting;
    const char* reason;
    bool editorLeaves = false;  // the editor closes after the bytes
};

// GoogleTest finds this by its signature and prints the name in place of the struct's raw bytes.
void PrintTo(const HostileStream& stream, std::ostream* out)
{
    *out << stream.name;
}

class HostileStreams : public SyncLinkTest, public testing::WithParamInterface<HostileStream> {};

TEST_P(HostileStreams, CloseTheLinkWithOneLogLine)
{
    SyncTestEditor editor;
    StartLink(editor.Address());
    const HostileStream& stream = GetParam();
    // A stream with a wrong greeting takes the place of the editor's own, so Connect, which would
    // send the right one, is left out.
    if (stream.greeting)
        Connect(editor);
    else
        ASSERT_TRUE(AwaitFrames(editor, [&] { return editor.GreetingSeen(); }));
    editor.SendBytes(stream.bytes);
    // If the editor closes the connection itself there is no closing by the demo to wait for;
    // otherwise the editor must see the demo hang up.
    if (stream.editorLeaves)
        editor.Disconnect();
    else
        ASSERT_TRUE(AwaitFrames(editor, [&] { return !editor.DemoConnected(); }));
    ASSERT_TRUE(AwaitFrames(editor, [&] { return !link_->Connected(); }));
    EXPECT_FALSE(link_->Connected());
    EXPECT_EQ(Occurrences(Log(), "Sync: the link to the editor"), 1u) << Log();
    EXPECT_NE(Log().find(stream.reason), std::string::npos) << Log();
}

std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> bytes)
{
    return bytes;
}

// Track indices count from 0, so with three tracks index 3 is the first one out of range, and
// index 2 is fade, which has no keys after Connect. The last argument turns each case's name into
// the test's name.
INSTANTIATE_TEST_SUITE_P(
    SyncLink, HostileStreams,
    testing::Values(
        HostileStream{"WrongGreeting", Bytes({'h', 'e', 'l', 'l', 'o', '!'}), false, "greeting"},
        HostileStream{"UnknownCommand", Bytes({9}), true, "unknown command 9"},
        HostileStream{"TrackOutOfRange", Bytes({1, 0, 0, 0, 3, 0, 0, 0, 0}), true, "track 3 of 3"},
        HostileStream{"InterpolationFour", Bytes({0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 4}), true,
                      "interpolation 4"},
        HostileStream{"DeletionOfAMissingKey", Bytes({1, 0, 0, 0, 2, 0, 0, 0, 5}), true,
                      "row 5 of track \"fade\", where there is none"},
        // The editor goes away in the middle of a command.
        HostileStream{"HalfACommandAndGone", Bytes({0, 0, 0}), true, "closed the connection",
                      true}),
    [](const testing::TestParamInfo<HostileStream>& info) { return std::string(info.param.name); });

}  // namespace
