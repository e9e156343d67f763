/*
 * Starts other programs with posix_spawn, each in its own process group, and tells how they ended.
 * StartChild enters the new process in a fixed table of atomics, and WaitForChild or ChildHasEnded
 * takes it out once it has ended; EndEveryChild walks that table from a signal handler. Each
 * started child therefore needs one of the two waits. RunChild puts the pieces together for short
 * commands: temporary files for the output, start, wait, read back.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace {

// Whether entry ("NAME=value") sets the variable that setting ("NAME=...") sets.
bool SameVariable(const char* entry, const std::string& setting)
{
    // The length includes the '=', so "DISPLAY=:1" compares 8 characters and leaves an entry such
    // as "DISPLAYS=x" alone. The setting has to contain a '='.
    const std::size_t name = setting.find('=') + 1;
    return std::strncmp(entry, setting.c_str(), name) == 0;
}

// Inherited entries that a setting replaces are dropped, so the child doesn't see two values for
// one name. The result holds borrowed pointers into environ and settings, which both have to
// outlive it.
std::vector<char*> ChildEnvironment(const std::vector<std::string>& settings)
{
    std::vector<char*> entries;
    for (char** entry = environ; *entry; ++entry) {
        bool replaced = std::strncmp(*entry, "LD_PRELOAD=", 11) == 0;
        for (const std::string& setting : settings)
            replaced = replaced || SameVariable(*entry, setting);
        if (!replaced)
            entries.push_back(*entry);
    }
    for (const std::string& setting : settings)
        entries.push_back(const_cast<char*>(setting.c_str()));
    entries.push_back(nullptr);
    return entries;
}

// The children running now, for EndEveryChild: slots a signal handler can
// read, since atomics of a word are free of locks. More than a split of 256
// ranges, each with its X server, ever starts.
constexpr int kMostChildren = 1024;
// A slot of 0 is free; static storage starts them all that way.
std::atomic<pid_t> running[kMostChildren];
static_assert(std::atomic<pid_t>::is_always_lock_free);

void Remember(pid_t pid)
{
    for (std::atomic<pid_t>& slot : running) {
        // A failed exchange writes the slot's value into this variable, so it is set to 0 again
        // for each slot.
        pid_t empty = 0;
        if (slot.compare_exchange_strong(empty, pid))
            return;
    }
}

// Called only after a wait; taking a child out earlier would hide it from EndEveryChild while it
// still runs.
void Forget(pid_t pid)
{
    for (std::atomic<pid_t>& slot : running) {
        pid_t expected = pid;
        if (slot.compare_exchange_strong(expected, 0))
            return;
    }
}

}  // namespace

void EndEveryChild()
{
    for (std::atomic<pid_t>& slot : running) {
        const pid_t pid = slot.load();
        // The negative number addresses the whole process group, whose id equals the child's pid
        // because of how StartChild sets it up. A free slot has to be skipped, as kill with 0
        // would signal the capture's own group.
        if (pid > 0)
            kill(-pid, SIGTERM);
    }
}

OwnedFile TemporaryFile()
{
    OwnedFile file(std::tmpfile());
    if (!file)
        throw std::runtime_error(std::string("cannot make a temporary file: ") +
                                 std::strerror(errno));
    return file;
}

pid_t StartChild(const std::vector<std::string>& command, const ChildFileActions& files,
                 const std::vector<std::string>& environment)
{
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group numbered after the child itself, which EndEveryChild relies on.
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> entries = ChildEnvironment(environment);
    pid_t pid = -1;
    // posix_spawnp returns its error number instead of setting errno. argv[0] is read here, so
    // command must not be empty.
    const int error =
        posix_spawnp(&pid, argv[0], &files.actions, &attributes, argv.data(), entries.data());
    // Released before the error test, so the throwing path frees it too.
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        throw std::runtime_error("cannot start " + command.front() + ": " +
                                 std::strerror(error));
    Remember(pid);
    return pid;
}

// The word it's becomes 'it'\''s': the quote closes, an escaped quote follows, and a new quote
// opens. Empty text gives '', still one word.
std::string ShellWord(const std::string& text)
{
    std::string word = "'";
    for (const char c : text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

std::string ShellLine(const std::vector<std::string>& words)
{
    std::string line;
    for (const std::string& word : words)
        line += (line.empty() ? "" : " ") + ShellWord(word);
    return line;
}

int WaitForChild(pid_t pid)
{
    int status = 0;
    // A signal handler that runs during the wait can interrupt it with EINTR; the child is still
    // there, so the wait is repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    Forget(pid);
    return status;
}

bool ChildHasEnded(pid_t pid, int& status)
{
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    // With WNOHANG, 0 means the child still runs: it stays in the table, and status holds nothing
    // to use yet.
    if (ended == 0)
        return false;
    Forget(pid);
    return true;
}

std::string DescribeEnd(int status)
{
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        return "was killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        return "exited with code " + std::to_string(WEXITSTATUS(status));
    return "";
}

std::string ReadFromStart(std::FILE* file)
{
    std::string text;
    // The child wrote through a duplicate of this descriptor, which shares its file position, so
    // reading would otherwise begin where the child stopped.
    std::rewind(file);
    char buffer[1024];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

ChildOutput RunChild(const std::vector<std::string>& command)
{
    // Files rather than pipes: a child that prints a lot can't block on a full pipe while the
    // capture only waits for it.
    const OwnedFile out = TemporaryFile();
    const OwnedFile error = TemporaryFile();
    ChildFileActions files;
    posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files.actions, fileno(out.get()), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files.actions, fileno(error.get()), STDERR_FILENO);
    ChildOutput result;
    // Both files are read only after the child has ended, so the output is complete.
    result.status = WaitForChild(StartChild(command, files));
    result.out = ReadFromStart(out.get());
    result.error = ReadFromStart(error.get());
    return result;
}
