/*
 * Turns word structs into the XML of a demo description, then plays that demo in the real player
 * and takes a picture of its window. The track builders only return strings; the caller joins them
 * and hands them to Write, which adds the library declarations, settings, recorder track and
 * texts. Names have to be registered with Name before Write, since the text list is written out
 * there. PlayAndCapture relies on the recorder's lines to know when the picture can be taken.
 */
#include "kelvane_demo.h"

#include "description_parts.h"
#include "played_demo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Each number is the function's parameter count and has to match the constants its track builder
// writes: Make3DKaleido's 21 are 11 group words, copies and offset, and 8 step words.
std::string Libraries(bool withSwarms)
{
    std::string libraries =
        "<Library FileName=\"Kelvane.so\">" + FunctionDeclaration("Clear3D", 0) +
        FunctionDeclaration("Make3DGroup", 11) + FunctionDeclaration("SetCamera3D", 10) +
        FunctionDeclaration("Show3D", 8) + FunctionDeclaration("Rectangle3D", 18) +
        FunctionDeclaration("Make3DKaleido", 21) + FunctionDeclaration("MakeSwarmGroup", 22) +
        FunctionDeclaration("CopyGroupToGroups", 13) + FunctionDeclaration("ShowRibbons3D", 16) + "</Library>" +
        kRecorderLibrary;
    // Declared only when the constructor has also added the library to the demo directory.
    if (withSwarms)
        libraries += "<Library FileName=\"swarms.so\">" + FunctionDeclaration("MoveSwarm", 5) +
                     FunctionDeclaration("ReshapeSwarm", 5) + "</Library>";
    return libraries;
}

std::string GroupParams(const GroupWords& w)
{
    // The order is the effect's parameter order. Constants carry no names, so a swapped pair would
    // silently change meaning.
    return Consts({w.name, w.x, w.y, w.z, w.qx, w.qy, w.qz, w.qw, w.scale, w.parent, w.axes});
}

std::string StepParams(const StepWords& s)
{
    return Consts({s.x, s.y, s.z, s.qx, s.qy, s.qz, s.qw, s.scale});
}

}  // namespace

std::string KelvaneEvent(const char* function, const std::string& params, int start, int end)
{
    return Event("Kelvane.so", function, start, end, params);
}

std::string ShowTrack(const ScreenColor& clear)
{
    return Track(KelvaneEvent("Show3D", Consts({0, 0, 0, 0, 1, clear.r, clear.g, clear.b})));
}

std::string ShowIntoTextureTrack(int32_t textureName)
{
    return Track(KelvaneEvent("Show3D", Consts({1, textureName, 320, 240, 1, 0, 255, 0})));
}

std::string ClearTrack()
{
    return Track(KelvaneEvent("Clear3D", ""));
}

std::string GroupTrack(const GroupWords& w, int start, int end)
{
    return Track(KelvaneEvent("Make3DGroup", GroupParams(w), start, end));
}

std::string RectTrack(const RectWords& w)
{
    return Track(KelvaneEvent("Rectangle3D",
                              Consts({w.width, w.height, w.red, w.green, w.blue, w.x, w.y, w.z,
                                     w.qx, w.qy, w.qz, w.qw, w.alpha, w.blendSrc, w.blendDst,
                                     w.scale, w.group, w.axes})));
}

std::string CameraTrack(const CameraWords& w)
{
    return Track(KelvaneEvent("SetCamera3D", Consts({w.x, w.y, w.z, w.qx, w.qy, w.qz, w.qw,
                                                    w.aspect, w.nearDistance, w.farDistance})));
}

std::string KaleidoTrack(const KaleidoWords& w)
{
    return Track(KelvaneEvent("Make3DKaleido", GroupParams(w.group) +
                                                   Consts({w.copies, w.offset}) +
                                                   StepParams(w.step)));
}

std::string SwarmGroupTrack(const SwarmGroupWords& w)
{
    // The swarm's name stands second, between the group's name and its position, so GroupParams
    // cannot be reused here.
    const GroupWords& g = w.group;
    return Track(KelvaneEvent("MakeSwarmGroup",
                              Consts({g.name, w.swarm, g.x, g.y, g.z, g.qx, g.qy, g.qz, g.qw,
                                     g.scale, g.parent, g.axes, w.copyCount, w.firstParticle}) +
                                  StepParams(w.step)));
}

