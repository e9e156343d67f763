#include "range_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

RangeProcess::RangeProcess(const std::vector<std::string>& command,
                           const std::vector<std::string>& environment,
                           const std::string& errorFile)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
    ChildFileActions files;
    posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files.actions, fds[1], STDOUT_FILENO);
    // Why it failed is in its log, or, when it ended before it could write
    // one, here; the capture that runs it reports both.
    posix_spawn_file_actions_addopen(&files.actions, STDERR_FILENO, errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    try {
        pid_ = StartChild(command, files, environment);
    } catch (...) {
        close(fds[0]);
        close(fds[1]);
        throw;
    }
    close(fds[1]);
    reports_ = fds[0];
    fcntl(reports_, F_SETFL, O_NONBLOCK);
}

RangeProcess::~RangeProcess()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        WaitForChild(pid_);
    }
    if (reports_ >= 0)
        close(reports_);
}

void RangeProcess::ReadReports()
{
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(reports_, buffer, sizeof buffer)) > 0)
        partial_.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = partial_.find('\n')) != std::string::npos;) {
        const std::string line = partial_.substr(0, end);
        partial_.erase(0, end + 1);
        const size_t space = line.find(' ');
        if (space != std::string::npos)
            values_[line.substr(0, space)] = line.substr(space + 1);
    }
}

bool RangeProcess::Poll()
{
    if (pid_ <= 0)
        return false;
    ReadReports();
    int status = 0;
    if (!ChildHasEnded(pid_, status))
        return true;
    status_ = status;
    pid_ = -1;
    ReadReports();  // what it wrote just before its end
    return false;
}

void RangeProcess::Stop()
{
    if (pid_ > 0 && !stopped_)
        kill(pid_, SIGTERM);
    stopped_ = true;
}

void RangeProcess::Send(int signal) const
{
    if (pid_ > 0)
        kill(pid_, signal);
}

std::string RangeProcess::Reported(const std::string& word) const
{
    const auto found = values_.find(word);
    return found == values_.end() ? "" : found->second;
}

uint64_t RangeProcess::Done() const
{
    const std::string done = Reported("done");
    return done.empty() ? 0 : std::stoull(done);
}
