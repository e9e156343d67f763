// Saves the tool mode reloads on: a description saved broken and then
// fixed, a library rebuilt while another library uses what it produces, a
// rebuilt library whose init fails, and files in the same folders that are
// none of the demo's.
#include "description_parts.h"
#include "screen_capture.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

enum class Save { kInPlace, kByRename };

void PrintTo(Save save, std::ostream* out)
{
    *out << (save == Save::kInPlace ? "in place" : "by rename");
}

// Saves name as an editor does: written over, or written beside it and
// renamed onto it.
void SaveFile(const DemoFixture& demo, const std::string& name, const std::string& contents,
              Save save)
{
    if (save == Save::kInPlace) {
        demo.Dir().Write(name, contents);
        return;
    }
    demo.Dir().Write(name + ".new", contents);
    ASSERT_EQ(std::rename(demo.Dir().File(name + ".new").c_str(), demo.Dir().File(name).c_str()),
              0);
}

// One event of a recording library all along, its parameter param.
std::string RecorderDemo(int param, const std::string& library = "recorder")
{
    return "<Demo>\n" + RecorderVariantLibrary(library) + "\n<Settings " + Settings(60000) +
           "/>\n" + Track(Event(library + ".so", "Effect1", 0, 60000, Const(param))) +
           "\n</Demo>\n";
}

const char kWaitingFrame[] = "recorder Effect1 phase=1";

// One event of the recording library all along, its parameter 5.
void WriteRecorderDemo(const DemoFixture& demo)
{
    demo.AddLibrary("recorder");
    demo.WriteDisplayConfig(kSmallWindow);
    demo.Dir().Write("demo.xml", RecorderDemo(5));
}

class DescriptionReload : public testing::TestWithParam<Save> {};

}  // namespace

TEST_P(DescriptionReload, ABrokenSaveKeepsTheOldDemoAndAFixedOnePlays)
{
    DemoFixture demo;
    WriteRecorderDemo(demo);
    ToolRun tool(demo);
    ASSERT_TRUE(tool.Started()) << demo.Log();

    // The Event element on line 4 lacks its end.
    SaveFile(demo, "demo.xml",
             "<Demo>\n" + std::string(kRecorderLibrary) + "\n<Settings " + Settings(60000) +
                 "/>\n<Track><Event LibraryFileName=\"recorder.so\" FunctionName=\"Effect1\" "
                 "StartTime=\"0\" EndTime=\"60000\">" + Const(9) + "</Track>\n</Demo>\n",
             GetParam());
    ASSERT_TRUE(tool.WaitForLogLines(kReloadLine, 1)) << demo.Log();
    ASSERT_TRUE(tool.WaitForMoreRecords(kWaitingFrame, 5)) << "the old demo stopped";
    EXPECT_EQ(tool.LogLines("demo.xml, line 4, column "), 1u) << demo.Log();
    EXPECT_EQ(tool.LogLines("The XML file is corrupt in some way."), 1u) << demo.Log();
    EXPECT_TRUE(Matching(demo.Record(), "recorder Morvex_Quit").empty());
    EXPECT_TRUE(Matching(demo.Record(), "params=9").empty());

    SaveFile(demo, "demo.xml", RecorderDemo(8), GetParam());
    ASSERT_TRUE(tool.WaitForLogLines(kReloadLine, 2)) << demo.Log();
    ASSERT_TRUE(tool.WaitForMoreRecords(kWaitingFrame, 3));
    EXPECT_EQ(tool.Quit().exitCode, 0);

    const std::vector<std::string> record = demo.Record();
    EXPECT_EQ(Matching(record, "recorder Morvex_Init").size(), 2u);
    EXPECT_EQ(Matching(record, "recorder Morvex_Quit").size(), 2u);
    // The old event ends when the new description takes over, which starts
    // its own event at the time the old one had reached.
    EXPECT_EQ(Matching(record, "phase=-1").size(), 1u);
    const auto started = Matching(record, "phase=0");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_NE(started[0].find("params=5"), std::string::npos);
    EXPECT_NE(started[1].find("params=8"), std::string::npos);
    EXPECT_EQ(started[1].find("elapsed=0 "), std::string::npos) << started[1];
    const auto last = Matching(record, kWaitingFrame).back();
    EXPECT_NE(last.find("params=8"), std::string::npos) << last;
}

