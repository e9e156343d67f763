#pragma once

#include <cstdint>

// The bytes of the key-frame sync editors' TCP protocol. All numbers are
// 32-bit in network order; a key's value is a float sent as its bits.

constexpr char kSyncClientGreeting[] = "hello, synctracker!";
constexpr char kSyncServerGreeting[] = "hello, demo!";

enum class SyncCommandCode : uint8_t {
    kSetKey = 0,      // track, row, value bits, interpolation byte
    kDeleteKey = 1,   // track, row
    kGetTrack = 2,    // name length, name (from the demo)
    kSetRow = 3,      // row (both ways)
    kPause = 4,       // one byte, 1 paused
    kSaveTracks = 5,  // no payload
};
