#include "demo_run.h"

#include "demo_loader.h"
#include "demo_sync_file.h"
#include "failure_report.h"
#include "library_host.h"
#include "log.h"
#include "resource_registry.h"
#include "short_events.h"

#include <sys/stat.h>

#include <set>

namespace {

// A library that cannot be unloaded keeps its state across restarts, so its
// frames after a seek may differ from a fresh start's: said once per file.
void WarnThatModuleStayed(const std::string& path)
{
    static std::set<std::string> warned;
    if (warned.insert(path).second)
        LogFormatted("The library %s stays loaded after it is unloaded: after a seek or reload "
                     "it goes on with the state it had\n",
                     path.c_str());
}

// Which file a path leads to, and which version of it: a build that
// replaces a library changes it.
std::string FileStamp(const std::string& path)
{
    struct stat status {};
    if (path.empty() || stat(path.c_str(), &status) != 0)
        return {};
    return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino) + ":" +
           std::to_string(status.st_size) + ":" + std::to_string(status.st_mtim.tv_sec) + "." +
           std::to_string(status.st_mtim.tv_nsec);
}

bool SameLibraryFiles(const Demo& a, const Demo& b)
{
    if (a.libraries.size() != b.libraries.size())
        return false;
    for (std::size_t i = 0; i < a.libraries.size(); ++i) {
        if (a.libraries[i].fileName != b.libraries[i].fileName)
            return false;
    }
    return true;
}

}  // namespace

DemoRun::DemoRun(const CommandLine& options, Demo& demo, StartupState& state)
    : options_(options), demo_(demo), state_(state), runtimes_(demo.tracks.size())
{
    NoteLoadedModules();
}

void DemoRun::NoteLoadedModules()
{
    modulePaths_.clear();
    moduleStamps_.clear();
    for (const EffectLibrary& library : demo_.libraries) {
        modulePaths_.push_back(LoadedModulePath(library.module));
        moduleStamps_.push_back(FileStamp(modulePaths_.back()));
        if (!modulePaths_.back().empty())
            lastPathOf_[library.fileName] = modulePaths_.back();
    }
}

void DemoRun::PlayFrame(uint32_t t)
{
    if (!running_)
        return;
    ::PlayFrame(demo_, t, runtimes_.data());
    lastFrameTime_ = t;
}

bool DemoRun::Restart()
{
    if (ResetInPlace())
        return true;
    Stop();
    return Start();
}

// Libraries that can bring themselves back to their state after init keep
// their code and what is costly to make (GL contexts, textures): a move in
// time then costs little more than a frame.
bool DemoRun::ResetInPlace()
{
    if (!running_ || !EveryLibraryResets(demo_))
        return false;
    EndActiveEvents(demo_, lastFrameTime_, runtimes_.data());
    runtimes_.assign(demo_.tracks.size(), TrackRuntime{});
    ResourceRegistry::Instance().ForgetPrivateUses();
    try {
        ResetEffectLibraries(options_, demo_, state_);
    } catch (...) {
        LogMessage("A library could not be reset: every library starts again\n");
        return false;
    }
    return true;
}

DemoRun::ReloadOutcome DemoRun::Reload()
{
    Demo fresh;
    TextTable texts;
    if (!LoadNewDemo(fresh, texts))
        return ReloadOutcome::kOldDemoKept;
    if (fresh.settings.useOpenGL != demo_.settings.useOpenGL) {
        lastError_ = "The new description switches OpenGL on or off, which needs a new window: "
                     "start the player again to see it\n";
        LogMessage(lastError_.c_str());
        return ReloadOutcome::kOldDemoKept;
    }
    if (CanKeepLibrariesFor(fresh))
        return ReloadInPlace(fresh, texts);
    return ReloadTheSureWay(fresh, texts);
}

bool DemoRun::CanKeepLibrariesFor(const Demo& fresh) const
{
    if (!running_ || !EveryLibraryResets(demo_) || !SameLibraryFiles(demo_, fresh) ||
        fresh.settings.inputSurfaceCount != demo_.settings.inputSurfaceCount)
        return false;
    for (std::size_t i = 0; i < modulePaths_.size(); ++i) {
        const std::string stamp = FileStamp(modulePaths_[i]);
        if (stamp.empty() || stamp != moduleStamps_[i])
            return false;
    }
    return true;
}