// Libraries that can reset themselves and whose files did not change stay
// loaded: the new description's events are played by the same code.
TEST(DescriptionReloadInPlace, TheOldEventsEndAndTheNewOnesPlayAfterAReset)
{
    DemoFixture demo;
    demo.AddLibrary("resetter");
    demo.WriteDisplayConfig(kSmallWindow);
    demo.Dir().Write("demo.xml", RecorderDemo(5, "resetter"));
    ToolRun tool(demo);
    ASSERT_TRUE(tool.Started()) << demo.Log();

    demo.Dir().Write("demo.xml", RecorderDemo(8, "resetter"));
    ASSERT_TRUE(tool.WaitForLogLines(kReloadLine, 1)) << demo.Log();
    ASSERT_TRUE(tool.WaitForMoreRecords("resetter Effect1 phase=1", 3));
    EXPECT_EQ(tool.Quit().exitCode, 0);

    const std::vector<std::string> record = demo.Record();
    EXPECT_EQ(Matching(record, "resetter Morvex_Init").size(), 1u);
    EXPECT_EQ(Matching(record, "resetter Morvex_Reset").size(), 1u);
    EXPECT_EQ(Matching(record, "resetter Morvex_Quit").size(), 1u);
    EXPECT_EQ(Matching(record, "phase=-1").size(), 1u);
    const auto started = Matching(record, "phase=0");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_NE(started[0].find("params=5"), std::string::npos);
    EXPECT_NE(started[1].find("params=8"), std::string::npos);
    EXPECT_NE(Matching(record, "resetter Effect1 phase=1").back().find("params=8"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Tool, DescriptionReload, testing::Values(Save::kInPlace, Save::kByRename),
                         [](const auto& info) {
                             return info.param == Save::kInPlace ? "InPlace" : "ByRename";
                         });

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
const ScreenColor kRed{0xC0, 0x20, 0x20};
const ScreenColor kBlue{0x20, 0x20, 0xC0};

// A pixel far from the overlay's panel, which is drawn in the top-left corner.
ScreenColor ProbeColor(const DemoFixture& demo)
{
    const ScreenPicture picture = CaptureScreen(kWidth, kHeight, demo.Dir().File("screen.rgb"));
    return picture.Empty() ? ScreenColor{-1, -1, -1} : picture.At(kWidth - 20, kHeight - 20);
}

// The picture follows a frame late on a loaded machine: waits for it.
ScreenColor WaitForColor(const DemoFixture& demo, const ScreenColor& wanted)
{
    ScreenColor seen = ProbeColor(demo);
    for (int attempt = 0; attempt < 50 && !(seen == wanted); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        seen = ProbeColor(demo);
    }
    return seen;
}

// A build of the texture producer takes the place of "palette.so", as a
// build system puts its output in place: written beside it and renamed.
void InstallPalette(const DemoFixture& demo, const std::string& build,
                    const std::string& palette = "palette.so")
{
    const std::string next = demo.Dir().File(palette + ".next");
    std::filesystem::copy_file(std::string(MORVEX_EFFECT_LIBS_DIR) + "/palette_" + build + ".so",
                               next, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(next, demo.Dir().File(palette));
}

// The producer's texture drawn over the whole window by another library;
// with fresh, in a directory that has none of their files yet. palette is
// the producer's file, from the demo's directory.
void WritePaletteDemo(const DemoFixture& demo, bool fresh = true,
                      const std::string& palette = "palette.so")
{
    if (fresh) {
        demo.AddLibrary("recorder");
        demo.AddLibrary("texture_reader");
        InstallPalette(demo, "red", palette);
        demo.WriteDisplayConfig(kSmallWindow);
    }
    demo.WriteDescription(std::string(kRecorderLibrary) +
                              "<Library FileName=\"" + palette + "\"/>"
                              "<Library FileName=\"texture_reader.so\">" +
                              FunctionDeclaration("DrawTexture", 1) + "</Library>",
                          Settings(60000),
                          Track(Event("recorder.so", "Effect0", 0, 60000)) +
                              Track(Event("texture_reader.so", "DrawTexture", 0, 60000,
                                          Const(0))) +
                              "<Texts><Text>swatch</Text></Texts>");
}

}  // namespace

TEST(LibraryReload, ARebuiltProducerIsDrawnByItsConsumerAndAFailedInitWaitsForTheNextBuild)
{
    if (PlayerKeepsModulesLoaded())
        GTEST_SKIP() << "every module stays loaded in this build, so none can be loaded anew";
    DemoFixture demo;
    WritePaletteDemo(demo);
    ToolRun tool(demo);
    ASSERT_TRUE(tool.Started()) << demo.Log();
    EXPECT_EQ(WaitForColor(demo, kRed), kRed) << demo.Log();

    InstallPalette(demo, "blue");
    ASSERT_TRUE(tool.WaitForLogLines(kReloadLine, 1)) << demo.Log();
    EXPECT_EQ(WaitForColor(demo, kBlue), kBlue) << demo.Log();

    // A build whose init fails is reported as at the start, and the player
    // waits for the next one.
    InstallPalette(demo, "failing");
    ASSERT_TRUE(tool.WaitForLogLines(kReloadLine, 2)) << demo.Log();
    EXPECT_EQ(tool.LogLines(" *** Library palette.so failed init! "), 1u) << demo.Log();
    EXPECT_EQ(tool.LogLines("Something went horribly wrong.  Stopped at step '5'."), 1u)
        << demo.Log();

    InstallPalette(demo, "red");
    ASSERT_TRUE(tool.WaitForLogLines(kReloadLine, 3)) << demo.Log();
    EXPECT_EQ(WaitForColor(demo, kRed), kRed) << demo.Log();
    EXPECT_EQ(tool.Quit().exitCode, 0);

    // Every build was loaded anew: its init ran, and the one that failed
    // left no quit behind. The library before it was quit again after the
    // failure, as at a failed start.
    const std::vector<std::string> record = demo.Record();
    EXPECT_EQ(Matching(record, "palette Morvex_Init").size(), 4u);
    EXPECT_EQ(Matching(record, "palette Morvex_Quit").size(), 3u);
    EXPECT_EQ(Matching(record, "recorder Morvex_Init").size(), 4u);
    EXPECT_EQ(Matching(record, "recorder Morvex_Quit").size(), 4u);
    EXPECT_EQ(demo.Log().find("could not find the texture"), std::string::npos) << demo.Log();
    EXPECT_EQ(demo.Log().find("stays loaded"), std::string::npos) << demo.Log();
}

// A library that a saved description brings in and whose init fails is
// watched like the others: its next build is seen.
TEST(LibraryReload, ANewLibraryWhoseInitFailsIsWatchedForItsNextBuild)
{
    if (PlayerKeepsModulesLoaded())
        GTEST_SKIP() << "every module stays loaded in this build, so none can be loaded anew";
    DemoFixture demo;
    WriteRecorderDemo(demo);
    demo.AddLibrary("texture_reader");
    InstallPalette(demo, "failing");
    ToolRun tool(demo);
    ASSERT_TRUE(tool.Started()) << demo.Log();

    WritePaletteDemo(demo, false);
    ASSERT_TRUE(tool.WaitForLogLines(kReloadLine, 1)) << demo.Log();
    EXPECT_EQ(tool.LogLines(" *** Library palette.so failed init! "), 1u) << demo.Log();

    InstallPalette(demo, "blue");
    ASSERT_TRUE(tool.WaitForLogLines(kReloadLine, 2)) << demo.Log();
    EXPECT_EQ(WaitForColor(demo, kBlue), kBlue) << demo.Log();
    EXPECT_EQ(tool.Quit().exitCode, 0);
}

// A build that deletes its output before it writes the new one, in a
// folder of its own: the reload in between cannot load the library, and the
// folder it was loaded from is still watched for the new build.
TEST(LibraryReload, ALibraryMissingForAMomentIsWatchedWhereItWas)
{
    if (PlayerKeepsModulesLoaded())
        GTEST_SKIP() << "every module stays loaded in this build, so none can be loaded anew";
    DemoFixture demo;
    std::filesystem::create_directory(demo.Dir().File("build"));
    WritePaletteDemo(demo, true, "build/palette.so");
    ToolRun tool(demo);
    ASSERT_TRUE(tool.Started()) << demo.Log();
    EXPECT_EQ(WaitForColor(demo, kRed), kRed) << demo.Log();

    std::filesystem::remove(demo.Dir().File("build/palette.so"));
    ASSERT_TRUE(tool.WaitForLogLines(kReloadLine, 1)) << demo.Log();
    InstallPalette(demo, "blue", "build/palette.so");
    ASSERT_TRUE(tool.WaitForLogLines(kReloadLine, 2)) << demo.Log();
    EXPECT_EQ(WaitForColor(demo, kBlue), kBlue) << demo.Log();
    EXPECT_EQ(tool.Quit().exitCode, 0);
}

TEST(UnrelatedSave, OtherFilesInTheDemosFolderDoNotReload)
{
    DemoFixture demo;
    WriteRecorderDemo(demo);
    ToolRun tool(demo);
    ASSERT_TRUE(tool.Started()) << demo.Log();

    // The seek writes the player's own log in the same folder.
    tool.Press("Right");
    ASSERT_TRUE(tool.WaitForLogLines(kSeekLine, 1)) << demo.Log();
    demo.Dir().Write("music.beats", "120 0.5\n");
    SaveFile(demo, "notes.txt", "to do", Save::kByRename);
    SaveFile(demo, "recorder.so.txt", "not the library", Save::kInPlace);
    // Frames played well after the watch's quiet time would have followed a
    // reload.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(tool.WaitForMoreRecords(kWaitingFrame, 30));
    EXPECT_EQ(tool.LogLines(kReloadLine), 0u) << demo.Log();

    // The same save of the description itself is seen.
    demo.Dir().Write("demo.xml", RecorderDemo(5));
    EXPECT_TRUE(tool.WaitForLogLines(kReloadLine, 1)) << demo.Log();
    EXPECT_EQ(tool.Quit().exitCode, 0);
    EXPECT_EQ(tool.LogLines(kReloadLine), 1u) << demo.Log();
}
