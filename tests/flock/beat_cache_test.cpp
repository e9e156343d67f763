/*
 * Checks how beats found in music are kept in a file beside it and when they are taken back. Each
 * test works in its own scratch directory: it makes a music file, stamps it, then writes the cache
 * through WriteBeatCache or by hand and reads it with ReadBeatCache. The stamp ties a cache to the
 * file's size and modification time, so a reader must be given the stamp the cache was written
 * with. The last test runs the real analysis to tie its results to the cache's version line.
 */
#include "beat_cache.h"
#include "listen_to_music.h"
#include "music_script.h"
#include "player_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <thread>

namespace {

// A music file of the given contents in dir, and its stamp.
FileStamp StampedFile(const ScratchDirectory& dir, const std::string& name,
                      const std::string& contents)
{
    dir.Write(name, contents);
    FileStamp stamp;
    std::string reason;
    // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in functions
    // returning void.
    EXPECT_TRUE(StampOf(dir.File(name), stamp, reason)) << reason;
    return stamp;
}

TEST(BeatCache, KeepsWhatWasFoundForTheFileAsItWas)
{
    ScratchDirectory dir;
    const std::string music = dir.File("music.ogg");
    const FileStamp stamp = StampedFile(dir, "music.ogg", "not really music");
    EXPECT_EQ(stamp.size, 16u);
    std::string reason;

    FoundBeats found;
    found.steady = true;
    // The period has more digits than default printing would keep, and the checks below compare
    // exactly, so the cache must write enough digits to restore the same double.
    found.grid = BeatGrid{752.25, 468.7512345678};
    found.durationMs = 180000.5;
    ASSERT_TRUE(WriteBeatCache(music, stamp, found, reason)) << reason;
    EXPECT_EQ(CachePathFor(music), dir.File("music.ogg.beats"));

    FoundBeats read;
    ASSERT_TRUE(ReadBeatCache(music, stamp, read));
    EXPECT_TRUE(read.steady);
    EXPECT_EQ(read.grid.firstBeat, found.grid.firstBeat);
    EXPECT_EQ(read.grid.period, found.grid.period);
    EXPECT_EQ(read.durationMs, found.durationMs);

    FileStamp changed = stamp;
    changed.size += 1;
    EXPECT_FALSE(ReadBeatCache(music, changed, read));
    // Starts again from the true stamp so that only the nanoseconds differ: a file rewritten at
    // the same length within the same second must still be noticed.
    changed = stamp;
    changed.nanoseconds += 1;
    EXPECT_FALSE(ReadBeatCache(music, changed, read));
}

TEST(BeatCache, RemembersThatNoBeatWasFound)
{
    ScratchDirectory dir;
    const FileStamp stamp = StampedFile(dir, "music.ogg", "x");
    std::string reason;
    FoundBeats none;
    none.durationMs = 1000;
    ASSERT_TRUE(WriteBeatCache(dir.File("music.ogg"), stamp, none, reason));
    FoundBeats read;
    // Set to the opposite of what is expected, so the check below passes only if the reader really
    // stores false.
    read.steady = true;
    ASSERT_TRUE(ReadBeatCache(dir.File("music.ogg"), stamp, read));
    EXPECT_FALSE(read.steady);
}

TEST(BeatCache, AnythingElseInTheCacheIsNotBelieved)
{
    ScratchDirectory dir;
    const FileStamp stamp = StampedFile(dir, "music.ogg", "x");
    // A header that matches the one-byte music file and its real stamp, so the texts built on it
    // are refused for what follows the header and not for being out of date.
    const std::string header = "flock-beats 2\nsize 1\nmodified " + std::to_string(stamp.seconds) +
                               " " + std::to_string(stamp.nanoseconds) + "\n";
    // The numbers after "steady" are the first beat, the period and the duration in milliseconds.
    // 5e9 is past 2^32, which is 4294967296. The header alone is refused too, as it has no result
    // line. In the last text, substr(14) drops "flock-beats 2" and its newline, so that only the
    // version differs from a cache that would be accepted.
    for (const std::string& text :
         {std::string(""), std::string("garbage"), header,
          header + "steady 10 0 1000\n",            // a period of 0
          header + "steady -5 500 1000\n",          // a first beat before 0
          header + "steady 5e9 500 6e9\n",           // past 32 bits of demo time
          header + "steady 5e9 500 1000\n",          // a first beat after the end
          header + "steady 10 5000 1000\n",          // a period longer than the music
          header + "steady 10 inf 1000\n", header + "steady 10 500 inf\n",
          header + "steady nan 500 1000\n", header + "none 0 0 -1\n",
          header + "none 0 0 1e300\n",
          header + "maybe 10 500 1000\n",
          "flock-beats 0\n" + header.substr(14) + "steady 10 500 1000\n"}) {
        dir.Write("music.ogg.beats", text);
        FoundBeats read;
        EXPECT_FALSE(ReadBeatCache(dir.File("music.ogg"), stamp, read)) << text;
    }
    // The counterpart to the refusals above: the same header with a sound result line is accepted,
    // which shows that the header itself was not the cause.
    dir.Write("music.ogg.beats", header + "steady 10 500 1000\n");
    FoundBeats read;
    EXPECT_TRUE(ReadBeatCache(dir.File("music.ogg"), stamp, read));
}

// A FIFO in the cache's place is not waited on: the reader finds no cache
// at once. (Were it waited on, the test writes to it after a while, to end
// the wait, and fails.)
TEST(BeatCache, AFifoInItsPlaceIsNoCacheAndNoWait)
{
    ScratchDirectory dir;
    const FileStamp stamp = StampedFile(dir, "music.ogg", "x");
    const std::string fifo = dir.File("music.ogg.beats");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // The result comes back through a promise because a future can be waited on with a time limit,
    // while joining a thread cannot.
    std::promise<bool> read;
    std::future<bool> readFuture = read.get_future();
    std::thread reader([&] {
        FoundBeats found;
        read.set_value(ReadBeatCache(dir.File("music.ogg"), stamp, found));
    });
    const bool waited = readFuture.wait_for(std::chrono::seconds(5)) != std::future_status::ready;
    if (waited) {
        // On Linux, opening a FIFO for both reading and writing does not block, whereas opening it
        // for writing alone would wait for a reader. The byte and the close then let a stuck
        // reader finish, so that join returns.
        const int writer = open(fifo.c_str(), O_RDWR);
        ASSERT_GE(writer, 0);
        EXPECT_EQ(write(writer, "x", 1), 1);
        close(writer);
    }
    reader.join();
    EXPECT_FALSE(waited) << "the reader waited on the FIFO";
    EXPECT_FALSE(readFuture.get());
}

TEST(BeatCache, SaysWhyAFileHasNoStampOrTheCacheCannotBeWritten)
{
    ScratchDirectory dir;
    FileStamp stamp;
    std::string reason;
    EXPECT_FALSE(StampOf(dir.File("missing.ogg"), stamp, reason));
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_FALSE(StampOf(dir.Path(), stamp, reason));
    EXPECT_EQ(reason, "it is not a file");
    // The directory "gone" was never made, so the cache file cannot be created in it.
    EXPECT_FALSE(WriteBeatCache(dir.File("gone/music.ogg"), stamp, FoundBeats{}, reason));
    EXPECT_EQ(reason, "No such file or directory");
}

// Caches already kept beside demo makers' music hold what the analysis found
// when they were written, and are believed as long as their version line is
// the analysis's: what the analysis finds in a small piece of music, and the
// version line it was found under.
constexpr char kKnownVersion[] = "flock-beats 2";
// In the format of ResultsOf: first beat, period and duration. The period is close to 60000 / 120
// = 500 ms, and 12000 ms is the 12 seconds of music made in the test below.
constexpr char kKnownResults[] = "steady 246.015 499.784 12000.000";

// Rounds to thousandths of a millisecond, so smaller differences between two analyses do not count
// as other beats.
std::string ResultsOf(const FoundBeats& found)
{
    char text[128];
    std::snprintf(text, sizeof text, "%s %.3f %.3f %.3f", found.steady ? "steady" : "none",
                  found.grid.firstBeat, found.grid.period, found.durationMs);
    return text;
}

TEST(BeatCache, ItsVersionChangesWhenTheAnalysisFindsOtherBeats)
{
    ScratchDirectory dir;
    const std::string music = dir.File("song-120bpm.ogg");
    ASSERT_TRUE(MakeMusic({music, "12", "120", "250"}));
    HeardBeats heard;
    FoundBeats found;
    std::string reason;
    ASSERT_TRUE(ListenToMusic(music, heard, found, reason)) << reason;
    FileStamp stamp;
    ASSERT_TRUE(StampOf(music, stamp, reason)) << reason;
    ASSERT_TRUE(WriteBeatCache(music, stamp, found, reason)) << reason;
    const std::string cache = dir.Read("song-120bpm.ogg.beats");
    // The first line of the cache, without its newline, taken from a file just written so that it
    // is the version now in use.
    const std::string version = cache.substr(0, cache.find('\n'));
    const std::string results = ResultsOf(found);
    // Under the known version the results must be the known ones. Under another version the test
    // fails whatever was found, until both constants are brought up to date, so a new version line
    // cannot go in without its results being recorded here.
    if (version == kKnownVersion) {
        EXPECT_EQ(results, kKnownResults)
            << "The analysis finds other beats than it did under the cache's version line \""
            << version << "\", so the caches kept beside music files would be believed "
            << "wrongly: change the version line in flock/beat/beat_cache.cpp, and set "
            << "kKnownVersion and kKnownResults in this test to the new line and \"" << results
            << "\".";
    } else {
        ADD_FAILURE() << "The cache's version line is now \"" << version
                      << "\": set kKnownVersion in this test to it and kKnownResults to \""
                      << results << "\".";
    }
}

}  // namespace
