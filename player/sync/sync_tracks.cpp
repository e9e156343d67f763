#include "sync_tracks.h"

#include <algorithm>

namespace {

// The editor's four ways from a key to the next, t the fraction of the way
// between their rows.
double Step(double a, double, double)
{
    return a;
}

double Linear(double a, double b, double t)
{
    return a + (b - a) * t;
}

double Smooth(double a, double b, double t)
{
    return a + (b - a) * t * t * (3 - 2 * t);
}

double Ramp(double a, double b, double t)
{
    return a + (b - a) * t * t;
}

double Between(const SyncKey& from, const SyncKey& to, double row)
{
    const double t = (row - from.row) / (static_cast<double>(to.row) - from.row);
    switch (from.interpolation) {
    case SyncInterpolation::kStep:
        return Step(from.value, to.value, t);
    case SyncInterpolation::kLinear:
        return Linear(from.value, to.value, t);
    case SyncInterpolation::kSmooth:
        return Smooth(from.value, to.value, t);
    case SyncInterpolation::kRamp:
        return Ramp(from.value, to.value, t);
    }
    return from.value;
}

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
    tracks_.push_back(Track{name, {}, 0});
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
}

bool SyncTracks::DeleteKey(int32_t track, uint32_t row)
{
    std::vector<SyncKey>& keys = tracks_.at(static_cast<std::size_t>(track)).keys;
    const auto at = std::lower_bound(keys.begin(), keys.end(), row, RowBefore);
    if (at == keys.end() || at->row != row)
        return false;
    keys.erase(at);
    return true;
}

void SyncTracks::ClearKeys(int32_t track)
{
    tracks_.at(static_cast<std::size_t>(track)).keys.clear();
}

// The last key at or before row, for a track with keys and a row at or after
// its first key; keys are on whole rows, so the whole part of row decides.
// The key found last time and the one after it are tried first: a demo that
// plays forward stays there or moves one key on.
std::size_t SyncTracks::KeyAtOrBefore(const Track& track, double row) const
{
    const std::vector<SyncKey>& keys = track.keys;
    const uint32_t whole = row >= 4294967295.0 ? UINT32_MAX : static_cast<uint32_t>(row);
    const auto holds = [&](std::size_t i) {
        return i < keys.size() && keys[i].row <= whole &&
               (i + 1 == keys.size() || whole < keys[i + 1].row);
    };
    if (holds(track.lastKey))
        return track.lastKey;
    if (holds(track.lastKey + 1))
        return ++track.lastKey;
    // A bisection whose every step is a conditional move: a seek lands on
    // any key, so a branch at each step would be mispredicted half the time.
    const SyncKey* first = keys.data();
    for (std::size_t count = keys.size(); count > 1;) {
        const std::size_t half = count / 2;
        first = first[half].row <= whole ? first + half : first;
        count -= half;
    }
    return track.lastKey = static_cast<std::size_t>(first - keys.data());
}

double SyncTracks::Value(int32_t track, double row) const
{
    const Track& data = tracks_.at(static_cast<std::size_t>(track));
    const std::vector<SyncKey>& keys = data.keys;
    if (keys.empty())
        return 0;
    if (!(row >= keys.front().row))  // before the first key, or not a number
        return keys.front().value;
    const std::size_t i = KeyAtOrBefore(data, row);
    if (i + 1 == keys.size())
        return keys.back().value;
    return Between(keys[i], keys[i + 1], row);
}
