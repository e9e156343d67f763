#pragma once

#include <cstdint>
#include <vector>

// A uniform grid over unbounded space for finding the particles near a
// point: cells of a fixed size, hashed into about twice as many buckets as
// there are particles, and the particles sorted by bucket (a counting sort,
// so equal inputs always give the same order). Particles of cells that share
// a bucket come along too; the caller tests the distance.
class NeighbourGrid {
public:
    // Sorts count particles (x, y, z each) into cells of cellSize.
    void Build(const float* positions, int32_t count, float cellSize);

    // The particles in bucket order: Sorted()[k] is a particle's index.
    const std::vector<int32_t>& Sorted() const { return sorted_; }

    // The distinct buckets of the 27 cells around the cell of (x, y, z):
    // writes up to 27 [begin, end) ranges into Sorted() and returns how many.
    int32_t RangesNear(float x, float y, float z, uint32_t (*ranges)[2]) const;

private:
    int32_t CellCoordinate(float value) const;
    uint32_t BucketOf(int32_t cx, int32_t cy, int32_t cz) const;

    float inverseCell_ = 1;
    uint32_t mask_ = 0;
    std::vector<uint32_t> bucketStart_;  // one per bucket, and the end
    std::vector<uint32_t> bucketOf_;     // of each particle
    std::vector<int32_t> sorted_;
};
