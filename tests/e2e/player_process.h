#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// Helpers for running the real player binary in a scratch working directory.

// A fresh temporary directory, removed with everything in it on destruction.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    void Write(const std::string& name, const std::string& contents) const;
    std::string Read(const std::string& name) const;

private:
    std::string path_;
};

struct PlayerRun {
    int exitCode = -1;   // -1 when it did not exit normally
    int signal = 0;      // the signal that ended it, if any
    bool timedOut = false;
};

// A program started in the background; Wait() collects it.
class RunningProgram {
public:
    explicit RunningProgram(int pid) : pid_(pid) {}
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram();  // kills and collects a program that was not waited for

    PlayerRun Wait(std::chrono::seconds timeout = std::chrono::seconds(60));
    int Pid() const { return pid_; }

private:
    int pid_;
};

std::unique_ptr<RunningProgram> StartProgram(const std::string& program, const std::string& argv0,
                                             const std::vector<std::string>& arguments,
                                             const std::string& workingDirectory,
                                             const std::vector<std::string>& environment = {});

// Runs program with argv0 as its argv[0] and the given arguments in
// workingDirectory, with extra environment entries ("NAME=value"); kills it
// after timeout.
PlayerRun RunProgram(const std::string& program, const std::string& argv0,
                     const std::vector<std::string>& arguments,
                     const std::string& workingDirectory,
                     const std::vector<std::string>& environment = {},
                     std::chrono::seconds timeout = std::chrono::seconds(60));

// The arguments of a player run without the setup window: "nosetup" after
// the four positional values, those missing given their defaults (start
// offset 0, volume 255, gamma 1.0), since a switch at positions 2 to 4 is
// also read as that value. arguments must hold at least the demo file.
std::vector<std::string> WithoutSetupWindow(std::vector<std::string> arguments);

// The player built with these tests, run without its setup window as
// "player ARGS... nosetup" (see WithoutSetupWindow) in directory.
PlayerRun RunPlayer(const std::vector<std::string>& arguments,
                    const std::string& workingDirectory,
                    const std::vector<std::string>& environment = {});

std::string PlayerBinary();
// The environment entries every player run gets, followed by environment.
// An LD_PRELOAD entry of environment is added to the one every run gets.
std::vector<std::string> PlayerEnvironment(const std::vector<std::string>& environment);

// Whether every player run keeps its modules loaded: the sanitizer build
// preloads keep_modules.c so that LeakSanitizer can name what it finds. A
// library can then not be unloaded and loaded again.
bool PlayerKeepsModulesLoaded();
std::string ReadWholeFile(const std::string& path);

// Debian's FreeSerif (fonts-freefont-ttf): the toolkit's font.
std::string SystemFontFile();
