#include "beat_cache.h"
#include "beat_fit.h"
#include "beat_value.h"
#include "flock_library_fixture.h"
#include "music_beat_loader.h"
#include "music_beats.h"
#include "music_script.h"
#include "player_process.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

struct ClickCase {
    int bpm;
    int firstBeatMs;
};

void PrintTo(const ClickCase& c, std::ostream* out)
{
    *out << c.bpm << " BPM from " << c.firstBeatMs << " ms";
}

class ClickTrack : public testing::TestWithParam<ClickCase> {};

// A click track made by sox at a known tempo, from a known first beat: the
// tracker's beats, fitted to a grid, give both within 1%.
TEST_P(ClickTrack, GivesItsTempoAndFirstBeat)
{
    const ClickCase& c = GetParam();
    ScratchDirectory dir;
    const std::string music = dir.File("click.ogg");
    ASSERT_TRUE(MakeMusic({music, "40", "click" + std::to_string(c.bpm),
                           std::to_string(c.firstBeatMs)}));
    HeardBeats heard;
    std::string reason;
    ASSERT_TRUE(HearBeats(music, heard, reason)) << reason;
    EXPECT_NEAR(heard.durationMs, 40000, 50);
    BeatGrid grid;
    ASSERT_TRUE(FitBeatGrid(heard, grid));
    const double period = 60000.0 / c.bpm;
    EXPECT_NEAR(grid.period, period, period * 0.01);
    EXPECT_NEAR(grid.firstBeat, c.firstBeatMs, c.firstBeatMs * 0.01);
    std::printf("%d BPM: tracker %zu beats, first %.2f ms, period %.4f ms (%.3f BPM)\n", c.bpm,
                heard.beats.size(), grid.firstBeat, grid.period, 60000.0 / grid.period);
}

INSTANTIATE_TEST_SUITE_P(Tempos, ClickTrack,
                         testing::Values(ClickCase{128, 750}, ClickCase{95, 1300},
                                         ClickCase{140, 2000}));

// The beat of "beats:FILE" is made at start-up, kept beside the music, and
// read from there at the next start as long as the file is unchanged.
TEST(MusicBeats, AreFoundOnceAndReadFromTheCacheAfterwards)
{
    ScratchDirectory dir;
    const std::string music = dir.File("song-120bpm.ogg");
    ASSERT_TRUE(MakeMusic({music, "20"}));
    const std::string text = "beats:" + music;
    {
        FlockFixture fixture({"zero", "kick", text});
        LoadMusicBeats(fixture.Library());
        EXPECT_EQ(FlockFixture::Log(), "");
        NamedBeat* beat = fixture.Library().Beats().Find(text.c_str());
        ASSERT_NE(beat, nullptr);
        EXPECT_TRUE(beat->fromMusic);
        EXPECT_NEAR(beat->resource.intervals[1], 500, 1);
        EXPECT_NEAR(beat->resource.start + beat->resource.length, 20000, 2);
        EXPECT_EQ(BeatValue(beat->resource, beat->resource.start), 1.0);
    }
    // What the cache says is what the next start uses: changed by hand,
    // it shows in the beat.
    const std::string cache = dir.Read("song-120bpm.ogg.beats");
    ASSERT_NE(cache.find("steady "), std::string::npos);
    const std::string tampered = cache.substr(0, cache.find("steady ")) + "steady 100 250 20000\n";
    dir.Write("song-120bpm.ogg.beats", tampered);
    {
        FlockFixture fixture({text});
        LoadMusicBeats(fixture.Library());
        NamedBeat* beat = fixture.Library().Beats().Find(text.c_str());
        ASSERT_NE(beat, nullptr);
        EXPECT_EQ(beat->resource.start, 100u);
        EXPECT_EQ(beat->resource.intervals[1], 250);
    }
    // A changed file is listened to again.
    ASSERT_TRUE(MakeMusic({music, "21"}));
    {
        FlockFixture fixture({text});
        LoadMusicBeats(fixture.Library());
        NamedBeat* beat = fixture.Library().Beats().Find(text.c_str());
        ASSERT_NE(beat, nullptr);
        EXPECT_NEAR(beat->resource.intervals[1], 500, 1);
    }
}

