#include "capture_main.h"

#include "capture_options.h"
#include "capture_session.h"
#include "split_capture.h"
#include "entry_point.h"
#include "log.h"
#include "morvex_version.h"
#include "stop_signals.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// A script running the capture sees why it failed without opening the log.
void ReportFailure(const std::string& logFile)
{
    std::ifstream log(logFile, std::ios::binary);
    std::ostringstream text;
    text << log.rdbuf();
    std::string said = text.str();
    if (!said.empty() && said.back() != '\n')
        said += '\n';
    std::fprintf(stderr, "morvex-capture: failed; %s says:\n%s", logFile.c_str(), said.c_str());
}

}  // namespace

int CaptureMain(int argc, const char* const* argv)
{
    CaptureOptions options;
    std::string error;
    if (!ParseCaptureOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "morvex-capture: %s\n%s", error.c_str(), kCaptureUsage);
        return 2;
    }
    if (options.help) {
        std::fputs(kCaptureUsage, stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(VersionLine("morvex-capture").c_str(), stdout);
        return 0;
    }
    CatchStopSignals();
    // A dead encoder shows as a failed write, not as the end of the process.
    std::signal(SIGPIPE, SIG_IGN);
    const std::string logFile = options.logFile.empty() ? kLogFile : options.logFile;
    OpenLog(logFile.c_str());
    if (options.jobs > 0 && !options.startUpOnly) {
        const int code = RunSplitCapture(options);
        CloseLog();
        if (code != 0)
            ReportFailure(logFile);
        return code;
    }
    CaptureSession session(options);
    StartupState state;
    const StartupStep step = PlayDemo(session.PlayerOptions(), state, session.Plan());
    CloseLog();
    if (step == kStepTimelineStarted && session.Succeeded())
        return 0;
    ReportFailure(logFile);
    return 1;
}
