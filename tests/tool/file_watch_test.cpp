// Saves seen through real inotify in scratch folders, as editors and builds
// make them.
#include "file_watch.h"

#include "player_process.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Far beyond the quiet time a save needs before it is reported, so that a
// loaded machine does not fail the tests.
constexpr milliseconds kPatience{2000};

void WriteInPlace(const std::string& path, const std::string& contents)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
}

void SaveByRename(const std::string& path, const std::string& contents)
{
    WriteInPlace(path + ".tmp", contents);
    ASSERT_EQ(std::rename((path + ".tmp").c_str(), path.c_str()), 0);
}

bool ReportedWithin(FileWatch& watch, milliseconds duration)
{
    for (const auto end = Clock::now() + duration; Clock::now() < end;) {
        if (watch.Changed())
            return true;
        std::this_thread::sleep_for(milliseconds(5));
    }
    return false;
}

// How many changes the watch reports while it is polled for the duration.
int ReportsWithin(FileWatch& watch, milliseconds duration)
{
    int reports = 0;
    for (const auto end = Clock::now() + duration; Clock::now() < end;)
        reports += ReportedWithin(watch, milliseconds(5)) ? 1 : 0;
    return reports;
}

// How many changes the watch reports for one save: the first, and any that
// follow it within a while.
int ReportsOfOneSave(FileWatch& watch)
{
    return ReportedWithin(watch, kPatience) ? 1 + ReportsWithin(watch, milliseconds(300)) : 0;
}

class FileWatchTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_TIMER), 0);
        WriteInPlace(Demo(), "<Demo/>");
        WriteInPlace(folder_.File("effects.so"), "first build");
    }
    void TearDown() override { SDL_Quit(); }

    std::string Demo() const { return folder_.File("demo.xml"); }

    ScratchDirectory folder_;
    FileWatch watch_;
};

TEST_F(FileWatchTest, AFileRenamedOntoAWatchedNameIsReportedOnce)
{
    watch_.WatchFiles({Demo()});
    SaveByRename(Demo(), "<Demo>renamed</Demo>");
    EXPECT_EQ(ReportsOfOneSave(watch_), 1);
}

TEST_F(FileWatchTest, AWriteInPlaceIsReportedOnce)
{
    watch_.WatchFiles({Demo(), folder_.File("effects.so")});
    WriteInPlace(folder_.File("effects.so"), "second build");
    EXPECT_EQ(ReportsOfOneSave(watch_), 1);
}

TEST_F(FileWatchTest, ARewrittenTargetOfAWatchedLinkIsReported)
{
    ScratchDirectory builds;
    WriteInPlace(builds.File("effects.so"), "first build");
    ASSERT_EQ(symlink(builds.File("effects.so").c_str(), folder_.File("linked.so").c_str()), 0);
    watch_.WatchFiles({folder_.File("linked.so")});

    WriteInPlace(builds.File("effects.so"), "second build");
    EXPECT_TRUE(ReportedWithin(watch_, kPatience));
    SaveByRename(builds.File("effects.so"), "third build");
    EXPECT_TRUE(ReportedWithin(watch_, kPatience));
}

TEST_F(FileWatchTest, OtherFilesInTheWatchedFolderAreNotReported)
{
    watch_.WatchFiles({Demo(), folder_.File("effects.so")});
    WriteInPlace(folder_.File("Errorlog.txt"), "a line of the log\n");
    WriteInPlace(folder_.File("music.beats"), "120 0.5\n");
    SaveByRename(folder_.File("notes.txt"), "later");
    std::remove(folder_.File("notes.txt").c_str());
    EXPECT_EQ(ReportsWithin(watch_, milliseconds(500)), 0);

    WriteInPlace(Demo(), "<Demo>saved</Demo>");
    EXPECT_TRUE(ReportedWithin(watch_, kPatience));
}

TEST_F(FileWatchTest, FilesNoLongerWatchedAreNotReported)
{
    watch_.WatchFiles({Demo(), folder_.File("effects.so")});
    watch_.WatchFiles({Demo()});
    WriteInPlace(folder_.File("effects.so"), "second build");
    EXPECT_EQ(ReportsWithin(watch_, milliseconds(500)), 0);
}

// A save in several steps (a build writing its output in pieces) is one
// change, reported once its files have been quiet for a while.
TEST_F(FileWatchTest, ABurstOfWritesIsReportedOnceAfterItEnds)
{
    watch_.WatchFiles({Demo()});
    Uint32 lastWrite = 0;
    int reportsDuringBurst = 0;
    for (int i = 0; i < 8; ++i) {
        WriteInPlace(Demo(), "<Demo>step " + std::to_string(i) + "</Demo>");
        lastWrite = SDL_GetTicks();
        reportsDuringBurst += watch_.Changed() ? 1 : 0;
    }
    EXPECT_EQ(reportsDuringBurst, 0);
    ASSERT_TRUE(ReportedWithin(watch_, kPatience));
    const Uint32 reportedAt = SDL_GetTicks();
    const int reports = 1 + ReportsWithin(watch_, milliseconds(300));
    EXPECT_EQ(reports, 1);
    // 40 ms: the quiet time the watch waits for.
    EXPECT_GE(reportedAt - lastWrite, 40u) << "reported before the files were quiet";
}

}  // namespace
