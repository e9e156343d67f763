#pragma once

#include "command_line.h"
#include "demo.h"
#include "startup_sequence.h"
#include "text_table.h"
#include "timeline.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The demo's run in the tool mode, which can begin again at any time. A
// frame after a restart at t is the frame of a fresh start at t: every
// active event ends, the libraries quit and are unloaded (their own state
// goes with their code), the registry forgets their producers, and they are
// loaded and initialised again, with a fresh GL state cache.
class DemoRun {
public:
    // Takes over the run that the start-up began.
    DemoRun(const CommandLine& options, Demo& demo, StartupState& state);

    // False after a start that failed: no library is loaded, and nothing is
    // played until the next restart or reload.
    bool Running() const { return running_; }

    // Plays the frame at demo time t.
    void PlayFrame(uint32_t t);

    // Begins the run again (see above): the next frame played is the first.
    // Returns false when the libraries did not start; the failure is logged
    // and kept as LastError.
    bool Restart();

    enum class ReloadOutcome {
        kRestarted,    // with the new files
        kOldDemoKept,  // the new description did not load
        kStartFailed,  // the libraries did not start: nothing plays
    };

    // Reads the description again and restarts the run with it, with a new
    // text table. A description that does not load leaves the run playing as
    // it was. When the new description names the same libraries, whose files
    // have not changed, and they all reset, they are kept and reset as for a
    // seek; otherwise they are unloaded and loaded again. A failure is kept
    // as LastError.
    ReloadOutcome Reload();

    // The description and the files of the loaded libraries.
    std::vector<std::string> Files() const;

    // The message of the last failure; empty after a success.
    const std::string& LastError() const { return lastError_; }

private:
    bool ResetInPlace();
    bool CanKeepLibrariesFor(const Demo& fresh) const;
    ReloadOutcome ReloadInPlace(Demo& fresh, TextTable& texts);
    ReloadOutcome ReloadTheSureWay(Demo& fresh, TextTable& texts);
    void NoteLoadedModules();
    void Stop();
    bool Start();
    bool LoadNewDemo(Demo& fresh, TextTable& texts);

    const CommandLine& options_;
    Demo& demo_;
    StartupState& state_;
    std::vector<TrackRuntime> runtimes_;
    bool running_ = true;
    uint32_t lastFrameTime_ = 0;
    std::string lastError_;
    std::vector<std::string> modulePaths_;
    std::vector<std::string> moduleStamps_;  // which file each path held when loaded
    // Where each library named by a description was last loaded from: a
    // library missing for a moment (a build that deletes its output before
    // it writes the new one) is still watched there.
    std::map<std::string, std::string> lastPathOf_;
};
