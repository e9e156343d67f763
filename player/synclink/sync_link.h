#pragma once

// The demo's side of a key-frame sync editor's connection: the player asks
// the editor for every track of the store, puts the keys the editor sends
// into the store at once, follows its cursor and its pause, saves the
// tracks when the editor exports them, and tells the editor its row while
// it plays. Without an editor it keeps trying once a second; nothing in
// here waits for the network.

#include "sync_command_reader.h"
#include "sync_socket.h"
#include "sync_tracks.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SyncLinkSettings {
    std::string address = "127.0.0.1:1338";  // HOST:PORT of the editor
    uint32_t rowsPerMinute = 0;
    std::string syncFile;  // where the editor's export writes the tracks
};

// What the editor asks of the demo's clock.
struct SyncLinkRequests {
    std::optional<uint32_t> seekTo;  // demo time in ms
    std::optional<bool> paused;
    bool keysChanged = false;  // a frame that stands still must be drawn again
};

class SyncLink {
public:
    SyncLink(const SyncLinkSettings& settings, SyncTracks& tracks);

    // Once a frame, with the frame's demo time and whether the clock stands.
    SyncLinkRequests Update(uint32_t t, bool paused);

    // The editor has greeted and been asked for the tracks.
    bool Connected() const { return connected_; }

private:
    using Clock = std::chrono::steady_clock;

    void TryToConnect();
    void FinishConnecting();
    void Greet();
    void RequestTracks();
    void ReadCommands(SyncLinkRequests& requests);
    void Apply(const SyncCommand& command, SyncLinkRequests& requests);
    void DeleteKey(const SyncCommand& command);
    void SaveTracks();
    void SendRow(uint32_t t, bool paused);
    void Send(const std::vector<uint8_t>& bytes);
    void NoEditor(const std::string& why);
    void Lose(const std::string& why);

    SyncLinkSettings settings_;
    SyncTracks* tracks_;  // outlives the link
    bool addressKnown_ = false;
    sockaddr_in address_ = {};
    SyncSocket socket_;
    std::unique_ptr<SyncCommandReader> reader_;  // while the socket is open
    bool connected_ = false;
    Clock::time_point nextAttempt_;
    bool absenceLogged_ = false;
    std::optional<uint32_t> lastRow_;  // the row the editor's cursor is on
    std::vector<uint8_t> received_;
};

// Demo time in ms <-> editor rows.
uint32_t SyncRowAt(uint32_t t, uint32_t rowsPerMinute);
uint32_t SyncTimeOfRow(uint32_t row, uint32_t rowsPerMinute);
