#include "frame_ranges.h"

#include <algorithm>

std::vector<FrameRange> SplitFrames(uint64_t total, uint32_t jobs)
{
    const uint64_t ranges = std::min<uint64_t>(total, jobs);
    std::vector<FrameRange> split;
    uint64_t first = 0;
    for (uint64_t i = 0; i < ranges; ++i) {
        const uint64_t count = total / ranges + (i < total % ranges ? 1 : 0);
        split.push_back({first, count});
        first += count;
    }
    return split;
}
