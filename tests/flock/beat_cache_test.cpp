#include "beat_cache.h"
#include "player_process.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A music file of the given contents in dir, and its stamp.
FileStamp StampedFile(const ScratchDirectory& dir, const std::string& name,
                      const std::string& contents)
{
    dir.Write(name, contents);
    FileStamp stamp;
    std::string reason;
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
    read.steady = true;
    ASSERT_TRUE(ReadBeatCache(dir.File("music.ogg"), stamp, read));
    EXPECT_FALSE(read.steady);
}

TEST(BeatCache, AnythingElseInTheCacheIsNotBelieved)
{
    ScratchDirectory dir;
    const FileStamp stamp = StampedFile(dir, "music.ogg", "x");
    const std::string header = "flock-beats 2\nsize 1\nmodified " + std::to_string(stamp.seconds) +
                               " " + std::to_string(stamp.nanoseconds) + "\n";
    for (const std::string& text :
         {std::string(""), std::string("garbage"), header,
          header + "steady 10 0 1000\n",            // a period of 0
          header + "steady -5 500 1000\n",          // a first beat before 0
          header + "maybe 10 500 1000\n",
          "flock-beats 0\n" + header.substr(14) + "steady 10 500 1000\n"}) {
        dir.Write("music.ogg.beats", text);
        FoundBeats read;
        EXPECT_FALSE(ReadBeatCache(dir.File("music.ogg"), stamp, read)) << text;
    }
    dir.Write("music.ogg.beats", header + "steady 10 500 1000\n");
    FoundBeats read;
    EXPECT_TRUE(ReadBeatCache(dir.File("music.ogg"), stamp, read));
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
    EXPECT_FALSE(WriteBeatCache(dir.File("gone/music.ogg"), stamp, FoundBeats{}, reason));
    EXPECT_EQ(reason, "No such file or directory");
}

}  // namespace
