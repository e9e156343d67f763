#include "display_config.h"
#include "log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class DisplayConfigLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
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
        std::ofstream(path) << contents;
        return DisplayConfigLoad(path.c_str(), &config_);
    }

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
    EXPECT_EQ(config_.initFlags, 0x21u);
    EXPECT_EQ(config_.audioRate, 22050);
    EXPECT_EQ(config_.audioChannels, 1);
    EXPECT_EQ(config_.audioFormat, AUDIO_U8);
    EXPECT_EQ(config_.audioBuffer, 1024);
    EXPECT_STREQ(config_.audioDriver, "disk");
}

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

TEST_P(DisplayConfigMalformed, FailsAndLeavesTheRecordAlone)
{
    EXPECT_EQ(Load(GetParam()), -1);
    EXPECT_EQ(config_.width, 800);
    EXPECT_EQ(config_.initFlags, 0x31u);
    EXPECT_NE(Log().find("Couldn't read the display configuration: "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayConfigMalformed,
    ::testing::Values("[video]\nwidth = 1024x\n", "[video]\nwidth = 0\n",
                      "[video]\nwidth = -640\n", "[video]\nwidth =\n",
                      "[video]\nwidth = 99999999999999999999\n",
                      "[video]\nfullscreen = maybe\n", "[audio]\nformat = s24\n",
                      "[audio]\nchannels = 3\n", "[video]\nwidht = 640\n",
                      "width = 640\n", "[video\nwidth = 640\n", "[video]\njust text\n",
                      "[audio]\nenabled = no\n[video]\nheight = 1.5\n"));
