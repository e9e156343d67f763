#pragma once

#include "command_line.h"
#include "demo.h"
#include "demo_run.h"
#include "file_watch.h"
#include "held_frame.h"
#include "overlay.h"
#include "startup_sequence.h"
#include "tool_clock.h"
#include "tool_remote.h"
#include "tool_requests.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The main loop of the tool mode: plays the demo in its window until the
// user quits, pauses, moves in time, loops a passage and reloads the demo
// when its files are saved.
class ToolSession {
public:
    ToolSession(const CommandLine& options, Demo& demo, StartupState& state);

    // remote (which must outlive the run) moves the session as well; null
    // for none.
    void SetRemote(ToolRemote* remote) { remote_ = remote; }

    // Returns 0 when the user quits.
    int Run();

private:
    void DrawFrame();
    void DrawOverlay();
    void CountFrame();
    void Follow(const ToolRequests& requests);
    void FollowRemote();
    void TogglePause();
    void SeekTo(uint32_t t);
    void Reload();
    void MarkLoop(const ToolRequests& requests);
    void ToggleLoop();
    uint32_t FrameTime();
    void ShowError(const std::string& message);
    void TraceResponse(const char* what, uint32_t t);
    void TraceRestartDone();
    void LogResponseTime();

    const CommandLine& options_;
    Demo& demo_;
    StartupState& state_;
    DemoRun run_;
    ToolClock clock_;
    FileWatch watch_;
    ToolRemote* remote_ = nullptr;
    std::unique_ptr<HeldFrame> held_;
    std::unique_ptr<ToolOverlay> overlay_;  // for OpenGL demos
    bool overlayShown_ = true;
    bool keysShown_ = false;
    std::chrono::steady_clock::time_point lastPresent_;
    double frameMilliseconds_ = 0;
    double framesPerSecond_ = 0;
    uint32_t lastFrame_ = 0;
    bool stillFrameShown_ = false;  // paused, and the frame at the paused time drawn
    std::optional<uint32_t> loopStart_;
    std::optional<uint32_t> loopEnd_;
    bool looping_ = false;
    bool musicFollows_ = true;
    std::string error_;
    // With the log switch, how long a seek or reload took to its first frame.
    const char* response_ = nullptr;
    uint32_t responseTime_ = 0;
    std::chrono::steady_clock::time_point responseSince_;
    std::chrono::steady_clock::time_point restartDone_;
};
