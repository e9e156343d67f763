#include "entry_point.h"

#include "command_line.h"
#include "data_readahead.h"
#include "demo.h"
#include "demo_loader.h"
#include "failure_report.h"
#include "log.h"
#include "startup_sequence.h"
#include "startup_step.h"
#include "text_table.h"

namespace {

const char kLogFile[] = "Errorlog.txt";
const char kDataDirectory[] = "./zenta/";

// Runs the stages that can fail, logs a failure, undoes what was started and
// returns the start-up step reached. The demo is destroyed by the caller.
StartupStep LoadAndPlay(const CommandLine& options, Demo& demo)
{
    StartupStep step = kStepNothing;
    StartupState state;
    try {
        ReadAheadDataDirectory(kDataDirectory);
        LoadDemo(options.demoPath.c_str(), demo, TextTable::Instance());
        step = kStepDemoLoaded;
        RunStartup(options, demo, state, step);
    } catch (...) {
        LogCaughtFailure(step);
    }
    UndoStartup(options, demo, state, step);
    return step;
}

}  // namespace

int PlayerMain(int argc, const char* const* argv)
{
    OpenLog(kLogFile);
    const CommandLine options = ParseCommandLine(argc, argv);
    StartupStep step;
    {
        Demo demo;
        step = LoadAndPlay(options, demo);
    }  // the demo, with any library still loaded, goes before the log closes
    CloseLog();
    return step == kStepTimelineStarted ? 0 : 1;
}
