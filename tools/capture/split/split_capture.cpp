#include "split_capture.h"

#include "progress_bar.h"
#include "range_command.h"
#include "range_process.h"
#include "split_parts.h"

#include <memory>

namespace {

// The ranges as processes of this program here, each on a display of its
// own when there is none to share.
int RunRangesHere(const CaptureOptions& options, const WorkFolder& work, const StartUp& startUp,
                  const std::vector<FrameRange>& ranges)
{
    const Displays displays(options, ranges.size());
    std::vector<std::string> outputs;
    std::vector<RangeFiles> files;
    std::vector<std::unique_ptr<RangeProcess>> processes;
    for (size_t i = 0; i < ranges.size(); ++i) {
        outputs.push_back(RangeOutput(options, work, i));
        files.push_back({outputs[i], work.File(Numbered("range", i, ".log")),
                         work.File(Numbered("range", i, ".err"))});
        processes.push_back(std::make_unique<RangeProcess>(
            RangeCommand(ThisProgram(), options, ranges[i], files[i]),
            WithCapturePreload(displays.Environment(i)), files[i].errorFile));
    }
    ProgressBar progress(FramesOf(ranges), !options.quiet);
    const long failed = FollowRanges(processes, ranges, &progress);
    std::vector<uint64_t> done;
    for (const auto& process : processes)
        done.push_back(process->Done());
    progress.Finish(Sum(done));
    if (failed >= 0)
        return Fail(RangeFailure(ranges[failed], processes[failed]->Failure(), files[failed]));
    return FinishRanges(options, work, startUp, ranges, outputs, done);
}

}  // namespace

int RunSplitCapture(const CaptureOptions& options)
{
    return RunSplit(options, RunRangesHere);
}
