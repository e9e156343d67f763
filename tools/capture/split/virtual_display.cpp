#include "virtual_display.h"

#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

// The server writes the number it chose to this descriptor once it takes
// connections.
constexpr int kDisplayFd = 3;
constexpr int kWaitMs = 20000;

// What Xvfb wrote to fd up to its line break; "" when it ended or did not
// answer in time.
std::string ReadLine(int fd)
{
    std::string line;
    char c = 0;
    while (line.empty() || line.back() != '\n') {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, kWaitMs) <= 0 || read(fd, &c, 1) != 1)
            return "";
        line += c;
    }
    line.pop_back();
    return line;
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
    ChildFileActions files;
    posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files.actions, fds[1], kDisplayFd);
    const std::string screen =
        std::to_string(width) + "x" + std::to_string(height) + "x24";
    try {
        // Without -noreset the server resets when its last client leaves, and
        // SDL opens and closes a connection before its real one.
        pid_ = StartChild({"Xvfb", "-displayfd", std::to_string(kDisplayFd), "-screen", "0",
                           screen, "-noreset", "-nolisten", "tcp"},
                          files);
    } catch (...) {
        close(fds[0]);
        close(fds[1]);
        throw;
    }
    close(fds[1]);
    const std::string number = ReadLine(fds[0]);
    close(fds[0]);
    if (number.empty()) {
        kill(pid_, SIGTERM);
        const std::string ended = DescribeEnd(WaitForChild(pid_));
        pid_ = -1;
        throw std::runtime_error("Xvfb named no display" + (ended.empty() ? "" : ": it " + ended));
    }
    name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        WaitForChild(pid_);
    }
}

std::unique_ptr<VirtualDisplay> CaptureDisplay(int width, int height)
{
    return std::make_unique<VirtualDisplay>(std::max(width, 2048), std::max(height, 2048));
}
