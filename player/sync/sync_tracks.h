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
    // The value at a fractional row: the earlier key's interpolation between
    // two keys (step, linear, smooth t^2(3-2t), ramp t^2); before the first
    // key the first key's value, after the last the last's; no key 0.
    double Value(int32_t track, double row) const;

private:
    struct Track {
        std::string name;
        std::vector<SyncKey> keys;
        // The key the last Value found, checked before it is used: playing
        // forward finds the next key without a search.
        mutable std::size_t lastKey = 0;
    };

    std::size_t KeyAtOrBefore(const Track& track, double row) const;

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
