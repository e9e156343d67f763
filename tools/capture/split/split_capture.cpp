#include "split_capture.h"

#include "frame_clock.h"
#include "frame_ranges.h"
#include "frame_sink.h"
#include "log.h"
#include "progress_bar.h"
#include "range_command.h"
#include "range_process.h"
#include "segment_join.h"
#include "stop_signals.h"
#include "virtual_display.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A hidden folder beside the output for the ranges' logs and segments,
// removed with its contents at the end.
class WorkFolder {
public:
    explicit WorkFolder(const std::string& output)
    {
        const fs::path out(output);
        std::string pattern =
            (out.parent_path() / ("." + out.filename().string() + ".split-XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a folder beside " + output);
        path_ = pattern;
    }
    ~WorkFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    std::string File(const std::string& name) const { return (fs::path(path_) / name).string(); }

private:
    std::string path_;
};

std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The last lines a process wrote to its standard error, for a failure
// whose log is empty: a sanitizer's report, or a library's complaint before
// the log was open.
std::string WhatItPrinted(const std::string& errorFile)
{
    constexpr size_t kLastBytes = 4000;
    std::string printed = ReadText(errorFile);
    if (printed.size() > kLastBytes)
        printed = "..." + printed.substr(printed.find('\n', printed.size() - kLastBytes));
    return printed;
}

std::string WithoutTrailingLines(std::string text)
{
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

std::string ThisProgram()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string("morvex-capture") : self.string();
}

std::string Numbered(const char* name, size_t i, const char* ending)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s-%03zu%s", name, i, ending);
    return text;
}

// The displays the processes run on: none of their own when there is one
// to share.
class Displays {
public:
    Displays(const CaptureOptions& options, size_t count)
    {
        const char* shared = std::getenv("DISPLAY");
        if (shared && *shared)
            return;
        // Large enough for any window SDL.ini is likely to ask for.
        const int width = std::max(options.width, 2048);
        const int height = std::max(options.height, 2048);
        for (size_t i = 0; i < count; ++i)
            own_.push_back(std::make_unique<VirtualDisplay>(width, height));
    }
    std::vector<std::string> Environment(size_t i) const
    {
        if (own_.empty())
            return {};
        return {"DISPLAY=" + own_[i % own_.size()]->Name()};
    }

private:
    std::vector<std::unique_ptr<VirtualDisplay>> own_;
};

// Follows the processes until every one has ended: a stop asked of this
// process, or a range that ended early (Esc in its window) or failed, stops
// the others. Returns the index of the first that failed, or -1.
long FollowRanges(std::vector<std::unique_ptr<RangeProcess>>& processes,
                  const std::vector<FrameRange>& ranges, ProgressBar* progress)
{
    long failed = -1;
    bool stopping = false;
    for (bool running = true; running;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        running = false;
        uint64_t done = 0;
        for (size_t i = 0; i < processes.size(); ++i) {
            RangeProcess& process = *processes[i];
            const bool was = process.Running();
            running = process.Poll() || running;
            done += process.Done();
            if (was && !process.Running()) {
                const bool fell = !process.Failure().empty();
                if (fell && failed < 0 && !stopping)
                    failed = static_cast<long>(i);
                stopping = stopping || fell || (ranges.size() == processes.size() &&
                                                process.Done() < ranges[i].count);
            }
        }
        stopping = stopping || StopRequested();
        if (stopping)
            for (auto& process : processes)
                process->Stop();
        if (progress)
            progress->Update(done);
    }
    return failed;
}

struct StartUp {
    uint64_t total = 0;
    std::string music;
};

// Runs the demo's start-up once; throws with what its log says when it fails.
StartUp StartDemoOnce(const CaptureOptions& options, const WorkFolder& work,
                      const Displays& displays)
{
    const std::string log = work.File("start-up.log");
    const std::string errors = work.File("start-up.err");
    std::vector<std::unique_ptr<RangeProcess>> process;
    process.push_back(std::make_unique<RangeProcess>(
        StartUpCommand(ThisProgram(), options, log), displays.Environment(0), errors));
    const long failed = FollowRanges(process, {}, nullptr);
    std::string said = ReadText(log);
    if (failed >= 0 && said.empty())
        said = WhatItPrinted(errors);
    LogMessage(said.c_str());
    if (failed >= 0 || process[0]->Reported("total").empty())
        throw std::runtime_error("");
    return {std::stoull(process[0]->Reported("total")), process[0]->Reported("music")};
}

std::string RangeOutput(const CaptureOptions& options, const WorkFolder& work, size_t i)
{
    return IsVideoOutput(options.output) ? work.File(Numbered("segment", i, ".mp4"))
                                         : options.output;
}

// What a failed range says: which frames, how it ended and its log (or, when
// it wrote none, what it printed).
std::string RangeFailure(const FrameRange& range, const RangeProcess& process,
                         const RangeFiles& files)
{
    std::string said = WithoutTrailingLines(ReadText(files.logFile));
    const char* where = "its log says";
    if (said.empty()) {
        said = WithoutTrailingLines(WhatItPrinted(files.errorFile));
        where = "it printed";
    }
    char head[160];
    std::snprintf(head, sizeof head, "The range of frames %llu to %llu %s",
                  static_cast<unsigned long long>(range.first),
                  static_cast<unsigned long long>(range.first + range.count - 1),
                  process.Failure().c_str());
    return std::string(head) + (said.empty() ? "" : "; " + std::string(where) + ":\n" + said) +
           "\n";
}

