#include "capture_main.h"

#include "capture_options.h"
#include "capture_session.h"
#include "farm_capture.h"
#include "split_capture.h"
#include "virtual_display.h"
#include "entry_point.h"
#include "log.h"
#include "morvex_version.h"
#include "stop_signals.h"

#include <SDL.h>
#include <stdlib.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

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

// The capture's frames drawn by this process, or by range processes here or
// on the hosts.
int RunCapture(const CaptureOptions& options)
{
    if (!options.hosts.empty() && !options.startUpOnly)
        return RunFarmCapture(options);
    if (options.jobs > 0 && !options.startUpOnly)
        return RunSplitCapture(options);
    CaptureSession session(options);
    StartupState state;
    const StartupStep step = PlayDemo(session.PlayerOptions(), state, session.Plan());
    return step == kStepTimelineStarted && session.Succeeded() ? 0 : 1;
}

// --xvfb: an X server of its own for as long as the capture runs, as a
// range on a farm's host without a screen needs.
int RunOnOwnDisplay(const CaptureOptions& options)
{
    std::unique_ptr<VirtualDisplay> display;
    try {
        display = CaptureDisplay(options.width, options.height);
    } catch (const std::exception& error) {
        LogMessage(("Couldn't start an X server for the capture: " + std::string(error.what()) +
                    "\n")
                       .c_str());
        return 1;
    }
    setenv("DISPLAY", display->Name().c_str(), 1);
    const int code = RunCapture(options);
    // SDL would let go of the display only at exit: the server goes after it.
    SDL_Quit();
    return code;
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
    const int code = options.ownDisplay ? RunOnOwnDisplay(options) : RunCapture(options);
    CloseLog();
    if (code != 0)
        ReportFailure(logFile);
    return code;
}
