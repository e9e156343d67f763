#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The programs the capture runs beside itself (ffmpeg, ffprobe, and for a
// split capture Xvfb and its own range processes): how they
// are started, how their end is told, and a run that reads all they print.

// posix_spawn's file actions, kept for as long as the record lives.
struct ChildFileActions {
    ChildFileActions() { posix_spawn_file_actions_init(&actions); }
    ~ChildFileActions() { posix_spawn_file_actions_destroy(&actions); }
    ChildFileActions(const ChildFileActions&) = delete;
    ChildFileActions& operator=(const ChildFileActions&) = delete;

    posix_spawn_file_actions_t actions;
};

// Starts command (program name first, looked up in PATH) with the file
// actions given, in a process group of its own: Ctrl-C in the terminal
// reaches only the capture, which then ends its children properly. The
// child gets the capture's environment without LD_PRELOAD: what is
// preloaded into the capture (a GL tracer, a sanitizer's runtime) has no
// business in it. environment ("NAME=value" each) sets variables for it
// alone. Throws std::runtime_error when it cannot be started.
pid_t StartChild(const std::vector<std::string>& command, const ChildFileActions& files,
                 const std::vector<std::string>& environment = {});

// text as one word of sh: in single quotes, each quote in it as '\''. The
// lists of ffmpeg's concat demuxer quote names the same way.
std::string ShellWord(const std::string& text);
std::string ShellLine(const std::vector<std::string>& words);

// Waits for the child to end and returns its wait status.
int WaitForChild(pid_t pid);
// Whether the child has ended, without waiting; its wait status then.
bool ChildHasEnded(pid_t pid, int& status);

// Ends every child that StartChild started and no wait has seen end yet,
// with SIGTERM to its process group: for a capture ended at once (a second
// Ctrl-C), so that no X server or range it started outlives it. Safe in a
// signal handler.
void EndEveryChild();

// How a child with the wait status ended, when not with exit code 0:
// "exited with code 1", "was killed by signal 9 (Killed)". "" for success.
std::string DescribeEnd(int status);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

// A file for a child's messages, removed when closed. Throws
// std::runtime_error when none can be made.
OwnedFile TemporaryFile();

// All of file from its start, without the line breaks at its end.
std::string ReadFromStart(std::FILE* file);

struct ChildOutput {
    int status = 0;     // the wait status
    std::string out;    // standard output
    std::string error;  // standard error
};

// Runs command with no input and waits for it. Throws std::runtime_error
// when it cannot be started.
ChildOutput RunChild(const std::vector<std::string>& command);
