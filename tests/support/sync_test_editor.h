#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A key-frame sync editor for the tests: a TCP server on 127.0.0.1 that
// speaks the editors' protocol to one demo at a time, sends what a test
// asks, and keeps what the demo sent (its greeting, its track requests and
// its rows). Nothing here blocks; the tests wait with Await.
class SyncTestEditor {
public:
    // port 0: any free port.
    explicit SyncTestEditor(uint16_t port = 0);
    ~SyncTestEditor();
    SyncTestEditor(const SyncTestEditor&) = delete;
    SyncTestEditor& operator=(const SyncTestEditor&) = delete;

    uint16_t Port() const { return port_; }
    std::string Address() const;  // "127.0.0.1:PORT"

    // Takes a waiting demo's connection and reads what it sent; true while a
    // demo is connected.
    bool Poll();

    bool DemoConnected() const { return client_ >= 0; }
    int Connections() const { return connections_; }
    bool GreetingSeen() const { return greetingSeen_; }
    bool GreetingWrong() const { return greetingWrong_; }
    const std::vector<std::string>& TrackRequests() const { return trackRequests_; }
    const std::vector<uint32_t>& RowsFromDemo() const { return rows_; }
    bool UnknownBytesSeen() const { return unknownBytes_; }

    void SendGreeting();
    void SetKey(uint32_t track, uint32_t row, float value, uint8_t interpolation);
    void DeleteKey(uint32_t track, uint32_t row);
    void SetRow(uint32_t row);
    void Pause(bool paused);
    void SaveTracks();
    void SendBytes(const std::vector<uint8_t>& bytes);
    // Closes the demo's connection and forgets what it sent.
    void Disconnect();

private:
    void Accept();
    void ReadFromDemo();
    void ParseFromDemo();

    int listener_ = -1;
    int client_ = -1;
    uint16_t port_ = 0;
    int connections_ = 0;
    std::vector<uint8_t> received_;
    bool greetingSeen_ = false;
    bool greetingWrong_ = false;
    bool unknownBytes_ = false;
    std::vector<std::string> trackRequests_;
    std::vector<uint32_t> rows_;
};

// Polls editor and calls pump (say, a demo's frame) until done() holds;
// false after timeout.
bool Await(SyncTestEditor& editor, const std::function<bool()>& done,
           const std::function<void()>& pump = [] {},
           std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Big-endian bytes of a 32-bit word, for hand-made streams.
void AppendNetworkWord(std::vector<uint8_t>& bytes, uint32_t word);
// The editor's key commands as bytes.
std::vector<uint8_t> SetKeyBytes(uint32_t track, uint32_t row, float value, uint8_t interpolation);
std::vector<uint8_t> DeleteKeyBytes(uint32_t track, uint32_t row);
