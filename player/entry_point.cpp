#include "entry_point.h"

#include "command_line.h"
#include "data_readahead.h"
#include "demo.h"
#include "demo_loader.h"
#include "demo_sync_file.h"
#include "failure_report.h"
#include "log.h"
#include "player_usage.h"
#include "setup_window.h"
#include "short_events.h"
#include "startup_sequence.h"
#include "startup_step.h"
#include "text_table.h"
#include "tool_plan.h"

const char kLogFile[] = "Errorlog.txt";

namespace {

const char kDataDirectory[] = "./zenta/";

// The setup window, unless switched off: its choices replace the gamma and
// the volume of the command line and the settings of "SDL.ini". Returns
// false when the user cancelled or closed it.
bool ChooseSettings(CommandLine& options, StartupState& state)
{
    if (options.skipSetup)
        return true;
    const SetupOutcome outcome = AskForSettings(state.config, options.gamma,
                                                options.musicVolume, state.screenAspectRatio);
    state.configChosen = outcome == SetupOutcome::kStart;
    return outcome != SetupOutcome::kCancel;
}

}  // namespace

StartupStep PlayDemo(const CommandLine& options, StartupState& state, const StartupPlan& plan)
{
    Demo demo;  // goes, with any library still loaded, before the caller closes the log
    StartupStep step = kStepNothing;
    try {
        ReadAheadDataDirectory(kDataDirectory);
        LoadDemo(options.demoPath.c_str(), demo, TextTable::Instance());
        CompleteShortEvents(demo);
        ReadDemoSyncFile(demo);
        step = kStepDemoLoaded;
        RunStartup(options, demo, state, step, plan);
    } catch (...) {
        LogCaughtFailure(step);
    }
    UndoStartup(options, demo, state, step);
    return step;
}

int PlayerMain(int argc, const char* const* argv)
{
    CommandLine options = ParseCommandLine(argc, argv);
    if (options.help || options.version)
        return AnswerAboutItself(options, argc > 0 ? argv[0] : "player");
    OpenLog(kLogFile);
    StartupStep step = kStepNothing;
    StartupState state;
    // Cancelled: nothing is read ahead or loaded, and the exit code is 1.
    if (ChooseSettings(options, state))
        step = PlayDemo(options, state, options.toolMode ? ToolPlan(options) : StartupPlan{});
    CloseLog();
    return step == kStepTimelineStarted ? 0 : 1;
}
