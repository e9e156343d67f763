#include "capture_session.h"

#include "basic_exception.h"
#include "catch_up.h"
#include "frame_clock.h"
#include "frame_source.h"
#include "frame_writer.h"
#include "log.h"
#include "music_probe.h"
#include "progress_bar.h"
#include "stop_signals.h"
#include "timeline.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

void Summarise(uint64_t done, uint64_t total, double seconds, const FrameWriter& writer,
               bool quiet)
{
    if (quiet || done == 0)
        return;
    if (done < total)
        std::fprintf(stderr, "morvex-capture: stopped after %llu of %llu frames\n",
                     static_cast<unsigned long long>(done),
                     static_cast<unsigned long long>(total));
    // What the main thread did apart from waiting for a free buffer is
    // drawing and reading back; writing ran beside it.
    std::fprintf(stderr,
                 "morvex-capture: %llu frames in %.1f s, %.1f fps; per frame %.1f ms drawing "
                 "and reading back, %.1f ms writing on its own thread\n",
                 static_cast<unsigned long long>(done), seconds, done / seconds,
                 1000.0 * (seconds - writer.WaitSeconds()) / done,
                 1000.0 * writer.WriteSeconds() / done);
}

// A line for the process that runs this one as a range of a split capture.
// False when it is gone (ended at once by a second Ctrl-C, say): nobody
// will join what this range draws, so it stops.
bool Report(const char* what, uint64_t count)
{
    std::printf("%s %llu\n", what, static_cast<unsigned long long>(count));
    return std::fflush(stdout) == 0;
}

// The music a split capture muxes over the joined video, when it can.
void ReportMusic(const Demo& demo)
{
    const std::string& music = demo.settings.inputMusicFile;
    const std::string problem = MusicProblem(music);
    if (problem.empty())
        std::printf("music %s\n", music.c_str());
    else
        LogMessage(("Couldn't load the music " + music + ": " + problem +
                    "; the video has no sound\n")
                       .c_str());
    std::fflush(stdout);
}

