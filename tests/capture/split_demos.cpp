/*
 * Lays out demo directories under fixed file names and checks a split capture's output against
 * that of a single process. Preparation comes first, then a capture run with arguments extended
 * through With, then a comparison by file bytes or by probed and decoded media.
 */
#include "split_demos.h"

#include "capture_run.h"
#include "description_parts.h"
#include "music_script.h"

#include <gtest/gtest.h>

void PrepareEndedFlock(const DemoFixture& demo)
{
    demo.LinkFile(FLOCK_MODULE, "Flock.so");
    demo.LinkFile(KELVANE_MODULE, "Kelvane.so");
    demo.LinkFile(std::string(MORVEX_SOURCE_DIR) + "/tests/capture/flock-ended.xml", "demo.xml");
    // A failed ASSERT only leaves this function: the display config is then not written, and the
    // caller goes on unless it checks for the failure.
    ASSERT_TRUE(MakeMusic({demo.Dir().File("flock-120bpm.ogg"), "20"}));
    demo.WriteDisplayConfig(kSmallWindow);
}

void PrepareKelvaneDemo(const DemoFixture& demo)
{
    PrepareGoldenDemo(demo);
    demo.Dir().Write("demo.xml", GoldenDescription());
}

std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

std::vector<std::string> DifferingFiles(const std::string& one, const std::string& other)
{
    std::vector<std::string> differing;
    const auto names = FilesIn(one);
    // A file found only in other is reported by this entry alone, since the loop walks the names
    // of one.
    if (names != FilesIn(other))
        differing.push_back("the names");
    for (const std::string& name : names)
        if (ReadWholeFile(one + "/" + name) != ReadWholeFile(other + "/" + name))
            differing.push_back(name);
    return differing;
}

const std::vector<std::string> kVideoArguments{"--quiet", "--size", "160x120", "--fps", "30",
                                               "--end",   "3000",   "demo.xml"};

void ExpectTheVideoOfOneProcess(const DemoFixture& demo, const std::string& one,
                                const std::string& joined)
{
    const MediaInfo single = ProbeMedia(demo.Dir().File(one));
    const MediaInfo split = ProbeMedia(demo.Dir().File(joined));
    // The fixed count, 3 s x 30 + 1 for the frame at 0, catches both videos being short alike.
    EXPECT_EQ(single.videoFrames, 91);
    EXPECT_EQ(split.videoFrames, single.videoFrames);
    // One frame lasts about 0.033 s, so even a single frame's difference in length exceeds this
    // tolerance.
    EXPECT_NEAR(split.videoSeconds, single.videoSeconds, 0.002);
    ASSERT_TRUE(split.audio);
    EXPECT_NEAR(split.audioSeconds, split.videoSeconds, 0.1);
    EXPECT_TRUE(DecodesCleanly(demo.Dir().File(joined)));
    EXPECT_EQ(DecodedSound(demo.Dir().File(joined), 22050),
              DecodedSound(demo.Dir().File(one), 22050))
        << "the music is muxed in as in one process";
}
