/*
 * Cuts the byte stream from a sync editor into one greeting and then commands, however the bytes
 * were split on arrival. Feed appends bytes and Next takes at most one item, so Next is to be
 * called until it answers kNeedMore. An incomplete item stays in the buffer and is read again from
 * its first byte. The first malformed input sets error_, after which Feed ignores its bytes and
 * Next answers kBroken.
 */
#include "sync_command_reader.h"

#include <cstring>

namespace {

// Leaves out the terminating zero, which is not part of what is compared.
constexpr size_t kGreetingSize = sizeof(kSyncServerGreeting) - 1;

// The bytes after the command byte.
size_t PayloadSize(SyncCommandCode code)
{
    switch (code) {
    // Track, row and value take four bytes each and the interpolation one: 4 + 4 + 4 + 1 = 13.
    case SyncCommandCode::kSetKey: return 13;
    case SyncCommandCode::kDeleteKey: return 8;
    case SyncCommandCode::kSetRow: return 4;
    case SyncCommandCode::kPause: return 1;
    case SyncCommandCode::kSaveTracks: return 0;
    case SyncCommandCode::kGetTrack: break;
    }
    return 0;
}

// Must be asked before a byte is treated as a command. A new command numbered above kSaveTracks
// would be refused until this bound is raised.
bool IsEditorCommand(uint8_t code)
{
    return code <= static_cast<uint8_t>(SyncCommandCode::kSaveTracks) &&
           code != static_cast<uint8_t>(SyncCommandCode::kGetTrack);
}

}  // namespace

SyncCommandReader::SyncCommandReader(uint32_t trackCount) : trackCount_(trackCount) {}

void SyncCommandReader::Feed(const uint8_t* bytes, size_t count)
{
    if (!error_.empty())
        return;
    // What was taken is dropped before the buffer grows, so that a long
    // session keeps no more than one command's bytes.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(read_));
    read_ = 0;
    buffer_.insert(buffer_.end(), bytes, bytes + count);
}

SyncCommandReader::Outcome SyncCommandReader::Next(SyncCommand& command)
{
    if (!error_.empty())
        return Outcome::kBroken;
    if (!greeted_)
        return ReadGreeting();
    return ReadCommand(command);
}

SyncCommandReader::Outcome SyncCommandReader::ReadGreeting()
{
    if (Available() == 0)
        return Outcome::kNeedMore;
    // Compares whatever part has arrived, so a wrong peer is refused at its first wrong byte
    // instead of being waited on for the full length.
    const size_t compared = Available() < kGreetingSize ? Available() : kGreetingSize;
    if (std::memcmp(buffer_.data() + read_, kSyncServerGreeting, compared) != 0)
        return Broken("the editor's greeting is not \"" + std::string(kSyncServerGreeting) + "\"");
    if (compared < kGreetingSize)
        return Outcome::kNeedMore;
    Consume(kGreetingSize);
    greeted_ = true;
    return Outcome::kGreeted;
}

SyncCommandReader::Outcome SyncCommandReader::ReadCommand(SyncCommand& command)
{
    if (Available() == 0)
        return Outcome::kNeedMore;
    const uint8_t code = buffer_[read_];
    if (!IsEditorCommand(code))
        return Broken("unknown command " + std::to_string(code) + " from the editor");
    command = SyncCommand();
    command.code = static_cast<SyncCommandCode>(code);
    // The command has already been reset and given its code here, so its contents mean something
    // only when the outcome is kCommand.
    if (Available() < 1 + PayloadSize(command.code))
        return Outcome::kNeedMore;
    switch (command.code) {
    case SyncCommandCode::kSetKey:
    case SyncCommandCode::kDeleteKey: return ReadKeyCommand(command);
    case SyncCommandCode::kSetRow: command.row = Word(1); break;
    case SyncCommandCode::kPause: command.paused = buffer_[read_ + 1] != 0; break;
    default: break;
    }
    Consume(1 + PayloadSize(command.code));
    return Outcome::kCommand;
}

// Offsets count from the command byte: track at 1, row at 5, value at 9, interpolation at 13.
// ReadCommand has made sure that all of these bytes are present.
SyncCommandReader::Outcome SyncCommandReader::ReadKeyCommand(SyncCommand& command)
{
    command.track = Word(1);
    command.row = Word(5);
    if (command.track >= trackCount_)
        return Broken("the editor names track " + std::to_string(command.track) + " of " +
                      std::to_string(trackCount_));
    if (command.code == SyncCommandCode::kSetKey) {
        const uint32_t bits = Word(9);
        // Copies the bit pattern without converting the number: 0x3F800000 becomes 1.0.
        std::memcpy(&command.value, &bits, sizeof bits);
        command.interpolation = buffer_[read_ + 13];
        if (command.interpolation > 3)
            return Broken("the editor sends interpolation " +
                          std::to_string(command.interpolation) + ", not 0 to 3");
    }
    Consume(1 + PayloadSize(command.code));
    return Outcome::kCommand;
}

SyncCommandReader::Outcome SyncCommandReader::Broken(const std::string& error)
{
    error_ = error;
    buffer_.clear();
    read_ = 0;
    return Outcome::kBroken;
}

uint32_t SyncCommandReader::Word(size_t offset) const
{
    const uint8_t* b = buffer_.data() + read_ + offset;
    // The most significant byte comes first, so 00 00 01 02 gives 258. Each byte is widened before
    // its shift, because shifting a large one by 24 as an int would reach the sign bit.
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}

void SyncCommandReader::Consume(size_t count)
{
    // Only moves the read position; the next Feed drops the bytes, so many commands from one read
    // cost a single erase.
    read_ += count;
}
