// The display configuration records of the setup window: the one it opens
// itself with, and what the choices write for the demo.

#include "setup_controller.h"
#include "setup_display_config.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(SetupWindowConfig, IsAVideoOnlyDoubleBufferedOpenGLWindowOf320By240)
{
    DisplayConfig defaults;
    DisplayConfigDefaults(&defaults);
    DisplayConfig config;
    ConfigureSetupWindow(config);
    EXPECT_EQ(config.initFlags, 0x20u);
    EXPECT_EQ(config.width, 320);
    EXPECT_EQ(config.height, 240);
    EXPECT_EQ(config.depth, defaults.depth);
    EXPECT_EQ(config.videoFlags,
              (defaults.videoFlags & ~static_cast<uint32_t>(SDL_FULLSCREEN)) | SDL_DOUBLEBUF |
                  SDL_OPENGL);
    EXPECT_EQ(config.videoDriver, defaults.videoDriver);
    EXPECT_EQ(config.audioRate, defaults.audioRate);
    EXPECT_EQ(config.audioChannels, defaults.audioChannels);
    EXPECT_EQ(config.audioFormat, defaults.audioFormat);
    EXPECT_EQ(config.audioBuffer, defaults.audioBuffer);
    EXPECT_EQ(config.audioDriver, defaults.audioDriver);
}

struct DemoCase {
    const char* name;
    bool fullscreen;
    int32_t width, height;
    uint32_t callerFlags;  // what the record held before
    uint32_t videoFlags;   // what it holds after
};

void PrintTo(const DemoCase& c, std::ostream* out)
{
    *out << c.name;
}

class DemoConfig : public ::testing::TestWithParam<DemoCase> {};

// Whatever was chosen, the demo gets timer, audio and video, 32 bits, 44100
// Hz stereo 16-bit audio with a 4096-sample buffer and SDL's own drivers;
// SDL_OPENGL stays the start-up's to set.
TEST_P(DemoConfig, CarriesTheChoices)
{
    const DemoCase& c = GetParam();
    SetupController choices(255, 1.0);
    choices.fullscreen = c.fullscreen;
    choices.width = c.width;
    choices.height = c.height;
    DisplayConfig config;
    DisplayConfigDefaults(&config);
    config.videoFlags = c.callerFlags;
    config.videoDriver = "x11";
    config.audioDriver = "alsa";
    WriteDemoConfig(choices, config);
    EXPECT_EQ(config.initFlags, 0x31u);
    EXPECT_EQ(config.width, c.width);
    EXPECT_EQ(config.height, c.height);
    EXPECT_EQ(config.depth, 32);
    EXPECT_EQ(config.videoFlags, c.videoFlags);
    EXPECT_EQ(config.videoDriver, nullptr);
    EXPECT_EQ(config.audioRate, 44100);
    EXPECT_EQ(config.audioChannels, 2);
    EXPECT_EQ(config.audioFormat, 0x8010);
    EXPECT_EQ(config.audioBuffer, 4096);
    EXPECT_EQ(config.audioDriver, nullptr);
}

constexpr uint32_t kAlways = SDL_DOUBLEBUF | SDL_HWSURFACE;

INSTANTIATE_TEST_SUITE_P(
    Rows, DemoConfig,
    ::testing::Values(
        DemoCase{"FullScreenByDefault", true, 1280, 1024, SDL_HWSURFACE | SDL_DOUBLEBUF,
                 kAlways | SDL_FULLSCREEN},
        DemoCase{"Unchecked", false, 640, 480, SDL_HWSURFACE | SDL_DOUBLEBUF | SDL_FULLSCREEN,
                 kAlways},
        DemoCase{"OtherBitsKept", false, 1600, 900, SDL_NOFRAME | SDL_ANYFORMAT,
                 kAlways | SDL_NOFRAME | SDL_ANYFORMAT},
        DemoCase{"OpenGLLeftToTheStartUp", true, 1680, 1050, SDL_OPENGL,
                 kAlways | SDL_FULLSCREEN}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
