#include "neighbour_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// Cell coordinates are kept well inside int32, so that a particle that flew
// very far (or a position that is not a number) still lands in a cell.
constexpr float kCellLimit = 1 << 28;

uint32_t BucketCountFor(int32_t count)
{
    uint32_t buckets = 64;
    while (buckets < 2 * static_cast<uint32_t>(count))
        buckets *= 2;
    return buckets;
}

}  // namespace

int32_t NeighbourGrid::CellCoordinate(float value) const
{
    const float cell = std::floor(value * inverseCell_);
    if (!(cell > -kCellLimit))  // also for NaN
        return static_cast<int32_t>(-kCellLimit);
    return static_cast<int32_t>(std::min(cell, kCellLimit));
}

uint32_t NeighbourGrid::BucketOf(int32_t cx, int32_t cy, int32_t cz) const
{
    const uint32_t hash = static_cast<uint32_t>(cx) * 73856093u ^
                          static_cast<uint32_t>(cy) * 19349663u ^
                          static_cast<uint32_t>(cz) * 83492791u;
    return hash & mask_;
}

void NeighbourGrid::Build(const float* positions, int32_t count, float cellSize)
{
    inverseCell_ = 1.0f / cellSize;
    const uint32_t buckets = BucketCountFor(count);
    mask_ = buckets - 1;
    bucketStart_.assign(buckets + 1, 0);
    bucketOf_.resize(count);
    cells_.resize(count);
    sorted_.resize(count);
    for (int32_t i = 0; i < count; ++i) {
        const float* p = positions + 3 * i;
        const Cell cell{CellCoordinate(p[0]), CellCoordinate(p[1]), CellCoordinate(p[2])};
        const uint32_t bucket = BucketOf(cell.x, cell.y, cell.z);
        cells_[i] = cell;
        bucketOf_[i] = bucket;
        ++bucketStart_[bucket + 1];
    }
    for (uint32_t b = 0; b < buckets; ++b)
        bucketStart_[b + 1] += bucketStart_[b];
    // Each bucket fills from its start; the starts are restored afterwards.
    for (int32_t i = 0; i < count; ++i)
        sorted_[bucketStart_[bucketOf_[i]]++] = i;
    for (uint32_t b = buckets; b > 0; --b)
        bucketStart_[b] = bucketStart_[b - 1];
    bucketStart_[0] = 0;
}

// The own cell first: a caller that stops early has always seen it.
int32_t NeighbourGrid::RangesAround(const Cell& cell, uint32_t (*ranges)[2]) const
{
    static const int8_t kOffsets[27][3] = {
        {0, 0, 0},    {-1, -1, -1}, {0, -1, -1}, {1, -1, -1}, {-1, 0, -1}, {0, 0, -1},
        {1, 0, -1},   {-1, 1, -1},  {0, 1, -1},  {1, 1, -1},  {-1, -1, 0}, {0, -1, 0},
        {1, -1, 0},   {-1, 0, 0},   {1, 0, 0},   {-1, 1, 0},  {0, 1, 0},   {1, 1, 0},
        {-1, -1, 1},  {0, -1, 1},   {1, -1, 1},  {-1, 0, 1},  {0, 0, 1},   {1, 0, 1},
        {-1, 1, 1},   {0, 1, 1},    {1, 1, 1}};
    uint32_t seen[27];
    int32_t found = 0;
    for (const int8_t* offset : kOffsets) {
        const uint32_t bucket = BucketOf(cell.x + offset[0], cell.y + offset[1], cell.z + offset[2]);
        if (bucketStart_[bucket] == bucketStart_[bucket + 1] ||
            std::find(seen, seen + found, bucket) != seen + found)
            continue;
        seen[found] = bucket;
        ranges[found][0] = bucketStart_[bucket];
        ranges[found][1] = bucketStart_[bucket + 1];
        ++found;
    }
    return found;
}
