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
    struct Cell {
        int32_t x, y, z;
        bool operator==(const Cell& other) const
        {
            return x == other.x && y == other.y && z == other.z;
        }
    };

    // Sorts count particles (x, y, z each) into cells of cellSize.
    void Build(const float* positions, int32_t count, float cellSize);

    // The particles in bucket order: Sorted()[k] is a particle's index.
    const std::vector<int32_t>& Sorted() const { return sorted_; }
    // The cell of the particle at sorted place k.
    Cell CellOfSorted(uint32_t k) const { return cells_[sorted_[k]]; }

    // The distinct non-empty buckets of the 27 cells around cell, its own
    // first: writes up to 27 [begin, end) ranges of sorted places into ranges
    // and returns how many.
    int32_t RangesAround(const Cell& cell, uint32_t (*ranges)[2]) const;

private:
    int32_t CellCoordinate(float value) const;
    uint32_t BucketOf(int32_t cx, int32_t cy, int32_t cz) const;

    float inverseCell_ = 1;
    uint32_t mask_ = 0;
    std::vector<uint32_t> bucketStart_;  // one per bucket, and the end
    std::vector<uint32_t> bucketOf_;     // of each particle
    std::vector<Cell> cells_;            // of each particle
    std::vector<int32_t> sorted_;
};
