/*
 * Checks the reader of the display settings by writing small ini texts to disk, loading them into
 * a DisplayConfig and comparing its fields and the log. The fixture provides a fresh folder, an
 * open log and a record filled with defaults, so a test states just what should differ from them.
 * Parameterised suites build on that fixture with tables of accepted and refused texts. One test
 * takes its text from the README, which keeps the documented example loadable.
 */
#include "display_config.h"
#include "log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class DisplayConfigLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run side by side apart. Tests in one process
        // reuse the name, which works because TearDown removes the folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("display-config-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        OpenLog((dir_ / "log.txt").c_str());
        DisplayConfigDefaults(&config_);
    }
    void TearDown() override
    {
        CloseLog();
        std::filesystem::remove_all(dir_);
    }

    int Load(const std::string& contents)
    {
        const auto path = dir_ / "SDL.ini";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before DisplayConfigLoad opens it.
        std::ofstream(path) << contents;
        return DisplayConfigLoad(path.c_str(), &config_);
    }

    // Reads the log while it is still open, so a message counts here once it has reached the file.
    std::string Log()
    {
        std::ifstream in(dir_ / "log.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path dir_;
    DisplayConfig config_;
};

}  // namespace

TEST_F(DisplayConfigLoadTest, DefaultsOpenAWindowWithAudio)
{
    EXPECT_EQ(config_.initFlags, 0x31u);
    EXPECT_EQ(config_.width, 800);
    EXPECT_EQ(config_.height, 600);
    EXPECT_EQ(config_.videoDriver, nullptr);
    EXPECT_EQ(config_.audioDriver, nullptr);
}

TEST_F(DisplayConfigLoadTest, ReadsEveryKeyOverTheDefaults)
{
    // The key driver occurs in both sections with different values, so a key has to be taken
    // together with its section.
    ASSERT_EQ(Load("; a comment\n"
                   "[video]\n"
                   "width = 1280\n  height=720  \n"
                   "depth = 24\nfullscreen = yes\ndriver = x11\n"
                   "# another comment\n"
                   "[audio]\n"
                   "enabled = no\nrate = 22050\nchannels = 1\n"
                   "format = u8\nbuffer = 1024\ndriver = disk\n"),
              0);
    EXPECT_EQ(config_.width, 1280);
    EXPECT_EQ(config_.height, 720);
    EXPECT_EQ(config_.depth, 24);
    EXPECT_TRUE(config_.videoFlags & SDL_FULLSCREEN);
    EXPECT_STREQ(config_.videoDriver, "x11");
    // Turning audio off clears bit 0x10, SDL_INIT_AUDIO, in the default 0x31, which leaves 0x21.
    EXPECT_EQ(config_.initFlags, 0x21u);
    EXPECT_EQ(config_.audioRate, 22050);
    EXPECT_EQ(config_.audioChannels, 1);
    EXPECT_EQ(config_.audioFormat, AUDIO_U8);
    EXPECT_EQ(config_.audioBuffer, 1024);
    EXPECT_STREQ(config_.audioDriver, "disk");
}

// The example that the README gives for "SDL.ini": its indented block that
// begins with the comment naming the file.
std::string ReadmeExample()
{
    std::ifstream readme(std::string(MORVEX_SOURCE_DIR) + "/README.md");
    std::string example;
    bool inside = false;
    for (std::string line; std::getline(readme, line);) {
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test. It skips lines until the block opens.
        if (!inside && line.rfind("    ; SDL.ini", 0) != 0)
            continue;
        // A blank line doesn't end the block; the first line with text and less than four spaces
        // of indent does.
        if (!line.empty() && line.rfind("    ", 0) != 0)
            break;
        inside = true;
        example += (line.empty() ? line : line.substr(4)) + "\n";
    }
    return example;
}

TEST_F(DisplayConfigLoadTest, TheReadmeExampleLoadsAsItStands)
{
    const std::string example = ReadmeExample();
    // An empty text would load with result 0, so a README that can't be opened or a block that
    // isn't found has to be caught here.
    ASSERT_NE(example.find("[audio]"), std::string::npos) << example;
    ASSERT_EQ(Load(example), 0) << Log();
    EXPECT_EQ(config_.width, 800);
    EXPECT_EQ(config_.depth, 32);
    EXPECT_EQ(config_.videoDriver, nullptr);
    EXPECT_EQ(config_.audioDriver, nullptr);
    EXPECT_EQ(config_.audioBuffer, 2048);
    EXPECT_EQ(Log(), "");
}

struct CommentCase {
    const char* name;
    const char* contents;
    int32_t width;
    const char* videoDriver;  // null: SDL's own choice
};

void PrintTo(const CommentCase& c, std::ostream* out)
{
    *out << c.name;
}

class DisplayConfigComments : public DisplayConfigLoadTest,
                              public ::testing::WithParamInterface<CommentCase> {};

TEST_P(DisplayConfigComments, AreNotPartOfTheValues)
{
    const CommentCase& c = GetParam();
    ASSERT_EQ(Load(c.contents), 0) << Log();
    EXPECT_EQ(config_.width, c.width);
    if (c.videoDriver)
        EXPECT_STREQ(config_.videoDriver, c.videoDriver);
    else
        EXPECT_EQ(config_.videoDriver, nullptr);
}