// The segments that hold the frames from the first on without a gap: the
// complete ones in order, and the first incomplete one with what it holds.
std::vector<std::string> JoinableSegments(const std::vector<FrameRange>& ranges,
                                          const std::vector<std::unique_ptr<RangeProcess>>& done,
                                          const std::vector<std::string>& outputs,
                                          uint64_t& frames)
{
    std::vector<std::string> segments;
    frames = 0;
    for (size_t i = 0; i < ranges.size(); ++i) {
        const uint64_t held = done[i]->Done();
        if (held > 0) {
            segments.push_back(outputs[i]);
            frames += held;
        }
        if (held < ranges[i].count)
            break;
    }
    return segments;
}

void JoinVideo(const CaptureOptions& options, const WorkFolder& work,
               const std::vector<std::string>& segments, const std::string& music)
{
    JoinSettings join;
    join.segments = segments;
    join.listFile = work.File("segments.txt");
    join.music = music;
    join.musicOffset = FrameTime(options.start, options.fps, options.firstFrame);
    join.path = PartialPath(options.output);
    try {
        JoinSegments(join);
    } catch (...) {
        std::remove(join.path.c_str());
        throw;
    }
    std::error_code error;
    fs::rename(join.path, options.output, error);
    if (error)
        throw std::runtime_error("cannot rename " + join.path + " to " + options.output + ": " +
                                 error.message());
}

int Fail(const std::string& why)
{
    LogMessage(why.c_str());
    return 1;
}

// The frames asked for (--first-frame, --frames) of the capture's total, cut
// into the ranges of the jobs.
std::vector<FrameRange> RangesAskedFor(const CaptureOptions& options, uint64_t total)
{
    if (options.firstFrame >= total)
        return {};
    const uint64_t count = std::min(total - options.firstFrame,
                                    options.frames.value_or(UINT64_MAX));
    std::vector<FrameRange> ranges = SplitFrames(count, options.jobs);
    for (FrameRange& range : ranges)
        range.first += options.firstFrame;
    return ranges;
}

int RunRanges(const CaptureOptions& options, const WorkFolder& work, const StartUp& startUp)
{
    const std::vector<FrameRange> ranges = RangesAskedFor(options, startUp.total);
    if (ranges.empty()) {
        char why[160];
        std::snprintf(why, sizeof why,
                      "Nothing to capture: the capture has %llu frames, none from frame %llu "
                      "on\n",
                      static_cast<unsigned long long>(startUp.total),
                      static_cast<unsigned long long>(options.firstFrame));
        return Fail(why);
    }
    uint64_t asked = 0;
    for (const FrameRange& range : ranges)
        asked += range.count;
    const Displays displays(options, ranges.size());
    std::vector<std::string> outputs;
    std::vector<RangeFiles> files;
    std::vector<std::unique_ptr<RangeProcess>> processes;
    for (size_t i = 0; i < ranges.size(); ++i) {
        outputs.push_back(RangeOutput(options, work, i));
        files.push_back({outputs[i], work.File(Numbered("range", i, ".log")),
                         work.File(Numbered("range", i, ".err"))});
        processes.push_back(std::make_unique<RangeProcess>(
            RangeCommand(ThisProgram(), options, ranges[i], files[i]), displays.Environment(i),
            files[i].errorFile));
    }
    ProgressBar progress(asked, !options.quiet);
    const long failed = FollowRanges(processes, ranges, &progress);
    uint64_t written = 0;
    for (const auto& process : processes)
        written += process->Done();
    progress.Finish(written);
    if (failed >= 0)
        return Fail(RangeFailure(ranges[failed], *processes[failed], files[failed]));
    uint64_t frames = written;
    if (IsVideoOutput(options.output)) {
        const std::vector<std::string> segments =
            JoinableSegments(ranges, processes, outputs, frames);
        if (segments.empty())
            return Fail("Couldn't write the capture to " + options.output +
                        ": no frame was captured\n");
        JoinVideo(options, work, segments, startUp.music);
    }
    if (written < asked)
        std::fprintf(stderr, "morvex-capture: stopped; %s holds %llu of %llu frames\n",
                     options.output.c_str(), static_cast<unsigned long long>(frames),
                     static_cast<unsigned long long>(asked));
    return 0;
}

}  // namespace

int RunSplitCapture(const CaptureOptions& options)
{
    try {
        if (!IsVideoOutput(options.output))
            MakePngFolder(options.output);
    } catch (const std::exception& error) {
        return Fail("Couldn't open the capture's output: " + std::string(error.what()) + "\n");
    }
    try {
        const WorkFolder work(options.output);
        StartUp startUp;
        {
            const Displays display(options, 1);
            startUp = StartDemoOnce(options, work, display);
        }
        if (StopRequested())
            return Fail("Couldn't write the capture to " + options.output +
                        ": stopped before the first frame\n");
        return RunRanges(options, work, startUp);
    } catch (const std::exception& error) {
        const std::string why = error.what();
        return why.empty() ? 1 : Fail("Couldn't split the capture: " + why + "\n");
    }
}
