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
    // finds that key exactly, and between keys costs one division.
    double Value(int32_t track, uint64_t numerator, uint32_t denominator) const;

private:
    // The time between two keys (or before the first, or after the last)
    // around the last value asked for, with what its values take: a demo
    // that plays on asks within it frame after frame. Empty when to <= from;
    // a change of the track's keys empties it.
    struct Stretch {
        uint64_t from = 0;  // its start and end in numerators of denominator
        uint64_t to = 0;
        uint32_t denominator = 0;
        std::size_t key = 0;  // the key at from
        double a = 0;           // the value at from
        double difference = 0;  // from it to the value at to
        SyncInterpolation how = SyncInterpolation::kStep;
        double reciprocal = 0;  // of to - from
        double slope = 0;       // difference * reciprocal

        bool Holds(uint64_t numerator, uint32_t over) const
        {
            return over == denominator && numerator >= from && numerator < to;
        }
        double ValueAt(uint64_t numerator) const;
    };
    struct Track {
        std::string name;
        std::vector<SyncKey> keys;
        mutable Stretch stretch;
    };

    double ValueOutsideTheStretch(const Track& track, uint64_t numerator,
                                  uint32_t denominator) const;
    static std::size_t KeyAround(const Track& track, uint64_t numerator, uint32_t denominator);
    static Stretch StretchAround(const Track& track, uint64_t numerator, uint32_t denominator);

    std::vector<Track> tracks_;
};

// The editor's saved file: <sync rows="..."><tracks><track name="..."><key
// row="..." value="..." interpolation="..."/>...</track></tracks></sync>.
// Reading fills the keys of the store's tracks that the file holds (tracks
// the description does not name are ignored); writing writes every track of
// the store, atomically (temporary file + rename). On failure, error says
// what went wrong and where.
bool ReadSyncFile(const std::string& path, SyncTracks& tracks, std::string& error);
// The same, and absent lists the store's tracks that the file does not hold.
bool ReadSyncFile(const std::string& path, SyncTracks& tracks, std::string& error,
                  std::vector<int32_t>& absent);
bool WriteSyncFile(const std::string& path, const SyncTracks& tracks, std::string& error);

// Inline, with the interpolations: a track is evaluated for every frame, and
// nearly always within the stretch of its last value.
inline double SyncTracks::Value(int32_t track, uint64_t numerator, uint32_t denominator) const
{
    const Track& data = tracks_.at(static_cast<std::size_t>(track));
    if (data.stretch.Holds(numerator, denominator))
        return data.stretch.ValueAt(numerator);
    return ValueOutsideTheStretch(data, numerator, denominator);
}

// The editor's four ways from a key to the next, t the fraction of the way
// between their rows: step keeps the value, linear, smooth t^2 (3 - 2t), ramp
// t^2.
inline double SyncTracks::Stretch::ValueAt(uint64_t numerator) const
{
    // Through a signed word, which converts in one instruction: the way into
    // a stretch is far below 2^63.
    const double way = static_cast<double>(static_cast<int64_t>(numerator - from));
    const double t = way * reciprocal;
    switch (how) {
    case SyncInterpolation::kStep:
        return a;
    case SyncInterpolation::kLinear:
        return a + way * slope;
    case SyncInterpolation::kSmooth:
        return a + difference * t * t * (3 - 2 * t);
    case SyncInterpolation::kRamp:
        return a + difference * t * t;
    }
    return a;
}
