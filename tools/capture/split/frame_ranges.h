#pragma once

// A split capture: the frames of one capture cut into contiguous ranges,
// each drawn by a capture process of its own, and joined into one output
// that is the same as a capture in one process.

#include <cstdint>
#include <vector>

struct FrameRange {
    uint64_t first = 0;  // the number of its first frame in the whole capture
    uint64_t count = 0;
};

// total frames cut into at most jobs ranges in order, as long as one another
// within a frame (the first ones longer); never an empty range, so fewer
// ranges than jobs when there are fewer frames.
std::vector<FrameRange> SplitFrames(uint64_t total, uint32_t jobs);
