/*
 * Wraps one non-blocking TCP socket and the lookup of its address. Connect leaves the state open,
 * connecting or closed, and FinishConnect settles a connecting one when polled again. Outgoing
 * bytes pass through unsent_, which Flush empties as far as the kernel takes them. Errors in
 * sending and receiving close the socket, so the caller has to start again with Connect.
 */
#include "sync_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

SyncSocket::~SyncSocket()
{
    Close();
}

bool SyncSocket::Connect(const sockaddr_in& address, std::string& error)
{
    Close();
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    // Commands are small and the editor waits for each: no Nagle delay.
    const int on = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        state_ = State::kOpen;
        return true;
    }
    if (errno != EINPROGRESS) {
        // Read before Close, whose system call may overwrite errno.
        error = std::strerror(errno);
        Close();
        return false;
    }
    state_ = State::kConnecting;
    return true;
}

void SyncSocket::FinishConnect(std::string& error)
{
    pollfd ready = {fd_, POLLOUT, 0};
    if (poll(&ready, 1, 0) == 0)
        return;
    // A refused connection also ends the poll, so only SO_ERROR tells success from failure.
    int failure = 0;
    socklen_t size = sizeof failure;
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &failure, &size) != 0)
        failure = errno;
    if (failure != 0) {
        error = std::strerror(failure);
        Close();
        return;
    }
    state_ = State::kOpen;
}

bool SyncSocket::Send(const std::vector<uint8_t>& bytes, std::string& error)
{
    // New bytes queue behind what an earlier call could not send, which keeps the stream in order.
    unsent_.insert(unsent_.end(), bytes.begin(), bytes.end());
    return Flush(error);
}

bool SyncSocket::Flush(std::string& error)
{
    size_t sent = 0;
    while (sent < unsent_.size()) {
        // MSG_NOSIGNAL turns a vanished peer into an EPIPE error; the SIGPIPE signal would by
        // default end the process.
        const ssize_t n = send(fd_, unsent_.data() + sent, unsent_.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = std::strerror(errno);
            Close();
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    // With 10 bytes queued and 6 taken before the kernel's buffer is full, the last 4 stay for the
    // next Flush.
    unsent_.erase(unsent_.begin(), unsent_.begin() + static_cast<std::ptrdiff_t>(sent));
    return true;
}

bool SyncSocket::Receive(std::vector<uint8_t>& into, std::string& error)
{
    // Leftover bytes go out here too, so they do not depend on another Send.
    if (!Flush(error))
        return false;
    uint8_t chunk[4096];
    for (;;) {
        const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n > 0) {
            into.insert(into.end(), chunk, chunk + n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        // A count of 0 is the peer's orderly close; bytes read before it remain in into for the
        // caller.
        error = n == 0 ? "the editor closed the connection" : std::strerror(errno);
        Close();
        return false;
    }
}

void SyncSocket::Close()
{
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    state_ = State::kClosed;
    // Otherwise the next connection would begin with the rest of the old one's stream.
    unsent_.clear();
}

bool ResolveSyncAddress(const std::string& text, sockaddr_in& address, std::string& error)
{
    const size_t colon = text.rfind(':');
    const std::string host = colon == std::string::npos ? text : text.substr(0, colon);
    const std::string port = colon == std::string::npos ? "" : text.substr(colon + 1);
    char* end = nullptr;
    const long number = std::strtol(port.c_str(), &end, 10);
    if (host.empty() || port.empty() || *end != '\0' || number < 1 || number > 65535) {
        error = "\"" + text + "\" is not HOST:PORT";
        return false;
    }
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int failure = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (failure != 0) {
        error = "cannot find " + host + ": " + gai_strerror(failure);
        return false;
    }
    // The cast holds because the hints ask for AF_INET only. The first result is copied before the
    // list is freed, and the port is set by hand as no service was passed.
    address = *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    address.sin_port = htons(static_cast<uint16_t>(number));
    freeaddrinfo(found);
    return true;
}
