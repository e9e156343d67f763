#pragma once

// What the launchers of a split capture share, whether the ranges run here
// (split_capture.cpp) or on other machines (farm/): the work folder beside
// the output, the demo started once before the ranges, the ranges asked
// for, what a failed range says, and the join of what the ranges made.

#include "capture_options.h"
#include "frame_ranges.h"
#include "range_command.h"
#include "virtual_display.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A hidden folder beside the output for the ranges' logs and segments,
// removed with its contents at the end.
class WorkFolder {
public:
    explicit WorkFolder(const std::string& output);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const;

private:
    std::string path_;
};

// The displays the processes here run on: none of their own when there is
// one to share, else an Xvfb each.
class Displays {
public:
    Displays(const CaptureOptions& options, size_t count);
    // "DISPLAY=..." for process i, or nothing.
    std::vector<std::string> Environment(size_t i) const;

private:
    std::vector<std::unique_ptr<VirtualDisplay>> own_;
};

class RangeProcess;
class ProgressBar;

// Follows the processes here until every one has ended: a stop asked of
// this process, or a range that ended early (Esc in its window) or failed,
// stops the others. Returns the index of the first that failed, or -1.
long FollowRanges(std::vector<std::unique_ptr<RangeProcess>>& processes,
                  const std::vector<FrameRange>& ranges, ProgressBar* progress);

// This program's own file, for the processes it starts here.
std::string ThisProgram();
std::string ReadText(const std::string& path);
uint64_t Sum(const std::vector<uint64_t>& counts);
// The frames of all the ranges.
uint64_t FramesOf(const std::vector<FrameRange>& ranges);
// "name-007.ending" for i = 7.
std::string Numbered(const char* name, size_t i, const char* ending);

// The demo's start-up, run once here before the ranges.
struct StartUp {
    uint64_t total = 0;  // the capture's frames from START to END
    std::string music;   // the music to mux into a video, "" for none
};

// Where a range's frames go: the PNG folder itself, or the range's segment.
std::string RangeOutput(const CaptureOptions& options, const WorkFolder& work, size_t i);

// What a failed range says: which frames, how it ended ("exited with code
// 1", or with where it ran first), its log and what it printed.
std::string RangeFailure(const FrameRange& range, const std::string& ended,
                         const RangeFiles& files);

// Writes why to the log; returns the exit code of a failed capture.
int Fail(const std::string& why);

// Joins what the ranges made once they all ended: done holds the frames
// each range wrote (the segments of a video are outputs). Says on standard
// error how many frames a stopped capture holds. Returns the exit code.
int FinishRanges(const CaptureOptions& options, const WorkFolder& work, const StartUp& startUp,
                 const std::vector<FrameRange>& ranges, const std::vector<std::string>& outputs,
                 const std::vector<uint64_t>& done);

// Runs ranges of the capture somehow and returns the exit code.
using RangeLauncher = std::function<int(const CaptureOptions& options, const WorkFolder& work,
                                        const StartUp& startUp,
                                        const std::vector<FrameRange>& ranges)>;

// A split capture: the output opened, the work folder made, the demo
// started once here, the frames asked for cut into options.jobs ranges and
// handed to launch. Logs to the log already open; returns the exit code.
int RunSplit(const CaptureOptions& options, const RangeLauncher& launch);
