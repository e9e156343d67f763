#include "farm_range.h"

#include "child_process.h"

const char kHostDemoFolder[] = "demo";
const char kHostStopFile[] = "stop";

namespace {

// The hosts run what the package installed there, found on their PATH.
const char kHostProgram[] = "morvex-capture";

RangeFiles FromDemoFolder(const RangeFiles& files)
{
    return {"../" + files.output, "../" + files.logFile, "../" + files.errorFile};
}

// The range's command line, with the capture's preload as the ranges here
// get it.
std::string CaptureLine(const CaptureOptions& options, const FrameRange& range,
                        const RangeFiles& files)
{
    std::vector<std::string> command =
        RangeCommand(kHostProgram, options, range, FromDemoFolder(files));
    command.insert(command.begin() + 1, "--xvfb");
    const std::string preload = CapturePreload();
    return (preload.empty() ? "" : "LD_PRELOAD=" + ShellWord(preload) + " ") +
           ShellLine(command);
}

}  // namespace

std::string HostRangeLine(const CaptureOptions& options, const FrameRange& range,
                          const RangeFiles& files)
{
    const std::string stop = std::string("../") + kHostStopFile;
    // Why a range could not start says where, in the file that comes back.
    return "exec 2>" + ShellWord(files.errorFile) + "; cd " + kHostDemoFolder +
           " 2>/dev/null || { echo \"the demo's folder did not arrive on $(uname -n)\" >&2; "
           "exit 1; }; command -v " + kHostProgram + " >/dev/null || { echo \"" +
           kHostProgram + " is not installed on $(uname -n): it is not on the PATH\" >&2; "
           "exit 127; }; " +
           CaptureLine(options, range, files) + " & range=$!; "
           "( while [ ! -e " + stop + " ]; do sleep 0.2; done; kill -TERM $range ) "
           ">/dev/null 2>&1 & watch=$!; "
           "wait $range; ended=$?; kill $watch 2>/dev/null; exit $ended";
}