// The hash in x11#2 stays in the value because no blank precedes it, whereas one after a space or
// tab starts a comment. A driver followed by nothing but a comment loads as null. The three bytes
// before [video] are a UTF-8 byte order mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayConfigComments,
    ::testing::Values(
        CommentCase{"SemicolonAfterAValue", "[video]\nwidth = 640 ; pixels\n", 640, nullptr},
        CommentCase{"HashAfterAValue", "[video]\nwidth = 640\t# pixels\n", 640, nullptr},
        CommentCase{"OnlyACommentAfterTheSign", "[video]\ndriver =   ; empty: SDL chooses\n", 800,
                    nullptr},
        CommentCase{"OnlyAHashCommentAfterTheSign", "[video]\ndriver = # SDL chooses\n", 800,
                    nullptr},
        CommentCase{"CommentAfterASection", "[video] # the window\nwidth = 320\n", 320, nullptr},
        CommentCase{"HashInsideAValue", "[video]\ndriver = x11#2\n", 800, "x11#2"},
        CommentCase{"ByteOrderMark", "\xEF\xBB\xBF[video]\nwidth = 1024\n", 1024, nullptr},
        CommentCase{"WindowsLineEnds", "[video]\r\nwidth = 720 ; px\r\n", 720, nullptr},
        CommentCase{"IndentedLines", "[video]\n  width = 640\n\theight = 480\n", 640, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayConfigLoadTest, AnEmptyFileKeepsTheDefaults)
{
    ASSERT_EQ(Load(""), 0);
    EXPECT_EQ(config_.width, 800);
}

TEST_F(DisplayConfigLoadTest, MissingFileFailsWithAReason)
{
    EXPECT_EQ(DisplayConfigLoad((dir_ / "absent.ini").c_str(), &config_), -1);
    EXPECT_NE(Log().find("Couldn't read the display configuration: cannot open"),
              std::string::npos);
}

class DisplayConfigMalformed : public DisplayConfigLoadTest,
                               public ::testing::WithParamInterface<const char*> {};

// A refused file must not change the record, even through its good lines. In the last case enabled
// = no precedes height = 1.5; applied at once it would leave initFlags at 0x21, but 0x31 is
// expected.
TEST_P(DisplayConfigMalformed, FailsAndLeavesTheRecordAlone)
{
    EXPECT_EQ(Load(GetParam()), -1);
    EXPECT_EQ(config_.width, 800);
    EXPECT_EQ(config_.initFlags, 0x31u);
    EXPECT_NE(Log().find("Couldn't read the display configuration: "), std::string::npos);
}

struct FirstBadLineCase {
    const char* name;
    std::string contents;
    const char* reason;  // after "<path> "
};

void PrintTo(const FirstBadLineCase& c, std::ostream* out)
{
    *out << c.name;
}

class DisplayConfigFirstBadLine : public DisplayConfigLoadTest,
                                  public ::testing::WithParamInterface<FirstBadLineCase> {};

// The reason names the file, the line and the key, for the first bad line
// in the order of the file.
TEST_P(DisplayConfigFirstBadLine, IsTheOneReported)
{
    const FirstBadLineCase& c = GetParam();
    EXPECT_EQ(Load(c.contents), -1);
    // Comparing the whole log also proves that later bad lines add no message of their own.
    EXPECT_EQ(Log(), "Couldn't read the display configuration: " + (dir_ / "SDL.ini").string() +
                         " " + c.reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayConfigFirstBadLine,
    ::testing::Values(
        FirstBadLineCase{"BadValue", "[video]\nwidth = 800\n\nheight = tall ; px\n",
                         "line 4: bad value \"tall\" for key height in [video]"},
        FirstBadLineCase{"FirstInFileOrderNotInKeyOrder",
                         "[video]\nwidth = wide\n[audio]\nbuffer = big\n",
                         "line 2: bad value \"wide\" for key width in [video]"},
        FirstBadLineCase{"LaterSectionFirst", "[video]\ndepth = 12345\n[audio]\nrate = 0\n",
                         "line 2: bad value \"12345\" for key depth in [video]"},
        FirstBadLineCase{"UnknownKey", "; settings\n[video]\nwidht = 640\nwidth = x\n",
                         "line 3: unknown key widht in [video]"},
        FirstBadLineCase{"KeyBeforeAnySection", "width = 640\n",
                         "line 1: unknown key width (before any section)"},
        FirstBadLineCase{"UnreadableLineBeforeABadValue", "[video]\njust text\nwidth = x\n",
                         "line 2: cannot read \"just text\""},
        FirstBadLineCase{"BadValueBeforeAnUnreadableLine", "[video]\nwidth = x\n[audio\n",
                         "line 2: bad value \"x\" for key width in [video]"},
        FirstBadLineCase{"UnclosedSection", "; top\n[video\nwidth = 640\n",
                         "line 2: cannot read \"[video\""},
        FirstBadLineCase{"OverlongLine",
                         "[video]\nwidth = 640\n; " + std::string(300, 'x') + "\n",
                         "line 3: the line is longer than the 198 characters allowed"}),
    [](const auto& info) { return std::string(info.param.name); });

// A width must be a positive whole number without trailing text, and 99999999999999999999 doesn't
// fit in 64 bits. An empty width is refused, though an empty driver is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayConfigMalformed,
    ::testing::Values("[video]\nwidth = 1024x\n", "[video]\nwidth = 0\n",
                      "[video]\nwidth = -640\n", "[video]\nwidth =\n",
                      "[video]\nwidth = 99999999999999999999\n",
                      "[video]\nfullscreen = maybe\n", "[audio]\nformat = s24\n",
                      "[audio]\nchannels = 3\n", "[video]\nwidht = 640\n",
                      "width = 640\n", "[video\nwidth = 640\n", "[video]\njust text\n",
                      "[audio]\nenabled = no\n[video]\nheight = 1.5\n"));
