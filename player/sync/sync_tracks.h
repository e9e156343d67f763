#pragma once

// The tracks of a key-frame sync editor: named tracks of keys in rows, the
// values they give between the keys, and the editor's saved file. The loader
// fills the names; the saved file or a connected editor fill the keys; the
// evaluation of "track" parameters reads the values every frame.

#include <cstdint>
#include <string>
#include <vector>

enum class SyncInterpolation : uint8_t { kStep = 0, kLinear = 1, kSmooth = 2, kRamp = 3 };

struct SyncKey {
    uint32_t row;
    float value;
    SyncInterpolation interpolation;  // how the value goes on to the next key
};

// Every track a description names, numbered in the order of first use in the
// description (which is also the order of the editor's GET_TRACK requests);
// keys sorted by row.
class SyncTracks {
public:
    int32_t Count() const;
    const std::string& Name(int32_t track) const;
    int32_t Find(const std::string& name) const;  // -1 when absent
    int32_t Add(const std::string& name);         // index; an existing name keeps its index
    const std::vector<SyncKey>& Keys(int32_t track) const;
    void SetKey(int32_t track, const SyncKey& key);  // replaces a key at the same row
    bool DeleteKey(int32_t track, uint32_t row);     // false when there is no key there
    void ClearKeys(int32_t track);
    // The value at the row numerator / denominator (a demo time of t ms is
    // t x rows a minute / 60000 rows): the earlier key's interpolation
    // between two keys (step, linear, smooth t^2(3-2t), ramp t^2); before the
    // first key the first key's value, after the last the last's; no key 0.
    // The row is a fraction of whole numbers so that a time on a key's row
    // finds that key exactly. Read every frame, so track is not checked: an
    // index that Add gave, which stays valid as tracks are never removed.
    double Value(int32_t track, uint64_t numerator, uint32_t denominator) const;

private:
    // The time between two keys (or before the first, or after the last)
    // around the last value asked for, with what its values take: a demo
    // that plays on asks within it frame after frame. Empty when its length
    // is 0; a change of the track's keys empties it.
    struct Stretch {
        uint64_t from = 0;    // its start in numerators of denominator
        uint64_t length = 0;  // to its end
        uint32_t denominator = 0;
        SyncInterpolation how = SyncInterpolation::kStep;
        std::size_t key = 0;    // the key at from
        double a = 0;           // the value at from
        double difference = 0;  // from it to the value at the end
        double reciprocal = 0;  // of the length
        double slope = 0;       // difference * reciprocal

        double ValueAt(uint64_t way) const;  // way numerators after from
    };
    struct Track {
        std::string name;
        std::vector<SyncKey> keys;
        // The keys' rows again, side by side: what a search reads, four
        // bytes a key. Changed with the keys, so that no evaluation
        // allocates.
        std::vector<uint32_t> rows;
        mutable Stretch stretch;
    };

    Track& Changed(int32_t track);  // its stretch emptied
    double ValueOutsideTheStretch(const Track& track, uint64_t numerator, uint32_t denominator,
                                  uint64_t row) const;
    static std::size_t KeyAround(const Track& track, uint64_t row);

    std::vector<Track> tracks_;
};

// The editor's saved file: <sync rows="..."><tracks><track name="..."><key
// row="..." value="..." interpolation="..."/>...</track></tracks></sync>.
// The older editors' root <tracks> holding the tracks reads too. Reading
// fills the keys of the store's tracks that the file holds (tracks the
// description does not name are ignored). Writing writes every track of the
// store, atomically (temporary file + rename): into the file that is there,
// whose other tracks, other elements, attributes and rows stay (the rows grow
// when the keys need more), or a new file when there is none; a file that
// does not read as a sync editor's is left as it is and the write fails. On
// failure, error says what went wrong and where.
bool ReadSyncFile(const std::string& path, SyncTracks& tracks, std::string& error);
// The same, and absent lists the store's tracks that the file does not hold.
bool ReadSyncFile(const std::string& path, SyncTracks& tracks, std::string& error,
                  std::vector<int32_t>& absent);
bool WriteSyncFile(const std::string& path, const SyncTracks& tracks, std::string& error);

// Inline, with the interpolations: a track is evaluated for every frame, and
// nearly always within the stretch of its last value. One unsigned compare
// tells whether the time lies in the stretch (before its start the way
// wraps above any length). Outside it, the whole row is found by a division,
// which a caller's constant denominator makes a multiplication.
inline double SyncTracks::Value(int32_t track, uint64_t numerator, uint32_t denominator) const
{
    const Track& data = tracks_[static_cast<std::size_t>(track)];
    const Stretch& stretch = data.stretch;
    const uint64_t way = numerator - stretch.from;
    if (way < stretch.length && denominator == stretch.denominator)
        return stretch.ValueAt(way);
    return ValueOutsideTheStretch(data, numerator, denominator,
                                  denominator == 0 ? 0 : numerator / denominator);
}

// The editor's four ways from a key to the next, t the fraction of the way
// between their rows: step keeps the value, linear, smooth t^2 (3 - 2t), ramp
// t^2.
inline double SyncTracks::Stretch::ValueAt(uint64_t way) const
{
    // Through a signed word, which converts in one instruction: the way into
    // a stretch that interpolates is far below 2^63.
    const double along = static_cast<double>(static_cast<int64_t>(way));
    const double t = along * reciprocal;
    switch (how) {
    case SyncInterpolation::kStep:
        return a;
    case SyncInterpolation::kLinear:
        return a + along * slope;
    case SyncInterpolation::kSmooth:
        return a + difference * t * t * (3 - 2 * t);
    case SyncInterpolation::kRamp:
        return a + difference * t * t;
    }
    return a;
}
