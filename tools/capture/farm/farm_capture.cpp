#include "farm_capture.h"

#include "child_process.h"
#include "farm_demo.h"
#include "farm_hosts.h"
#include "farm_jobs.h"
#include "farm_range.h"
#include "progress_bar.h"
#include "range_process.h"
#include "split_parts.h"
#include "stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace {

// In the local work folder: what GNU parallel reads and writes there.
const char kHostsCopy[] = "hosts";
const char kRangeLines[] = "ranges.txt";
const char kJobLog[] = "jobs.log";
const char kParallelErrors[] = "parallel.err";
// The working directory's mirror, sent as the hosts' kHostDemoFolder.
const char kStage[] = "stage";

// GNU parallel run in the work folder, all its files named from there; the
// lines it runs are sh, whatever the user's shell.
std::vector<std::string> Parallel(const WorkFolder& work, const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{
        "/bin/sh", "-c",
        "cd -- \"$0\" && PARALLEL_SHELL=/bin/sh && export PARALLEL_SHELL && "
        "exec parallel --will-cite --sshloginfile ./" + std::string(kHostsCopy) + " \"$@\"",
        work.Path()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

// The capture's work folder on every host, in the login's home folder, as
// unique as the local one.
std::string HostWorkFolder(const WorkFolder& work)
{
    const std::string local = fs::path(work.Path()).filename().string();
    return ".morvex-capture/" + local.substr(local.rfind('-') + 1) + "-" +
           std::to_string(getpid());
}

// Files of job number (GNU parallel's {#}, from 1) in a work folder.
RangeFiles JobFiles(const CaptureOptions& options, const std::string& number)
{
    return {IsVideoOutput(options.output) ? "segment-" + number + ".mp4" : "range-" + number,
            "range-" + number + ".log", "range-" + number + ".err"};
}

RangeFiles InFolder(const WorkFolder& work, const RangeFiles& files)
{
    return {work.File(files.output), work.File(files.logFile), work.File(files.errorFile)};
}

std::string JobNumber(size_t range)
{
    return std::to_string(range + 1);
}

// The ranges GNU parallel sends to the hosts, the working directory before
// each host's first, each range's log, standard error and frames back after
// it; each line of its output tagged with the job's number.
std::vector<std::string> RangesCommand(const CaptureOptions& options, const std::string& hostFolder)
{
    const RangeFiles returned = JobFiles(options, "{#}");
    return {"--jobs", "100%", "--line-buffer", "--tagstring", "{#}",
            "--workdir", hostFolder, "--basefile",
            std::string(kStage) + "/./" + kHostDemoFolder,
            // What the working directory links to goes as files.
            "--rsync-opts", "-rLDzR", "--return", returned.output, "--return", returned.logFile,
            "--return", returned.errorFile, "--joblog", kJobLog, "--arg-file", kRangeLines};
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::ofstream file(path, std::ios::binary);
    for (const std::string& line : lines)
        file << line << "\n";
    if (!file.flush())
        throw std::runtime_error("cannot write " + path);
}

// What every host runs once: mkdir and touch, or rm, of the work folder.
std::vector<std::string> OnEveryHost(const WorkFolder& work, const std::string& line)
{
    return Parallel(work, {"--nonall", line});
}

// Removes the capture's work folder from every host at the end, whatever
// happened.
class HostsCleanUp {
public:
    HostsCleanUp(const WorkFolder& work, const std::string& hostFolder)
        : work_(work), folder_(hostFolder)
    {
    }
    ~HostsCleanUp()
    {
        try {
            RunChild(OnEveryHost(work_, "rm -rf -- " + ShellWord(folder_) +
                                            "; rmdir .morvex-capture; true"));
        } catch (const std::exception&) {
            // GNU parallel is gone: nothing was sent either.
        }
    }
    HostsCleanUp(const HostsCleanUp&) = delete;
    HostsCleanUp& operator=(const HostsCleanUp&) = delete;

private:
    const WorkFolder& work_;
    std::string folder_;
};

// GNU parallel running the ranges, and how far each has come.
class FarmRun {
public:
    FarmRun(const CaptureOptions& options, const WorkFolder& work,
            const std::vector<FrameRange>& ranges)
        : options(options),
          work(work),
          hostFolder(HostWorkFolder(work)),
          ranges(ranges),
          parallel(Parallel(work, RangesCommand(options, hostFolder)), {},
                   work.File(kParallelErrors))
    {
    }

    // GNU parallel tags each line of a job's output with its number: a
    // range's "done N" arrives as "NUMBER\tdone N", read as the word
    // "NUMBER\tdone".
    uint64_t Done(size_t range) const
    {
        const std::string done = parallel.Reported(JobNumber(range) + "\tdone");
        return done.empty() ? 0 : std::stoull(done);
    }
    std::vector<uint64_t> DoneAll() const
    {
        std::vector<uint64_t> done;
        for (size_t i = 0; i < ranges.size(); ++i)
            done.push_back(Done(i));
        return done;
    }
    // Its files in the local work folder.
    RangeFiles Files(size_t range) const
    {
        return InFolder(work, JobFiles(options, JobNumber(range)));
    }

    const CaptureOptions& options;
    const WorkFolder& work;
    const std::string hostFolder;
    const std::vector<FrameRange>& ranges;
    RangeProcess parallel;
    std::unique_ptr<RangeProcess> stopper;  // the stop sent to every host
    std::map<size_t, JobEnd> ended;         // by range
    std::set<size_t> seen;                  // ranges whose end was looked at
    long failed = -1;
    bool stopping = false;
};

// A range that ended is looked at once: one that failed, or stopped early,
// stops the others.
void LookAtEndedRanges(FarmRun& run)
{
    run.ended = EndedJobs(run.work.File(kJobLog));
    for (const auto& [range, end] : run.ended) {
        if (range >= run.ranges.size() || !run.seen.insert(range).second)
            continue;
        const bool fell = end.status != 0;
        if (fell && run.failed < 0 && !run.stopping)
            run.failed = static_cast<long>(range);
        run.stopping = run.stopping || fell || run.Done(range) < run.ranges[range].count;
    }
}

// A stop, asked of this process or by a range: GNU parallel starts no more
// ranges (SIGHUP), and the stop file on every host ends those drawing there
// after their frame, as Ctrl-C does, their frames still coming back.
void StopWhenAsked(FarmRun& run)
{
    run.stopping = run.stopping || StopRequested();
    if (!run.stopping || run.stopper)
        return;
    run.parallel.Send(SIGHUP);
    run.stopper = std::make_unique<RangeProcess>(
        OnEveryHost(run.work, "mkdir -p -- " + ShellWord(run.hostFolder) + " && touch -- " +
                                  ShellWord(run.hostFolder + "/" + kHostStopFile)),
        std::vector<std::string>{}, run.work.File("stop.err"));
}

void FollowFarm(FarmRun& run, ProgressBar& progress)
{
    for (bool running = true; running;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        running = run.parallel.Poll();
        if (run.stopper)
            running = run.stopper->Poll() || running;
        LookAtEndedRanges(run);
        StopWhenAsked(run);
        progress.Update(Sum(run.DoneAll()));
    }
    LookAtEndedRanges(run);
}

std::string RangeName(const FrameRange& range)
{
    return "the range of frames " + std::to_string(range.first) + " to " +
           std::to_string(range.first + range.count - 1);
}

// What a failed range says; one that could not even start (no ssh
// connection) wrote no file of its own, and what GNU parallel printed for
// its job stands for it.
std::string FailureOf(const FarmRun& run, size_t range)
{
    const RangeFiles files = run.Files(range);
    if (ReadText(files.logFile).empty() && ReadText(files.errorFile).empty())
        std::ofstream(files.errorFile, std::ios::binary)
            << LinesOfJob(ReadText(run.work.File(kParallelErrors)), JobNumber(range));
    const JobEnd& end = run.ended.at(range);
    return RangeFailure(run.ranges[range], "on " + end.host + " " + DescribeEnd(end.status),
                        files);
}

// Whether the frames that range wrote on its host are here.
bool CameBack(const CaptureOptions& options, const RangeFiles& files, uint64_t done)
{
    if (done == 0 || IsVideoOutput(options.output))
        return done == 0 || fs::is_regular_file(files.output);
    uint64_t frames = 0;
    std::error_code none;
    for (const fs::directory_entry& entry : fs::directory_iterator(files.output, none))
        frames += entry.is_regular_file() ? 1 : 0;
    return frames == done;
}

// The PNGs that came back go into the output folder under their numbers.
void MoveFrames(const std::string& from, const std::string& folder)
{
    std::error_code none;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, none))
        fs::rename(entry.path(), fs::path(folder) / entry.path().filename());
}