// A cache that says what cannot be in the music (here a first beat 58 days
// in) is not believed: the music is listened to again, and the cache
// rewritten.
TEST(MusicBeats, ACacheBeyondTheMusicMeansListeningAgain)
{
    ScratchDirectory dir;
    const std::string music = dir.File("song-120bpm.ogg");
    ASSERT_TRUE(MakeMusic({music, "10"}));
    FileStamp stamp;
    std::string reason;
    ASSERT_TRUE(StampOf(music, stamp, reason)) << reason;
    FoundBeats wrong;
    wrong.steady = true;
    wrong.grid = BeatGrid{5e9, 500};
    wrong.durationMs = 10000;
    ASSERT_TRUE(WriteBeatCache(music, stamp, wrong, reason)) << reason;
    const std::string text = "beats:" + music;
    FlockFixture fixture({text});
    LoadMusicBeats(fixture.Library());
    EXPECT_EQ(FlockFixture::Log(), "");
    NamedBeat* beat = fixture.Library().Beats().Find(text.c_str());
    ASSERT_NE(beat, nullptr);
    EXPECT_LT(beat->resource.start, 1000u);
    EXPECT_NEAR(beat->resource.intervals[1], 500, 1);
    FoundBeats kept;
    ASSERT_TRUE(ReadBeatCache(music, stamp, kept));
    EXPECT_LT(kept.grid.firstBeat, 1000);
}

// What FFmpeg says while it decodes for aubio means nothing to a demo maker:
// standard error stays empty, and the log has only Flock's own lines.
TEST(MusicBeats, ListeningLeavesStandardErrorEmpty)
{
    ScratchDirectory dir;
    const std::string music = dir.File("song-120bpm.ogg");
    ASSERT_TRUE(MakeMusic({music, "8"}));
    const std::string text = "beats:" + music;
    FlockFixture fixture({text});
    testing::internal::CaptureStderr();
    LoadMusicBeats(fixture.Library());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(fixture.Library().Beats().Find(text.c_str()), nullptr);
    EXPECT_EQ(FlockFixture::Log(), "");
}

// Files that cannot be read or decoded, or have no beat: a line each, no
// beat; the other texts are left alone.
TEST(MusicBeats, UnreadableFilesGiveALineAndNoBeat)
{
    ScratchDirectory dir;
    dir.Write("garbage.ogg", "this is not music at all");
    dir.Write("empty.ogg", "");
    const std::string silence = "sox -q -n -r 44100 -c 1 " + dir.File("silence.wav") + " trim 0 8";
    ASSERT_EQ(std::system(silence.c_str()), 0);
    const std::string missing = dir.File("missing.ogg");
    FlockFixture fixture({"beats", "beats:" + missing, "beats:" + dir.File("garbage.ogg"),
                          "beats:" + dir.File("empty.ogg"), "beats:" + dir.Path(), "beats:",
                          "beats:" + dir.File("silence.wav"), "drums:" + missing});
    LoadMusicBeats(fixture.Library());
    EXPECT_EQ(fixture.Library().Beats().Count(), 0u);
    const std::string& log = FlockFixture::Log();
    EXPECT_NE(log.find("Flock: couldn't read the music " + missing + " for the beat beats:" +
                       missing + ": No such file or directory\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Flock: couldn't read the music " + dir.File("garbage.ogg") +
                       " for the beat beats:" + dir.File("garbage.ogg") + ": "),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Flock: couldn't read the music " + dir.Path() + " for the beat beats:" +
                       dir.Path() + ": it is not a file\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Flock: couldn't read the music  for the beat beats:: No such file or "
                       "directory\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Flock: found no steady beat in " + dir.File("silence.wav") +
                       ", so there is no beat beats:" + dir.File("silence.wav") + "\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("drums:"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 6) << log;
}

TEST(MusicBeats, ACacheThatCannotBeWrittenGivesALineAndTheBeatAllTheSame)
{
    ScratchDirectory dir;
    ASSERT_TRUE(MakeMusic({dir.File("song-120bpm.ogg"), "10"}));
    ASSERT_EQ(mkdir(dir.File("song-120bpm.ogg.beats").c_str(), 0755), 0);
    const std::string text = "beats:" + dir.File("song-120bpm.ogg");
    FlockFixture fixture({text});
    LoadMusicBeats(fixture.Library());
    EXPECT_NE(fixture.Library().Beats().Find(text.c_str()), nullptr);
    EXPECT_EQ(FlockFixture::Log(),
              "Flock: couldn't keep the beats of " + dir.File("song-120bpm.ogg") + " in " +
                  dir.File("song-120bpm.ogg.beats") +
                  " (Is a directory); they are found again at the next start\n");
}

}  // namespace
