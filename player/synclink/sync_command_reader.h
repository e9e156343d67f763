#pragma once

#include "sync_protocol.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Turns the editor's byte stream into commands: bytes in as they come, in
// pieces of any size; a command comes out once all of its bytes are there.
// Pure code, no socket, so that any stream can be fed to it.

struct SyncCommand {
    SyncCommandCode code = SyncCommandCode::kSetRow;
    uint32_t track = 0;
    uint32_t row = 0;
    float value = 0;
    uint8_t interpolation = 0;
    bool paused = false;
};

class SyncCommandReader {
public:
    // trackCount bounds the track index of the key commands.
    explicit SyncCommandReader(uint32_t trackCount);

    void Feed(const uint8_t* bytes, size_t count);

    enum class Outcome { kGreeted, kCommand, kNeedMore, kBroken };
    // The next whole command into command; kGreeted once, when the editor's
    // greeting has come. kBroken when the stream cannot be
    // followed (a wrong greeting, an unknown command, a bad track index or
    // interpolation): error says why, and every later call says the same.
    Outcome Next(SyncCommand& command);

    const std::string& Error() const { return error_; }

private:
    Outcome ReadGreeting();
    Outcome ReadCommand(SyncCommand& command);
    Outcome ReadKeyCommand(SyncCommand& command);
    Outcome Broken(const std::string& error);
    size_t Available() const { return buffer_.size() - read_; }
    uint32_t Word(size_t offset) const;
    void Consume(size_t count);

    uint32_t trackCount_;
    bool greeted_ = false;
    std::vector<uint8_t> buffer_;
    size_t read_ = 0;  // bytes of buffer_ already taken
    std::string error_;
};
