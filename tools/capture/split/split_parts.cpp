#include "split_parts.h"

#include "frame_clock.h"
#include "frame_sink.h"
#include "log.h"
#include "range_process.h"
#include "segment_join.h"
#include "progress_bar.h"
#include "stop_signals.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

WorkFolder::WorkFolder(const std::string& output)
{
    const fs::path out(output);
    std::string pattern =
        (out.parent_path() / ("." + out.filename().string() + ".split-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a folder beside " + output);
    path_ = pattern;
}

WorkFolder::~WorkFolder()
{
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string WorkFolder::File(const std::string& name) const
{
    return (fs::path(path_) / name).string();
}

Displays::Displays(const CaptureOptions& options, size_t count)
{
    const char* shared = std::getenv("DISPLAY");
    if (shared && *shared)
        return;
    for (size_t i = 0; i < count; ++i)
        own_.push_back(CaptureDisplay(options.width, options.height));
}

std::vector<std::string> Displays::Environment(size_t i) const
{
    if (own_.empty())
        return {};
    return {"DISPLAY=" + own_[i % own_.size()]->Name()};
}

std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string Numbered(const char* name, size_t i, const char* ending)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s-%03zu%s", name, i, ending);
    return text;
}

std::string ThisProgram()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string("morvex-capture") : self.string();
}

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

namespace {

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

// Runs the demo's start-up once; throws with what its log says when it fails.
StartUp StartDemoOnce(const CaptureOptions& options, const WorkFolder& work)
{
    const Displays displays(options, 1);
    const std::string log = work.File("start-up.log");
    const std::string errors = work.File("start-up.err");
    std::vector<std::unique_ptr<RangeProcess>> process;
    process.push_back(std::make_unique<RangeProcess>(
        StartUpCommand(ThisProgram(), options, log),
        WithCapturePreload(displays.Environment(0)), errors));
    const long failed = FollowRanges(process, {}, nullptr);
    std::string said = ReadText(log);
    if (failed >= 0 && said.empty())
        said = WhatItPrinted(errors);
    LogMessage(said.c_str());
    if (failed >= 0 || process[0]->Reported("total").empty())
        throw std::runtime_error("");
    return {std::stoull(process[0]->Reported("total")), process[0]->Reported("music")};
}

// The segments that hold the frames from the first on without a gap: the
// complete ones in order, and the first incomplete one with what it holds.
std::vector<std::string> JoinableSegments(const std::vector<FrameRange>& ranges,
                                          const std::vector<uint64_t>& done,
                                          const std::vector<std::string>& outputs,
                                          uint64_t& frames)
{
    std::vector<std::string> segments;
    frames = 0;
    for (size_t i = 0; i < ranges.size(); ++i) {
        if (done[i] > 0) {
            segments.push_back(outputs[i]);
            frames += done[i];
        }
        if (done[i] < ranges[i].count)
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

}  // namespace

uint64_t Sum(const std::vector<uint64_t>& counts)
{
    uint64_t sum = 0;
    for (const uint64_t count : counts)
        sum += count;
    return sum;
}

uint64_t FramesOf(const std::vector<FrameRange>& ranges)
{
    uint64_t frames = 0;
    for (const FrameRange& range : ranges)
        frames += range.count;
    return frames;
}

std::string RangeOutput(const CaptureOptions& options, const WorkFolder& work, size_t i)
{
    return IsVideoOutput(options.output) ? work.File(Numbered("segment", i, ".mp4"))
                                         : options.output;
}

// What a range printed but its own echo of its log ("morvex-capture:
// failed; LOG says:" and the log), which says nothing new.
std::string PrintedBeyondItsLog(std::string printed, const std::string& logged)
{
    const std::string echo = "morvex-capture: failed; ";
    const size_t at = printed.rfind(echo, 0) == 0 ? 0 : printed.find("\n" + echo);
    if (logged.empty() || at == std::string::npos)
        return printed;
    const size_t header = printed.find('\n', at + 1);
    if (header != std::string::npos && printed.compare(header + 1, logged.size(), logged) == 0)
        printed.erase(at, header + 1 + logged.size() - at);
    while (!printed.empty() && printed.front() == '\n')
        printed.erase(0, 1);
    return printed;
}

std::string RangeFailure(const FrameRange& range, const std::string& ended,
                         const RangeFiles& files)
{
    const std::string logged = WithoutTrailingLines(ReadText(files.logFile));
    const std::string printed = WithoutTrailingLines(
        PrintedBeyondItsLog(WhatItPrinted(files.errorFile), logged));
    char head[160];
    std::snprintf(head, sizeof head, "The range of frames %llu to %llu ",
                  static_cast<unsigned long long>(range.first),
                  static_cast<unsigned long long>(range.first + range.count - 1));
    std::string why = std::string(head) + ended;
    if (!logged.empty())
        why += "; its log says:\n" + logged;
    // A sanitizer's report or a library's complaint on standard error says
    // why, where the log may only hold warnings from before the end.
    if (!printed.empty())
        why += (logged.empty() ? "; it printed:\n" : "\nand it printed:\n") + printed;
    return why + "\n";
}

int Fail(const std::string& why)
{
    LogMessage(why.c_str());
    return 1;
}

int FinishRanges(const CaptureOptions& options, const WorkFolder& work, const StartUp& startUp,
                 const std::vector<FrameRange>& ranges, const std::vector<std::string>& outputs,
                 const std::vector<uint64_t>& done)
{
    const uint64_t written = Sum(done);
    uint64_t frames = written;
    if (IsVideoOutput(options.output)) {
        const std::vector<std::string> segments =
            JoinableSegments(ranges, done, outputs, frames);
        if (segments.empty())
            return Fail("Couldn't write the capture to " + options.output +
                        ": no frame was captured\n");
        JoinVideo(options, work, segments, startUp.music);
    }
    const uint64_t asked = FramesOf(ranges);
    if (written < asked)
        std::fprintf(stderr, "morvex-capture: stopped; %s holds %llu of %llu frames\n",
                     options.output.c_str(), static_cast<unsigned long long>(frames),
                     static_cast<unsigned long long>(asked));
    return 0;
}

int RunSplit(const CaptureOptions& options, const RangeLauncher& launch)
{
    try {
        if (!IsVideoOutput(options.output))
            MakePngFolder(options.output);
    } catch (const std::exception& error) {
        return Fail("Couldn't open the capture's output: " + std::string(error.what()) + "\n");
    }
    try {
        const WorkFolder work(options.output);
        const StartUp startUp = StartDemoOnce(options, work);
        if (StopRequested())
            return Fail("Couldn't write the capture to " + options.output +
                        ": stopped before the first frame\n");
        const std::vector<FrameRange> ranges = RangesAskedFor(options, startUp.total);
        if (ranges.empty()) {
            char why[160];
            std::snprintf(why, sizeof why,
                          "Nothing to capture: the capture has %llu frames, none from frame "
                          "%llu on\n",
                          static_cast<unsigned long long>(startUp.total),
                          static_cast<unsigned long long>(options.firstFrame));
            return Fail(why);
        }
        return launch(options, work, startUp, ranges);
    } catch (const std::exception& error) {
        const std::string why = error.what();
        return why.empty() ? 1 : Fail("Couldn't split the capture: " + why + "\n");
    }
}
