#pragma once

#include <netinet/in.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A TCP client socket that never blocks: connecting, sending and receiving
// each return at once, so that a frame never waits for the network.
class SyncSocket {
public:
    SyncSocket() = default;
    ~SyncSocket();
    SyncSocket(const SyncSocket&) = delete;
    SyncSocket& operator=(const SyncSocket&) = delete;

    enum class State { kClosed, kConnecting, kOpen };
    State GetState() const { return state_; }

    // Begins a connection to address; false (and closed) when it failed at
    // once, with error saying why.
    bool Connect(const sockaddr_in& address, std::string& error);
    // While connecting: moves to open when the connection is made, to closed
    // with error when it was refused.
    void FinishConnect(std::string& error);
    // Sends what it can now and keeps the rest for the next call; false (and
    // closed) when the peer is gone.
    bool Send(const std::vector<uint8_t>& bytes, std::string& error);
    // Appends the bytes that have arrived to into; false (and closed) when
    // the peer closed the connection or it failed.
    bool Receive(std::vector<uint8_t>& into, std::string& error);
    void Close();

private:
    bool Flush(std::string& error);

    int fd_ = -1;
    State state_ = State::kClosed;
    std::vector<uint8_t> unsent_;
};

// "HOST:PORT" with a numeric or named host (a name is looked up once, at
// start); false with error when it is not one.
bool ResolveSyncAddress(const std::string& text, sockaddr_in& address, std::string& error);
