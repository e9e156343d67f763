// Feeds arbitrary bytes to the sync editor's command reader, cut into pieces
// of a size the input chooses, and applies its key commands to a track
// store. Every input must end in commands, a wait for more bytes or a
// broken stream, without a crash, leak or undefined behaviour.

#include "sync_command_reader.h"
#include "sync_tracks.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr uint32_t kTracks = 3;

void Apply(const SyncCommand& command, SyncTracks& tracks)
{
    const auto track = static_cast<int32_t>(command.track);
    if (command.code == SyncCommandCode::kSetKey)
        tracks.SetKey(track, {command.row, command.value,
                              static_cast<SyncInterpolation>(command.interpolation)});
    else if (command.code == SyncCommandCode::kDeleteKey)
        tracks.DeleteKey(track, command.row);
}

// False once the stream is broken.
bool ReadAll(SyncCommandReader& reader, SyncTracks& tracks)
{
    SyncCommand command;
    for (;;) {
        switch (reader.Next(command)) {
        case SyncCommandReader::Outcome::kNeedMore: return true;
        case SyncCommandReader::Outcome::kBroken: return false;
        case SyncCommandReader::Outcome::kGreeted: break;
        case SyncCommandReader::Outcome::kCommand: Apply(command, tracks); break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = data[0] % 16 + 1;
    SyncTracks tracks;
    for (uint32_t t = 0; t < kTracks; ++t)
        tracks.Add("track" + std::to_string(t));
    SyncCommandReader reader(kTracks);
    for (std::size_t at = 1; at < size; at += piece) {
        reader.Feed(data + at, size - at < piece ? size - at : piece);
        if (!ReadAll(reader, tracks))
            break;
    }
    for (uint32_t t = 0; t < kTracks; ++t)
        tracks.Value(static_cast<int32_t>(t), 25, 2);
    return 0;
}
