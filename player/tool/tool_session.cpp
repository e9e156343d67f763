#include "tool_session.h"

#include "log.h"
#include "music.h"
#include "timeline.h"

#include <GL/glew.h>
#include <SDL.h>

namespace {

// While paused the picture stands still: about 60 redraws a second keep the
// window right without keeping a core busy.
constexpr uint32_t kPausedFrameDelay = 16;

}  // namespace

ToolSession::ToolSession(const CommandLine& options, Demo& demo, StartupState& state)
    : options_(options),
      demo_(demo),
      state_(state),
      run_(options, demo, state),
      clock_(state.startOffset)
{
    if (demo_.settings.useOpenGL) {
        held_ = std::make_unique<HeldFrame>(state_.config.width, state_.config.height);
        overlay_ = std::make_unique<ToolOverlay>(state_.config.width, state_.config.height);
    }
    lastPresent_ = std::chrono::steady_clock::now();
    watch_.WatchFiles(run_.Files());
    // A held arrow key scrubs through the demo.
    SDL_EnableKeyRepeat(SDL_DEFAULT_REPEAT_DELAY, SDL_DEFAULT_REPEAT_INTERVAL);
}

int ToolSession::Run()
{
    for (;;) {
        DrawFrame();
        const ToolRequests requests = PollToolRequests(clock_.Now(), demo_.settings.runningTime);
        if (requests.quit)
            return 0;
        Follow(requests);
        FollowRemote();
        if (watch_.Changed())
            Reload();
        if (clock_.Paused())
            SDL_Delay(kPausedFrameDelay);
    }
}

// The demo time of the next frame: at the end of a loop the run goes back
// to its start, and at the end of the demo the player stands still on its
// last frame.
uint32_t ToolSession::FrameTime()
{
    const uint32_t t = clock_.Now();
    if (looping_ && lastFrame_ <= *loopEnd_ && t > *loopEnd_) {
        SeekTo(*loopStart_);
        return clock_.Now();
    }
    if (t > demo_.settings.runningTime) {
        clock_.Pause();
        PauseMusic(true);
        clock_.MoveTo(demo_.settings.runningTime);
        return demo_.settings.runningTime;
    }
    return t;
}

void ToolSession::DrawFrame()
{
    const uint32_t t = FrameTime();
    if (clock_.Paused() && stillFrameShown_) {
        // A software demo's output surface still holds the picture.
        if (held_)
            held_->Draw();
    } else {
        if (demo_.settings.useOpenGL && !run_.Running())
            glClear(GL_COLOR_BUFFER_BIT);
        run_.PlayFrame(t);
        if (clock_.Paused() && held_)
            held_->Take();
        stillFrameShown_ = clock_.Paused();
    }
    lastFrame_ = t;
    DrawOverlay();
    PresentFrame(demo_, state_.screen);
    CountFrame();
    LogResponseTime();
}

// Over the finished frame, never into the held picture.
void ToolSession::DrawOverlay()
{
    if (!overlay_ || !overlayShown_)
        return;
    OverlayStatus status;
    status.demoTime = lastFrame_;
    status.frameMilliseconds = frameMilliseconds_;
    status.framesPerSecond = framesPerSecond_;
    status.paused = clock_.Paused();
    status.looping = looping_;
    status.loopStart = loopStart_;
    status.loopEnd = loopEnd_;
    status.lastError = error_;
    status.showKeys = keysShown_;
    overlay_->Draw(status);
}

// The time from one shown frame to the next; the rate is smoothed so that
// it can be read.
void ToolSession::CountFrame()
{
    const auto now = std::chrono::steady_clock::now();
    frameMilliseconds_ = std::chrono::duration<double, std::milli>(now - lastPresent_).count();
    lastPresent_ = now;
    if (frameMilliseconds_ <= 0)
        return;
    const double rate = 1000.0 / frameMilliseconds_;
    framesPerSecond_ = framesPerSecond_ == 0 ? rate : 0.9 * framesPerSecond_ + 0.1 * rate;
}

void ToolSession::TraceResponse(const char* what, uint32_t t)
{
    response_ = what;
    responseTime_ = t;
    responseSince_ = std::chrono::steady_clock::now();
}

void ToolSession::TraceRestartDone()
{
    restartDone_ = std::chrono::steady_clock::now();
}

