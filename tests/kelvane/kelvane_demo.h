#pragma once

// Demos of Kelvane's effects played by the real player under Xvfb: the
// description's pieces as XML text, and a demo directory with Kelvane.so,
// the recording test library (which tells when frames are being drawn) and,
// when asked, the test 'SWRM' producer swarms.so.

#include "demo_fixture.h"
#include "kelvane_host.h"
#include "screen_capture.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

std::string KelvaneEvent(const char* function, const std::string& params, int start = 0,
                         int end = 100000);
std::string ShowTrack(const ScreenColor& clear);
// Show3D into the render texture named by the text at textureName, over
// its lower-left 320 x 240 pixels, cleared to transparent green.
std::string ShowIntoTextureTrack(int32_t textureName);
std::string ClearTrack();
std::string GroupTrack(const GroupWords& w, int start = 0, int end = 100000);
std::string RectTrack(const RectWords& w);
std::string CameraTrack(const CameraWords& w);
std::string KaleidoTrack(const KaleidoWords& w);
std::string SwarmGroupTrack(const SwarmGroupWords& w);
// Destinations after the given ones are 0.
std::string CopyTrack(int32_t source, const std::vector<int32_t>& destinations);
std::string RibbonTrack(const RibbonWords& w, int start = 0, int end = 100000);
// The effects of swarms.so.
std::string MoveSwarmTrack(int32_t swarm, int32_t x, int32_t y, int32_t z, int32_t turn,
                           int start = 0, int end = 100000);

// A demo in a 640 x 480 window without audio. Text 0 is a placeholder (a
// parent word of 0 means the world) and text 1 is "theWorld".
class KelvaneDemo {
public:
    static constexpr int32_t kWorld = 1;
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    explicit KelvaneDemo(bool withSwarms = false);

    // Entries ("NAME=value") added to the player's environment.
    void SetEnvironment(const std::vector<std::string>& environment)
    {
        environment_ = environment;
    }

    int32_t Name(const std::string& text);

    // Tracks are called from the last to the first: Show3D goes first,
    // Clear3D last. The recorder's track comes first of all.
    void Write(const std::string& tracks, int runningTime = 100000, bool openGL = true);

    // Plays until the recorder has seen a frame at elapsed time `after`
    // (ms) or later and a few frames more, takes the picture, ends the demo
    // with Esc and expects a clean exit.
    ScreenPicture PlayAndCapture(int after = 0);

    PlayerRun Play() { return demo_.Run({}, environment_); }
    std::string Log() const { return demo_.Log(); }
    const DemoFixture& Fixture() const { return demo_; }

private:
    bool WaitForFrames(int after);

    bool withSwarms_;
    std::vector<std::string> environment_;
    DemoFixture demo_;
    std::vector<std::string> texts_{"zero", "theWorld"};
};
