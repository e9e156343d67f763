#include "range_command.h"

#include <cstdlib>

namespace {

// The options of the whole capture that every one of its processes shares.
std::vector<std::string> SharedOptions(const std::string& program, const CaptureOptions& options,
                                       const std::string& logFile)
{
    std::vector<std::string> command{program,   "--quiet", "--report-frames", "--log-file",
                                     logFile,   "--fps",   std::to_string(options.fps),
                                     "--start", std::to_string(options.start)};
    if (options.end)
        command.insert(command.end(), {"--end", std::to_string(*options.end)});
    if (options.width > 0)
        command.insert(command.end(), {"--size", std::to_string(options.width) + "x" +
                                                     std::to_string(options.height)});
    if (options.logSwitch)
        command.push_back("--log");
    return command;
}

}  // namespace

std::vector<std::string> StartUpCommand(const std::string& program, const CaptureOptions& options,
                                        const std::string& logFile)
{
    std::vector<std::string> command = SharedOptions(program, options, logFile);
    command.insert(command.end(), {"--start-up-only", "--", options.demoPath, options.output});
    return command;
}

std::vector<std::string> RangeCommand(const std::string& program, const CaptureOptions& options,
                                      const FrameRange& range, const RangeFiles& files)
{
    std::vector<std::string> command = SharedOptions(program, options, files.logFile);
    command.insert(command.end(), {"--first-frame", std::to_string(range.first), "--frames",
                                   std::to_string(range.count)});
    // The music goes in once, over the joined video.
    if (IsVideoOutput(options.output))
        command.push_back("--no-sound");
    command.insert(command.end(), {"--", options.demoPath, files.output});
    return command;
}

std::string CapturePreload()
{
    const char* preload = std::getenv("LD_PRELOAD");
    return preload ? preload : "";
}

std::vector<std::string> WithCapturePreload(std::vector<std::string> environment)
{
    const std::string preload = CapturePreload();
    if (!preload.empty())
        environment.push_back("LD_PRELOAD=" + preload);
    return environment;
}
