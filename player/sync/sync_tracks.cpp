#include "sync_tracks.h"

#include "sorted_count.h"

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
    tracks_.push_back(Track{name, {}, {}, {}});
    return Count() - 1;
}

const std::vector<SyncKey>& SyncTracks::Keys(int32_t track) const
{
    return tracks_.at(static_cast<std::size_t>(track)).keys;
}

// A change of a track's keys: its stretch no longer holds.
SyncTracks::Track& SyncTracks::Changed(int32_t track)
{
    Track& data = tracks_.at(static_cast<std::size_t>(track));
    data.stretch = Stretch{};
    return data;
}

void SyncTracks::SetKey(int32_t track, const SyncKey& key)
{
    Track& data = Changed(track);
    const auto at = std::lower_bound(data.keys.begin(), data.keys.end(), key.row, RowBefore);
    if (at != data.keys.end() && at->row == key.row) {
        *at = key;
        return;
    }
    data.rows.insert(data.rows.begin() + (at - data.keys.begin()), key.row);
    data.keys.insert(at, key);
}

bool SyncTracks::DeleteKey(int32_t track, uint32_t row)
{
    const std::vector<SyncKey>& keys = Keys(track);
    const auto at = std::lower_bound(keys.begin(), keys.end(), row, RowBefore);
    if (at == keys.end() || at->row != row)
        return false;
    Track& data = Changed(track);
    data.rows.erase(data.rows.begin() + (at - keys.begin()));
    data.keys.erase(at);
    return true;
}

void SyncTracks::ClearKeys(int32_t track)
{
    Track& data = Changed(track);
    data.keys.clear();
    data.rows.clear();
}

// The key at or before the whole row (the track has keys and the row is at
// or after the first): first the key after the last stretch's, where a demo
// that plays on goes next, then a halving of the rows. A time on a key's row
// is on that key, as the row is whole.
std::size_t SyncTracks::KeyAround(const Track& track, uint64_t row)
{
    const std::vector<uint32_t>& rows = track.rows;
    // Rows are 32-bit: any row beyond is after them all.
    const auto whole = static_cast<uint32_t>(row < UINT32_MAX ? row : UINT32_MAX);
    const std::size_t next = track.stretch.key + 1;
    if (next < rows.size() && rows[next] <= whole &&
        (next + 1 == rows.size() || whole < rows[next + 1]))
        return next;
    return CountAtOrBelow(rows.data(), rows.size(), whole) - 1;
}

// Finds the stretch around numerator / denominator rows (row, its whole
// part): from the start to the first key, from a key to the next, or from
// the last key on. Written into the track field by field, and the value
// computed from what was just written: a whole record built aside and
// copied in would be read back before its stores had landed.
double SyncTracks::ValueOutsideTheStretch(const Track& track, uint64_t numerator,
                                          uint32_t denominator, uint64_t row) const
{
    const std::vector<SyncKey>& keys = track.keys;
    if (keys.empty() || denominator == 0)
        return keys.empty() ? 0 : keys.front().value;
    const auto start = [&](std::size_t i) { return uint64_t{keys[i].row} * denominator; };
    Stretch& stretch = track.stretch;
    stretch.denominator = denominator;
    if (row < keys.front().row) {
        stretch.from = 0;
        stretch.length = start(0);
        stretch.key = 0;
        stretch.a = keys.front().value;
        stretch.how = SyncInterpolation::kStep;
        return stretch.a;
    }
    const std::size_t key = KeyAround(track, row);
    stretch.key = key;
    stretch.from = start(key);
    stretch.a = keys[key].value;
    if (key + 1 == keys.size()) {
        stretch.length = UINT64_MAX - stretch.from;  // to the end of time
        stretch.how = SyncInterpolation::kStep;
        return stretch.a;  // the last key's value from there on
    }
    stretch.length = start(key + 1) - stretch.from;
    stretch.difference = static_cast<double>(keys[key + 1].value) - keys[key].value;
    stretch.how = keys[key].interpolation;
    stretch.reciprocal = 1.0 / static_cast<double>(stretch.length);
    stretch.slope = stretch.difference * stretch.reciprocal;
    return stretch.ValueAt(numerator - stretch.from);
}
