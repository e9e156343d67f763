/*
 * Plays the editor's side of a key-frame sync connection over a loopback TCP socket. Poll accepts
 * a waiting demo and drains its socket into a buffer, from which ParseFromDemo takes complete
 * messages and leaves a partial one for the next call. The commands go the other way, built as
 * big-endian byte strings and pushed out by SendBytes. A client_ of -1 means that no demo is
 * connected; Disconnect returns to that state and clears what was received. Await drives both ends
 * from one thread by alternating the caller's pump with Poll.
 */
#include "sync_test_editor.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <thread>

namespace {

const std::string kDemoGreeting = "hello, synctracker!";
const std::string kEditorGreeting = "hello, demo!";

// The caller must have checked that four bytes follow at. Each byte is widened before its shift,
// so a first byte of 0x80 or more does not run into the sign of an int.
uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
           uint32_t(bytes[at + 2]) << 8 | uint32_t(bytes[at + 3]);
}

}  // namespace

void AppendNetworkWord(std::vector<uint8_t>& bytes, uint32_t word)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(word >> shift));
}

SyncTestEditor::SyncTestEditor(uint16_t port)
{
    // Without SOCK_NONBLOCK, Accept would hang the test's single thread until a demo came.
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int on = 1;
    // Lets a fixed port be bound again soon after an earlier connection on it was closed.
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0)
        throw std::runtime_error(std::string("test editor cannot listen: ") + strerror(errno));
    // With port 0 the system picks the port while binding, so the real number has to be asked for
    // before Address or Port can give it.
    socklen_t size = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
}

SyncTestEditor::~SyncTestEditor()
{
    Disconnect();
    close(listener_);
}

std::string SyncTestEditor::Address() const
{
    return "127.0.0.1:" + std::to_string(port_);
}

bool SyncTestEditor::Poll()
{
    // A second demo waits in the listen queue while one is connected. The return value tests
    // client_ again because reading may have found that the demo left.
    if (client_ < 0)
        Accept();
    if (client_ >= 0)
        ReadFromDemo();
    return client_ >= 0;
}

void SyncTestEditor::Accept()
{
    client_ = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client_ >= 0)
        ++connections_;
}

void SyncTestEditor::ReadFromDemo()
{
    uint8_t chunk[1024];
    // Reads until the socket has nothing more. A result of 0 means the demo closed its end;
    // Disconnect then also clears the requests and rows, so a test must look at them while the
    // demo is connected.
    for (;;) {
        const ssize_t n = recv(client_, chunk, sizeof chunk, 0);
        if (n > 0) {
            received_.insert(received_.end(), chunk, chunk + n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        Disconnect();  // the demo went away
        return;
    }
    ParseFromDemo();
}

void SyncTestEditor::ParseFromDemo()
{
    size_t at = 0;
    // The greeting is judged once its 19 bytes are there, and once per connection. A wrong one is
    // flagged, and parsing goes on behind it.
    if (!greetingSeen_ && !greetingWrong_) {
        if (received_.size() < kDemoGreeting.size())
            return;
        greetingSeen_ = std::equal(kDemoGreeting.begin(), kDemoGreeting.end(), received_.begin());
        greetingWrong_ = !greetingSeen_;
        at = kDemoGreeting.size();
    }
    while (at < received_.size()) {
        const uint8_t code = received_[at];
        // A track request is the code, a four-byte length and the name: 2, 0, 0, 0, 1, 'x' asks
        // for "x" and moves at on by 6.
        if (code == 2 && received_.size() - at >= 5) {
            const uint32_t length = WordAt(received_, at + 1);
            // Stops with at still on the code byte, so the whole message is parsed again when more
            // has come. Subtracting from the size avoids a sum that a huge length could overflow.
            if (received_.size() - at - 5 < length)
                break;
            trackRequests_.emplace_back(received_.begin() + at + 5,
                                        received_.begin() + at + 5 + length);
            at += 5 + length;
        } else if (code == 3 && received_.size() - at >= 5) {
            rows_.push_back(WordAt(received_, at + 1));
            at += 5;
        } else if (code != 2 && code != 3) {
            // The length of an unknown message cannot be known, so there is no next message to
            // find and the rest of the buffer is dropped.
            unknownBytes_ = true;
            at = received_.size();
        } else {
            break;
        }
    }
    received_.erase(received_.begin(), received_.begin() + static_cast<std::ptrdiff_t>(at));
}

void SyncTestEditor::SendBytes(const std::vector<uint8_t>& bytes)
{
    size_t sent = 0;
    // send may take just a part, so sent tracks the progress, and a full socket buffer is retried
    // after a millisecond. MSG_NOSIGNAL turns a vanished demo into an error instead of a SIGPIPE
    // that would end the test process. With no demo connected the bytes are dropped.
    while (client_ >= 0 && sent < bytes.size()) {
        const ssize_t n = send(client_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0)
            sent += static_cast<size_t>(n);
        else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        else
            Disconnect();
    }
}

void SyncTestEditor::SendGreeting()
{
    SendBytes(std::vector<uint8_t>(kEditorGreeting.begin(), kEditorGreeting.end()));
}

std::vector<uint8_t> SetKeyBytes(uint32_t track, uint32_t row, float value, uint8_t interpolation)
{
    // The float travels as its bit pattern: -2.5f is 0xC0200000, sent as C0 20 00 00. The whole
    // command has 14 bytes.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::vector<uint8_t> bytes{0};
    AppendNetworkWord(bytes, track);
    AppendNetworkWord(bytes, row);
    AppendNetworkWord(bytes, bits);
    bytes.push_back(interpolation);
    return bytes;
}

std::vector<uint8_t> DeleteKeyBytes(uint32_t track, uint32_t row)
{
    std::vector<uint8_t> bytes{1};
    AppendNetworkWord(bytes, track);
    AppendNetworkWord(bytes, row);
    return bytes;
}

void SyncTestEditor::SetKey(uint32_t track, uint32_t row, float value, uint8_t interpolation)
{
    SendBytes(SetKeyBytes(track, row, value, interpolation));
}

void SyncTestEditor::DeleteKey(uint32_t track, uint32_t row)
{
    SendBytes(DeleteKeyBytes(track, row));
}

void SyncTestEditor::SetRow(uint32_t row)
{
    std::vector<uint8_t> bytes{3};
    AppendNetworkWord(bytes, row);
    SendBytes(bytes);
}

void SyncTestEditor::Pause(bool paused)
{
    SendBytes({4, static_cast<uint8_t>(paused ? 1 : 0)});
}

void SyncTestEditor::SaveTracks()
{
    // The braces make a vector of one byte with the value 5, not five zero bytes.
    SendBytes({5});
}

void SyncTestEditor::Disconnect()
{
    // Calling this with no demo connected is harmless, as the destructor may do. The connection
    // count is kept, so a test can tell a reconnection from the first.
    if (client_ >= 0)
        close(client_);
    client_ = -1;
    received_.clear();
    greetingSeen_ = false;
    greetingWrong_ = false;
    unknownBytes_ = false;
    trackRequests_.clear();
    rows_.clear();
}

bool Await(SyncTestEditor& editor, const std::function<bool()>& done,
           const std::function<void()>& pump, std::chrono::milliseconds timeout)
{
    // done is asked after pump and Poll, so it sees what this round brought. The time is checked
    // between rounds: a slow pump can overrun it, and a timeout of zero returns false without a
    // single round.
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        pump();
        editor.Poll();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}