std::string CopyTrack(int32_t source, const std::vector<int32_t>& destinations)
{
    std::string params = Const(source);
    // All 12 destination parameters are written, whatever the number given: two names are followed
    // by ten zeros, and names past the twelfth are dropped.
    for (size_t i = 0; i < 12; ++i)
        params += Const(i < destinations.size() ? destinations[i] : 0);
    return Track(KelvaneEvent("CopyGroupToGroups", params));
}

std::string RibbonTrack(const RibbonWords& w, int start, int end)
{
    return Track(KelvaneEvent("ShowRibbons3D",
                              Consts({w.swarm, w.width, w.segment, w.x, w.y, w.z, w.qx, w.qy, w.qz,
                                     w.qw, w.alpha, w.blendSrc, w.blendDst, w.scale, w.group,
                                     w.axes}),
                              start, end));
}

std::string MoveSwarmTrack(int32_t swarm, int32_t x, int32_t y, int32_t z, int32_t turn,
                           int start, int end)
{
    // Needs a demo constructed with withSwarms, as swarms.so is neither added nor declared
    // otherwise.
    return Track(Event("swarms.so", "MoveSwarm", start, end, Consts({swarm, x, y, z, turn})));
}

KelvaneDemo::KelvaneDemo(bool withSwarms) : withSwarms_(withSwarms)
{
    demo_.LinkFile(KELVANE_MODULE, "Kelvane.so");
    demo_.AddLibrary("recorder");
    if (withSwarms)
        demo_.AddLibrary("swarms");
    demo_.WriteDisplayConfig("[video]\nwidth = 640\nheight = 480\n[audio]\nenabled = no\n");
}

// Returns the text's index, which is the word effects take as a name. Two texts are there from the
// start, so the first call gives 2 and the next 3. Equal texts are not merged; each call gives a
// new index.
int32_t KelvaneDemo::Name(const std::string& text)
{
    texts_.push_back(text);
    return static_cast<int32_t>(texts_.size() - 1);
}

void KelvaneDemo::Write(const std::string& tracks, int runningTime, bool openGL)
{
    std::string texts = "<Texts>";
    for (const std::string& text : texts_)
        texts += "<Text>" + text + "</Text>";
    texts += "</Texts>";
    // The recorder's track stands first and tracks are called from the last to the first, so its
    // line for a frame is written after the other effects' calls.
    demo_.WriteDescription(Libraries(withSwarms_),
                           Settings(runningTime, openGL, "none.ogg",
                                    "AspectRatioX=\"4\" AspectRatioY=\"3\""),
                           Track(Event("recorder.so", "Effect0", 0, 100000)) + tracks + texts);
}

ScreenPicture KelvaneDemo::PlayAndCapture(int after)
{
    auto player = demo_.Start({}, environment_);
    const bool drawing = WaitForFrames(after);
    ScreenPicture picture;
    // Without frames there is nothing to capture and the picture stays empty. The player is ended
    // either way, before the expectations report, so a failed wait leaves no process behind.
    if (drawing)
        picture = CaptureScreen(kWidth, kHeight, demo_.Dir().File("screen.rgb"));
    const PlayerRun run = EndWithEscape(demo_, *player);
    EXPECT_TRUE(drawing) << "no frame was drawn; log: " << demo_.Log();
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0) << "log: " << demo_.Log();
    return picture;
}

// Polls the record every 20 ms, for at most 30 seconds, until four frame calls at or after the
// given time are in it.
bool KelvaneDemo::WaitForFrames(int after)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int framesSince = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        // Every poll reads the whole record again, so the count restarts; otherwise old lines
        // would be counted twice.
        framesSince = 0;
        for (const std::string& line : Matching(demo_.Record(), "Effect0 phase=1 elapsed="))
            if (std::atoi(line.c_str() + line.find("elapsed=") + 8) >= after)
                ++framesSince;
        if (framesSince >= 4)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}
