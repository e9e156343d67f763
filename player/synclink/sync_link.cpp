/*
 * Runs the editor link as a small state machine that Update moves along without waiting. A closed
 * socket is tried again once nextAttempt_ has come, Greet makes the reader and sends the greeting,
 * and the editor's greeting leads to RequestTracks. Commands then go from the socket through the
 * reader to Apply, which changes the track store or fills the requests for the caller. Failures
 * end in NoEditor before the socket is open and in Lose after that; both set the time of the next
 * attempt.
 */
#include "sync_link.h"

#include "log.h"

#include <arpa/inet.h>

namespace {

constexpr std::chrono::seconds kRetryDelay(1);

void AppendWord(std::vector<uint8_t>& bytes, uint32_t word)
{
    const uint32_t network = htonl(word);
    const auto* b = reinterpret_cast<const uint8_t*>(&network);
    bytes.insert(bytes.end(), b, b + 4);
}

// The name "cam" gives the code byte 2, the length as 0 0 0 3, then the three letters without a
// terminator.
std::vector<uint8_t> TrackRequest(const std::string& name)
{
    std::vector<uint8_t> bytes{static_cast<uint8_t>(SyncCommandCode::kGetTrack)};
    AppendWord(bytes, static_cast<uint32_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    return bytes;
}

}  // namespace

// At 480 rows a minute, 1500 ms gives 720000 / 60000 = row 12. The product needs 64 bits: at that
// rate 32 bits would overflow after about two and a half hours.
uint32_t SyncRowAt(uint32_t t, uint32_t rowsPerMinute)
{
    return static_cast<uint32_t>(uint64_t(t) * rowsPerMinute / 60000);
}

// Rounded up, so that the row of the time is the row again.
uint32_t SyncTimeOfRow(uint32_t row, uint32_t rowsPerMinute)
{
    // Row 1 at 90 rows a minute starts at 666.67 ms: 667 leads back to row 1, while 666 would give
    // row 0.
    const uint64_t t = (uint64_t(row) * 60000 + rowsPerMinute - 1) / rowsPerMinute;
    return t > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(t);
}

// Both failures here leave addressKnown_ false, which makes Update return empty requests for the
// life of the link; that also keeps a zero rowsPerMinute out of the division in SyncTimeOfRow.
SyncLink::SyncLink(const SyncLinkSettings& settings, SyncTracks& tracks)
    : settings_(settings), tracks_(&tracks), nextAttempt_(Clock::now())
{
    if (settings_.rowsPerMinute == 0) {
        LogMessage("Sync: the description sets no SyncRowsPerMinute, so the demo cannot follow "
                   "an editor's rows; it plays without the editor\n");
        return;
    }
    std::string error;
    addressKnown_ = ResolveSyncAddress(settings_.address, address_, error);
    if (!addressKnown_)
        LogFormatted("Sync: no editor link: %s\n", error.c_str());
}

SyncLinkRequests SyncLink::Update(uint32_t t, bool paused)
{
    SyncLinkRequests requests;
    if (!addressKnown_)
        return requests;
    if (socket_.GetState() == SyncSocket::State::kClosed && Clock::now() >= nextAttempt_)
        TryToConnect();
    if (socket_.GetState() == SyncSocket::State::kConnecting)
        FinishConnecting();
    if (reader_)
        ReadCommands(requests);
    // After a seek request t is still the old time, and sending its row would pull the editor's
    // cursor back.
    if (connected_ && !requests.seekTo)
        SendRow(t, paused || requests.paused.value_or(false));
    return requests;
}

void SyncLink::TryToConnect()
{
    std::string error;
    if (!socket_.Connect(address_, error)) {
        NoEditor(error);
        return;
    }
    if (socket_.GetState() == SyncSocket::State::kOpen)
        Greet();
}

void SyncLink::FinishConnecting()
{
    std::string error;
    socket_.FinishConnect(error);
    if (socket_.GetState() == SyncSocket::State::kClosed)
        NoEditor(error);
    else if (socket_.GetState() == SyncSocket::State::kOpen)
        Greet();
}

void SyncLink::Greet()
{
    // Made before the send, because a failed send runs Lose, which must find the reader to drop
    // it.
    reader_ = std::make_unique<SyncCommandReader>(static_cast<uint32_t>(tracks_->Count()));
    Send(std::vector<uint8_t>(kSyncClientGreeting,
                              kSyncClientGreeting + sizeof(kSyncClientGreeting) - 1));
}

// The editor's keys replace the file's: a key deleted in the editor must
// not come back from the file.
void SyncLink::RequestTracks()
{
    connected_ = true;
    absenceLogged_ = false;
    lastRow_.reset();
    LogFormatted("Sync: connected to the editor at %s, %d tracks asked for\n",
                 settings_.address.c_str(), tracks_->Count());
    // A failed Send drops the reader in Lose; the loop then stops, so the tracks not yet reached
    // keep their keys.
    for (int32_t track = 0; track < tracks_->Count() && reader_; ++track) {
        tracks_->ClearKeys(track);
        Send(TrackRequest(tracks_->Name(track)));
    }
}

void SyncLink::ReadCommands(SyncLinkRequests& requests)
{
    std::string error;
    received_.clear();
    const bool open = socket_.Receive(received_, error);
    // Fed even when the socket has just closed, so that whole commands received ahead of the close
    // are still applied; Lose follows at kNeedMore.
    reader_->Feed(received_.data(), received_.size());
    SyncCommand command;
    for (;;) {
        switch (reader_->Next(command)) {
        case SyncCommandReader::Outcome::kGreeted: RequestTracks(); break;
        case SyncCommandReader::Outcome::kCommand: Apply(command, requests); break;
        case SyncCommandReader::Outcome::kBroken: Lose(reader_->Error()); return;
        case SyncCommandReader::Outcome::kNeedMore:
            if (!open)
                Lose(error);
            return;
        }
        // RequestTracks and Apply can both end in Lose, which destroys the reader this loop works
        // with.
        if (!reader_)
            return;
    }
}

void SyncLink::Apply(const SyncCommand& command, SyncLinkRequests& requests)
{
    switch (command.code) {
    case SyncCommandCode::kSetKey:
        tracks_->SetKey(static_cast<int32_t>(command.track),
                       {command.row, command.value,
                        static_cast<SyncInterpolation>(command.interpolation)});
        requests.keysChanged = true;
        break;
    case SyncCommandCode::kDeleteKey:
        DeleteKey(command);
        requests.keysChanged = true;
        break;
    case SyncCommandCode::kSetRow:
        requests.seekTo = SyncTimeOfRow(command.row, settings_.rowsPerMinute);
        // Noted as known to the editor, so that the frame after the seek does not send the same
        // row back.
        lastRow_ = command.row;
        break;
    case SyncCommandCode::kPause: requests.paused = command.paused; break;
    case SyncCommandCode::kSaveTracks: SaveTracks(); break;
    case SyncCommandCode::kGetTrack: break;
    }
}

// The editor deletes only keys it has sent: one that is not there means the
// two sides no longer agree, and a new connection sets every key again.
void SyncLink::DeleteKey(const SyncCommand& command)
{
    const auto track = static_cast<int32_t>(command.track);
    if (!tracks_->DeleteKey(track, command.row))
        Lose("the editor deletes a key at row " + std::to_string(command.row) + " of track \"" +
             tracks_->Name(track) + "\", where there is none");
}

void SyncLink::SaveTracks()
{
    if (settings_.syncFile.empty()) {
        LogMessage("Sync: the editor asks to save the tracks, but the description names no "
                   "SyncFile\n");
        return;
    }
    std::string error;
    if (WriteSyncFile(settings_.syncFile, *tracks_, error))
        LogFormatted("Sync: the tracks are saved to %s\n", settings_.syncFile.c_str());
    else
        LogFormatted("Sync: the tracks are not saved: %s\n", error.c_str());
}

// While the demo plays, the editor's cursor follows it.
void SyncLink::SendRow(uint32_t t, bool paused)
{
    if (paused)
        return;
    const uint32_t row = SyncRowAt(t, settings_.rowsPerMinute);
    // An empty lastRow_ equals no row, so the first row after RequestTracks is sent whatever it
    // is.
    if (lastRow_ == row)
        return;
    lastRow_ = row;
    std::vector<uint8_t> bytes{static_cast<uint8_t>(SyncCommandCode::kSetRow)};
    AppendWord(bytes, row);
    Send(bytes);
}

void SyncLink::Send(const std::vector<uint8_t>& bytes)
{
    std::string error;
    if (!socket_.Send(bytes, error))
        Lose(error);
}

void SyncLink::NoEditor(const std::string& why)
{
    if (!absenceLogged_)
        LogFormatted("Sync: no editor at %s (%s): the tracks play as the files set them; trying "
                     "again every second\n",
                     settings_.address.c_str(), why.c_str());
    absenceLogged_ = true;
    nextAttempt_ = Clock::now() + kRetryDelay;
}

void SyncLink::Lose(const std::string& why)
{
    // Logged before the reset below, since why may refer to the error string inside the reader.
    LogFormatted("Sync: the link to the editor at %s is closed: %s; trying again every second\n",
                 settings_.address.c_str(), why.c_str());
    socket_.Close();
    reader_.reset();
    connected_ = false;
    // The message above already announces the retries, so NoEditor stays quiet until an editor
    // greets again.
    absenceLogged_ = true;
    nextAttempt_ = Clock::now() + kRetryDelay;
}