// The restart's share and the first frame's: a frame that is slow to draw
// is slow after a seek as well.
void ToolSession::LogResponseTime()
{
    if (!response_ || !options_.logSwitch)
        return;
    using Milliseconds = std::chrono::duration<double, std::milli>;
    const auto now = std::chrono::steady_clock::now();
    LogFormatted("Tool: %s at %u ms, first frame after %.1f ms (restart %.1f ms, frame %.1f ms)\n",
                 response_, responseTime_, Milliseconds(now - responseSince_).count(),
                 Milliseconds(restartDone_ - responseSince_).count(),
                 Milliseconds(now - restartDone_).count());
    response_ = nullptr;
}

void ToolSession::Follow(const ToolRequests& requests)
{
    if (requests.toggleOverlay)
        overlayShown_ = !overlayShown_;
    if (requests.toggleKeyList)
        keysShown_ = !keysShown_;
    if (requests.togglePause)
        TogglePause();
    MarkLoop(requests);
    if (requests.toggleLoop)
        ToggleLoop();
    if (requests.reload)
        Reload();
    else if (requests.seekTo)
        SeekTo(*requests.seekTo);
}

void ToolSession::FollowRemote()
{
    if (!remote_)
        return;
    const RemoteRequests requests = remote_->Follow(lastFrame_, clock_.Paused());
    // The editor changes keys while the demo stands: the still picture is
    // played anew with them.
    if (requests.valuesChanged)
        stillFrameShown_ = false;
    if (requests.paused && *requests.paused != clock_.Paused())
        TogglePause();
    if (requests.seekTo)
        SeekTo(*requests.seekTo);
}

void ToolSession::TogglePause()
{
    if (clock_.Paused()) {
        // At the end of the demo, going on means from the start.
        if (clock_.Now() >= demo_.settings.runningTime)
            SeekTo(0);
        clock_.Resume();
    } else {
        clock_.Pause();
    }
    stillFrameShown_ = false;
    PauseMusic(clock_.Paused());
}

void ToolSession::SeekTo(uint32_t t)
{
    TraceResponse("seek", t);
    stillFrameShown_ = false;
    if (!run_.Restart())
        ShowError(run_.LastError());
    if (!SeekMusic(state_.music, t, clock_.Paused()) && musicFollows_) {
        musicFollows_ = false;
        LogMessage("The music cannot start anywhere but at its beginning: it stays silent until "
                   "the demo plays from 0 again\n");
    } else if (t == 0) {
        musicFollows_ = true;
    }
    // The clock is set last, so that the restart's own time is not skipped.
    clock_.MoveTo(t);
    // The run now stands at t: a seek past the loop's end leaves the loop,
    // only playing across its end goes back to its start.
    lastFrame_ = t;
    TraceRestartDone();
}

void ToolSession::Reload()
{
    const uint32_t t = clock_.Now();
    TraceResponse("reload", t);
    const std::string music = demo_.settings.inputMusicFile;
    const DemoRun::ReloadOutcome outcome = run_.Reload();
    ShowError(run_.LastError());
    if (outcome == DemoRun::ReloadOutcome::kOldDemoKept)
        return;
    stillFrameShown_ = false;
    watch_.WatchFiles(run_.Files());
    if (remote_)
        remote_->DemoReloaded();
    if (demo_.settings.inputMusicFile != music) {
        StopMusic(state_.music);
        uint32_t offset = t;
        state_.music = StartMusic((state_.config.initFlags & kInitAudio) != 0,
                                  demo_.settings.inputMusicFile.c_str(), offset,
                                  options_.musicVolume);
    }
    SeekMusic(state_.music, t, clock_.Paused());
    clock_.MoveTo(t);
    TraceRestartDone();
}

void ToolSession::MarkLoop(const ToolRequests& requests)
{
    if (requests.markLoopStart)
        loopStart_ = clock_.Now();
    if (requests.markLoopEnd)
        loopEnd_ = clock_.Now();
    if (looping_ && !(loopStart_ < loopEnd_))
        looping_ = false;
}

void ToolSession::ToggleLoop()
{
    if (!looping_ && !(loopStart_ && loopEnd_ && *loopStart_ < *loopEnd_)) {
        ShowError("Set the loop's start with [ and its end with ] first\n");
        return;
    }
    looping_ = !looping_;
}

void ToolSession::ShowError(const std::string& message)
{
    error_ = message;
}
