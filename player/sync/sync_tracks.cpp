#include "sync_tracks.h"

#include <algorithm>

namespace {

bool RowBefore(const SyncKey& key, uint32_t row)
{
    return key.row < row;
}

}  // namespace

int32_t SyncTracks::Count() const
{
    return static_cast<int32_t>(tracks_.size());
}

const std::string& SyncTracks::Name(int32_t track) const
{
    return tracks_.at(static_cast<std::size_t>(track)).name;
}

int32_t SyncTracks::Find(const std::string& name) const
{
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        if (tracks_[i].name == name)
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t SyncTracks::Add(const std::string& name)
{
    const int32_t existing = Find(name);
    if (existing >= 0)
        return existing;
    tracks_.push_back(Track{name, {}, {}});
    return Count() - 1;
}

const std::vector<SyncKey>& SyncTracks::Keys(int32_t track) const
{
    return tracks_.at(static_cast<std::size_t>(track)).keys;
}

void SyncTracks::SetKey(int32_t track, const SyncKey& key)
{
    std::vector<SyncKey>& keys = tracks_.at(static_cast<std::size_t>(track)).keys;
    const auto at = std::lower_bound(keys.begin(), keys.end(), key.row, RowBefore);
    if (at != keys.end() && at->row == key.row)
        *at = key;
    else
        keys.insert(at, key);
    tracks_[static_cast<std::size_t>(track)].stretch = Stretch{};
}

bool SyncTracks::DeleteKey(int32_t track, uint32_t row)
{
    std::vector<SyncKey>& keys = tracks_.at(static_cast<std::size_t>(track)).keys;
    const auto at = std::lower_bound(keys.begin(), keys.end(), row, RowBefore);
    if (at == keys.end() || at->row != row)
        return false;
    keys.erase(at);
    tracks_[static_cast<std::size_t>(track)].stretch = Stretch{};
    return true;
}

void SyncTracks::ClearKeys(int32_t track)
{
    Track& data = tracks_.at(static_cast<std::size_t>(track));
    data.keys.clear();
    data.stretch = Stretch{};
}

// The key at or before numerator / denominator rows (0 before the first),
// for a track with keys: first the key after the last stretch's, where a
// demo that plays on goes next, then a bisection. Compared in whole numbers,
// so a time on a key's row is on that key.
std::size_t SyncTracks::KeyAround(const Track& track, uint64_t numerator, uint32_t denominator)
{
    const std::vector<SyncKey>& keys = track.keys;
    const auto reached = [&](std::size_t i) {
        return uint64_t{keys[i].row} * denominator <= numerator;
    };
    const std::size_t next = track.stretch.key + 1;
    if (next < keys.size() && reached(next) && (next + 1 == keys.size() || !reached(next + 1)))
        return next;
    // A bisection whose every step is a conditional move: a seek lands on
    // any key, so a branch at each step would be mispredicted half the time.
    std::size_t first = 0;
    for (std::size_t count = keys.size(); count > 1;) {
        const std::size_t half = count / 2;
        first = reached(first + half) ? first + half : first;
        count -= half;
    }
    return first;
}

// The stretch of time from that key to the next (or from the start to the
// first key, or from the last key on).
SyncTracks::Stretch SyncTracks::StretchAround(const Track& track, uint64_t numerator,
                                              uint32_t denominator)
{
    const std::vector<SyncKey>& keys = track.keys;
    const auto start = [&](std::size_t i) { return uint64_t{keys[i].row} * denominator; };
    Stretch stretch;
    stretch.denominator = denominator;
    if (numerator < start(0)) {
        stretch.to = start(0);
        stretch.a = keys.front().value;
        return stretch;
    }
    const std::size_t key = KeyAround(track, numerator, denominator);
    stretch.key = key;
    stretch.from = start(key);
    stretch.a = keys[key].value;
    if (key + 1 == keys.size()) {
        stretch.to = UINT64_MAX;
        return stretch;  // the last key's value from there on
    }
    stretch.to = start(key + 1);
    stretch.difference = static_cast<double>(keys[key + 1].value) - keys[key].value;
    stretch.how = keys[key].interpolation;
    stretch.reciprocal = 1.0 / static_cast<double>(stretch.to - stretch.from);
    stretch.slope = stretch.difference * stretch.reciprocal;
    return stretch;
}

double SyncTracks::ValueOutsideTheStretch(const Track& track, uint64_t numerator,
                                          uint32_t denominator) const
{
    if (track.keys.empty() || denominator == 0)
        return track.keys.empty() ? 0 : track.keys.front().value;
    track.stretch = StretchAround(track, numerator, denominator);
    return track.stretch.ValueAt(numerator);
}