// Puts a complete output in place; returns why it could not, else "".
std::string KeepOutput(FrameSink& sink)
{
    try {
        sink.Keep();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

}  // namespace

CaptureSession::CaptureSession(const CaptureOptions& options) : options_(options) {}

CommandLine CaptureSession::PlayerOptions() const
{
    CommandLine command;
    command.demoPath = options_.demoPath;
    command.startOffset = FrameTime(options_.start, options_.fps, options_.firstFrame);
    command.logSwitch = options_.logSwitch;
    command.skipSetup = true;
    return command;
}

StartupPlan CaptureSession::Plan()
{
    StartupPlan plan;
    plan.adjustDisplay = [this](DisplayConfig& config) { AdjustDisplay(config); };
    plan.playTimeline = [this](Demo& demo, StartupState& state) {
        return PlayTimeline(demo, state);
    };
    return plan;
}

void CaptureSession::AdjustDisplay(DisplayConfig& config) const
{
    // The music goes into the video through ffmpeg; nothing is played.
    config.initFlags &= ~kInitAudio;
    // The picture is read from the window, at the window's size.
    config.videoFlags &= ~SDL_FULLSCREEN;
    if (options_.width > 0) {
        config.width = options_.width;
        config.height = options_.height;
    }
}

std::unique_ptr<FrameSink> CaptureSession::OpenOutput(const Demo& demo, int width,
                                                      int height) const
{
    if (!IsVideoOutput(options_.output))
        return MakePngFolder(options_.output);
    VideoSettings video;
    video.path = options_.output;
    video.width = width;
    video.height = height;
    video.fps = options_.fps;
    video.musicOffset = FrameTime(options_.start, options_.fps, options_.firstFrame);
    // Music that cannot be read is said in the log and left out, as the
    // player plays such a demo in silence.
    if (options_.noSound)
        return MakeVideo(video);
    const std::string& music = demo.settings.inputMusicFile;
    const std::string problem = MusicProblem(music);
    if (problem.empty())
        video.music = music;
    else
        LogMessage(("Couldn't load the music " + music + ": " + problem +
                    "; the video has no sound\n")
                       .c_str());
    return MakeVideo(video);
}

// The frames of the capture from start to end, whichever of them this
// process draws.
uint64_t CaptureSession::WholeFrameCount(const Demo& demo) const
{
    const uint32_t last = std::min(options_.end.value_or(UINT32_MAX), demo.settings.runningTime);
    return FrameCount(options_.start, last, options_.fps);
}

// The frames of the whole capture that this process draws: from the first
// asked for, as many as asked for and the capture has.
uint64_t CaptureSession::FramesToDraw(const Demo& demo) const
{
    const uint64_t total = WholeFrameCount(demo);
    if (total == 0)
        throw BasicException("Nothing to capture: the demo ends at %u ms, before the start "
                             "at %u ms\n",
                             demo.settings.runningTime, options_.start);
    if (options_.firstFrame >= total)
        throw BasicException("Nothing to capture: the capture has %llu frames, none from "
                             "frame %llu on\n",
                             static_cast<unsigned long long>(total),
                             static_cast<unsigned long long>(options_.firstFrame));
    return std::min(total - options_.firstFrame, options_.frames.value_or(UINT64_MAX));
}

int CaptureSession::PlayTimeline(Demo& demo, StartupState& state)
{
    if (options_.startUpOnly) {
        FramesToDraw(demo);  // fails as the capture would, with nothing to capture
        if (options_.reportFrames) {
            Report("total", WholeFrameCount(demo));
            if (IsVideoOutput(options_.output) && !options_.noSound)
                ReportMusic(demo);
        }
        succeeded_ = true;
        return 0;
    }
    const uint64_t total = FramesToDraw(demo);
    const uint64_t first = options_.firstFrame;
    const FrameSource source(demo, state.screen);
    std::unique_ptr<FrameSink> sink;
    try {
        sink = OpenOutput(demo, source.Width(), source.Height());
    } catch (const std::exception& error) {
        throw BasicException("Couldn't open the capture's output: %s\n", error.what());
    }
    // Minimising and restoring the window ends the player, which runs in
    // its user's sight; a capture runs unattended and stops only when asked
    // to (Esc, closing the window, a signal).
    SDL_EventState(SDL_ACTIVEEVENT, SDL_IGNORE);
    const uint32_t start = options_.start;
    const uint32_t fps = options_.fps;
    std::vector<TrackRuntime> runtimes(demo.tracks.size());
    PlayEventBoundaries(
        demo, [start, fps](uint64_t n) { return FrameTime(start, fps, n); }, first, runtimes);
    FrameWriter writer(*sink);
    ProgressBar progress(total, !options_.quiet);
    uint64_t done = 0;
    std::string readFailure;
    const int result = RunTimeline(
        demo, state.screen, FrameClock(start, fps, first), [&](uint32_t) {
            Frame& frame = writer.Take();
            try {
                source.Read(frame);
            } catch (const std::exception& error) {
                readFailure = error.what();
                return false;
            }
            frame.number = first + done++;
            writer.Queue();
            progress.Update(done);
            const bool followed = !options_.reportFrames || Report("done", done);
            return done < total && followed && !StopRequested() && !writer.Failed();
        },
        runtimes);
    std::string failure = writer.Finish();
    progress.Finish(done);
    Summarise(done, total, progress.Seconds(), writer, options_.quiet);
    if (failure.empty())
        failure = readFailure;
    if (failure.empty())
        failure = KeepOutput(*sink);
    if (!failure.empty())  // ffmpeg's words can be long: not through a fixed buffer
        LogMessage(("Couldn't write the capture to " + options_.output + ": " + failure + "\n")
                       .c_str());
    succeeded_ = failure.empty() && done > 0;
    return result;
}