// The new description takes over the loaded libraries, which are reset with
// its texts; the old texts live until the reset has let go of them.
DemoRun::ReloadOutcome DemoRun::ReloadInPlace(Demo& fresh, TextTable& texts)
{
    try {
        BindLoadedFunctions(fresh, demo_);
    } catch (...) {
        return ReloadTheSureWay(fresh, texts);
    }
    EndActiveEvents(demo_, lastFrameTime_, runtimes_.data());
    runtimes_.assign(fresh.tracks.size(), TrackRuntime{});
    ResourceRegistry::Instance().ForgetPrivateUses();
    AdoptLoadedLibraries(fresh, demo_);
    fresh.inputSurfaces = std::move(demo_.inputSurfaces);
    fresh.outputSurfaces = std::move(demo_.outputSurfaces);
    fresh.outputSurfaceCount = demo_.outputSurfaceCount;
    demo_ = std::move(fresh);
    const TextTable oldTexts = std::move(TextTable::Instance());
    TextTable::Instance() = std::move(texts);
    try {
        MatchEvents(demo_);
        ResetEffectLibraries(options_, demo_, state_);
    } catch (...) {
        LogCaughtFailure(kStepTimelineStarted);
        Stop();
        return Start() ? ReloadOutcome::kRestarted : ReloadOutcome::kStartFailed;
    }
    lastError_.clear();
    return ReloadOutcome::kRestarted;
}

DemoRun::ReloadOutcome DemoRun::ReloadTheSureWay(Demo& fresh, TextTable& texts)
{
    Stop();
    demo_ = std::move(fresh);
    // The old texts go with the libraries that were promised them.
    TextTable::Instance() = std::move(texts);
    return Start() ? ReloadOutcome::kRestarted : ReloadOutcome::kStartFailed;
}

std::vector<std::string> DemoRun::Files() const
{
    std::vector<std::string> files{options_.demoPath};
    for (std::size_t i = 0; i < demo_.libraries.size(); ++i) {
        const std::string loaded = i < modulePaths_.size() ? modulePaths_[i] : std::string();
        const auto last = lastPathOf_.find(demo_.libraries[i].fileName);
        if (!loaded.empty())
            files.push_back(loaded);
        else if (last != lastPathOf_.end())
            files.push_back(last->second);
    }
    return files;
}

bool DemoRun::LoadNewDemo(Demo& fresh, TextTable& texts)
{
    try {
        LoadDemo(options_.demoPath.c_str(), fresh, texts);
        // As at the start: events with fewer words than declared are completed,
        // and the tracks read from the saved file, which may have changed too.
        CompleteShortEvents(fresh);
        ReadDemoSyncFile(fresh);
        return true;
    } catch (...) {
        lastError_ = CaughtFailureMessage(kStepNothing);
        LogMessage(lastError_.c_str());
        return false;
    }
}

void DemoRun::Stop()
{
    if (running_) {
        EndActiveEvents(demo_, lastFrameTime_, runtimes_.data());
        StopEffectLibraries(demo_, state_, kStepTimelineStarted);
    }
    running_ = false;
    ResourceRegistry::Instance().Clear();
    for (const std::string& path : modulePaths_) {
        if (!path.empty() && IsModuleLoaded(path))
            WarnThatModuleStayed(path);
    }
}

bool DemoRun::Start()
{
    StartupStep step = kStepWindowOpen;
    try {
        StartEffectLibraries(options_, demo_, state_, step);
    } catch (...) {
        lastError_ = CaughtFailureMessage(step);
        LogMessage(lastError_.c_str());
        // The next build of the library that failed is what the user waits
        // for: its file is watched while it is still loaded and known.
        NoteLoadedModules();
        StopEffectLibraries(demo_, state_, step);
        // The tool still draws its overlay while it waits for the next save.
        if (demo_.settings.useOpenGL)
            InstallWindowGLState(options_, state_);
        return false;
    }
    runtimes_.assign(demo_.tracks.size(), TrackRuntime{});
    NoteLoadedModules();
    running_ = true;
    lastError_.clear();
    return true;
}