// What the ranges came to: a failure with its reason, or the join.
int EndFarm(const FarmRun& run, const StartUp& startUp)
{
    const CaptureOptions& options = run.options;
    if (run.failed >= 0)
        return Fail(FailureOf(run, static_cast<size_t>(run.failed)));
    const std::string parallelErrors = ReadText(run.work.File(kParallelErrors));
    if (!run.stopping && run.ended.size() < run.ranges.size())
        return Fail("GNU parallel " +
                    (run.parallel.Failure().empty() ? "ended" : run.parallel.Failure()) +
                    " before every range had run; it printed:\n" + parallelErrors);
    const std::vector<uint64_t> done = run.DoneAll();
    std::vector<std::string> outputs;
    for (size_t i = 0; i < run.ranges.size(); ++i) {
        const RangeFiles files = run.Files(i);
        if (!CameBack(options, files, done[i]))
            return Fail("The frames of " + RangeName(run.ranges[i]) +
                        " did not come back; GNU parallel printed:\n" +
                        LinesOfJob(parallelErrors, JobNumber(i)));
        if (!IsVideoOutput(options.output) && done[i] > 0)
            MoveFrames(files.output, options.output);
        outputs.push_back(files.output);
    }
    return FinishRanges(options, run.work, startUp, run.ranges, outputs, done);
}

