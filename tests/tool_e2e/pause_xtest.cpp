// Space in the tool mode stops the picture and the music where they are,
// and a second press goes on from exactly there.
#include "description_parts.h"
#include "played_demo.h"
#include "tool_player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <thread>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kRate = 22050;

// A square turning a full turn every 5 s over a grey ground.
std::string SpinningSquare()
{
    return Track(Event("shapes.so", "SpinQuad", 0, 60000,
                       "<param start=\"0\" end=\"4320000\"/>" +
                           Consts({600, 250, 200, 40}))) +
           Track(Event("shapes.so", "ClearScreen", 0, 60000, Consts({60, 60, 60})));
}

const char kShapesLibrary[] =
    "<Library FileName=\"shapes.so\">"
    "<Function Name=\"ClearScreen\"><Param Name=\"r\"/><Param Name=\"g\"/><Param Name=\"b\"/>"
    "</Function><Function Name=\"SpinQuad\"><Param Name=\"angle\"/><Param Name=\"size\"/>"
    "<Param Name=\"r\"/><Param Name=\"g\"/><Param Name=\"b\"/></Function></Library>";

void Sleep(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

TEST(ToolPause, TwoPausedFramesAreIdentical)
{
    DemoFixture demo;
    demo.AddLibrary("shapes");
    demo.AddSetupFont();
    demo.WriteDisplayConfig(kSmallWindow);
    demo.WriteDescription(kShapesLibrary, Settings(60000), SpinningSquare());
    auto player = demo.Start(ToolArguments());
    ASSERT_TRUE(WaitUntilToolAnswers(demo)) << demo.Log();
    PressKeys({"F2"});
    Sleep(300);
    // Playing, the square turns between two pictures.
    const ScreenPicture playing = WindowPicture(demo, kWidth, kHeight);
    Sleep(300);
    EXPECT_GT(Difference(playing, WindowPicture(demo, kWidth, kHeight)).pixels, 100);

    PressKeys({"space"});
    Sleep(1000);
    const ScreenPicture first = WindowPicture(demo, kWidth, kHeight);
    Sleep(700);
    const ScreenPicture second = WindowPicture(demo, kWidth, kHeight);
    EXPECT_EQ(Difference(first, second).pixels, 0) << Difference(first, second);
    EXPECT_EQ(EndWithEscape(demo, *player).exitCode, 0);
}

// A WAV whose every sample pair names its own position: the left channel
// counts up to 30000 and starts again, the right counts the rounds; neither
// is ever 0, which is what silence is.
void WritePositionMusic(const std::string& path, int seconds)
{
    const uint32_t frames = static_cast<uint32_t>(seconds) * kRate;
    std::ofstream out(path, std::ios::binary);
    auto word = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    out << "RIFF";
    word(36 + frames * 4, 4);
    out << "WAVEfmt ";
    word(16, 4), word(1, 2), word(2, 2), word(kRate, 4), word(kRate * 4, 4), word(4, 2),
        word(16, 2);
    out << "data";
    word(frames * 4, 4);
    for (uint32_t i = 0; i < frames; ++i)
        word(1000 + i % 30000, 2), word(1000 + i / 30000, 2);
}

struct HeardMusic {
    long silentBetween = 0;  // the longest silence between two sounding frames
    long discontinuities = 0; // sounding frames that do not follow the one before
    long sounding = 0;
    long afterSilence = 0;   // sounding frames after the longest silence
};

HeardMusic Listen(const std::string& raw)
{
    HeardMusic heard;
    long lastPosition = -1, lastSounding = -1, silenceEnd = -1;
    const long frames = static_cast<long>(raw.size() / 4);
    for (long frame = 0; frame < frames; ++frame) {
        auto sample = [&](int channel) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(raw.data() + frame * 4);
            return static_cast<int16_t>(bytes[channel * 2] | bytes[channel * 2 + 1] << 8);
        };
        if (sample(0) == 0 && sample(1) == 0)
            continue;
        const long position = long{sample(1) - 1000} * 30000 + (sample(0) - 1000);
        if (lastPosition >= 0 && position != lastPosition + 1)
            ++heard.discontinuities;
        if (lastSounding >= 0 && frame - lastSounding - 1 > heard.silentBetween) {
            heard.silentBetween = frame - lastSounding - 1;
            silenceEnd = frame;
        }
        lastPosition = position;
        lastSounding = frame;
        ++heard.sounding;
    }
    heard.afterSilence = silenceEnd < 0 ? 0 : lastSounding - silenceEnd + 1;
    return heard;
}

TEST(ToolPause, MusicStopsAndGoesOnAtTheSameSample)
{
    DemoFixture demo;
    demo.AddLibrary("recorder");
    demo.AddSetupFont();
    demo.WriteDisplayConfig("[video]\nwidth = 320\nheight = 240\n[audio]\nrate = 22050\n"
                            "channels = 2\nformat = s16\nbuffer = 512\n");
    WritePositionMusic(demo.Dir().File("music.wav"), 20);
    demo.WriteDescription(kRecorderLibrary, Settings(20000, true, "music.wav"),
                          Track(Event("recorder.so", "Effect0", 0, 20000)));
    auto player = demo.Start(ToolArguments(), {"SDL_AUDIODRIVER=disk",
                                               "SDL_DISKAUDIOFILE=" + demo.Dir().File("audio.raw"),
                                               "SDL_DISKAUDIODELAY=23"});
    ASSERT_TRUE(demo.WaitForRecord("Effect0 phase=1"));
    Sleep(1000);
    PressKeys({"space"});
    Sleep(1500);
    PressKeys({"space"});
    Sleep(1000);
    EXPECT_EQ(EndWithEscape(demo, *player).exitCode, 0);

    const HeardMusic heard = Listen(demo.Dir().Read("audio.raw"));
    SCOPED_TRACE(testing::Message() << heard.sounding << " frames sounded, "
                                    << heard.afterSilence << " of them after a silence of "
                                    << heard.silentBetween << ", " << heard.discontinuities
                                    << " out of their order");
    EXPECT_GT(heard.sounding, kRate / 2) << "the music was not heard";
    // A pause of 1.5 s at about the device's pace: most of it silent.
    EXPECT_GT(heard.silentBetween, kRate / 2);
    EXPECT_GT(heard.afterSilence, kRate / 4) << "the music did not go on";
    EXPECT_EQ(heard.discontinuities, 0);
    EXPECT_EQ(OtherLogLines(demo), std::vector<std::string>{});
}

}  // namespace