// Sends the ranges to the hosts and joins what comes back.
int RunRangesOnHosts(const CaptureOptions& options, const WorkFolder& work,
                     const StartUp& startUp, const std::vector<FrameRange>& ranges,
                     const Hosts& hosts)
{
    WriteLines(work.File(kHostsCopy), hosts.lines);
    std::vector<std::string> lines;
    for (size_t i = 0; i < ranges.size(); ++i)
        lines.push_back(HostRangeLine(options, ranges[i], JobFiles(options, JobNumber(i))));
    WriteLines(work.File(kRangeLines), lines);
    fs::create_directory(work.File(kStage));
    StageWorkingDirectory(work.File(kStage) + "/" + kHostDemoFolder, options.output,
                          work.Path());
    const HostsCleanUp cleanUp(work, HostWorkFolder(work));
    FarmRun run(options, work, ranges);
    ProgressBar progress(FramesOf(ranges), !options.quiet);
    FollowFarm(run, progress);
    progress.Finish(Sum(run.DoneAll()));
    return EndFarm(run, startUp);
}

}  // namespace

int RunFarmCapture(const CaptureOptions& asked)
{
    CaptureOptions options = asked;
    Hosts hosts;
    try {
        hosts = ReadHosts(asked.hosts);
        options.demoPath = DescriptionInWorkingDirectory(asked);
    } catch (const std::exception& error) {
        return Fail("Couldn't run the capture on the hosts: " + std::string(error.what()) + "\n");
    }
    if (options.jobs == 0)
        options.jobs = hosts.slots;
    return RunSplit(options, [&hosts](const CaptureOptions& split, const WorkFolder& work,
                                      const StartUp& startUp,
                                      const std::vector<FrameRange>& ranges) {
        return RunRangesOnHosts(split, work, startUp, ranges, hosts);
    });
}
