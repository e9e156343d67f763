#include "catch_up.h"

#include <set>

namespace {

// The first frame before limit whose time is at least t; limit when none.
uint64_t FirstFrameFrom(const FrameTimeOf& frameTime, uint64_t limit, uint64_t t)
{
    uint64_t low = 0;
    uint64_t high = limit;
    while (low < high) {
        const uint64_t middle = low + (high - low) / 2;
        if (frameTime(middle) >= t)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// For every event that a frame before first fell in: the frame of its first
// call, of its last call and the one after, as far as they come before first.
std::set<uint64_t> BoundaryFrames(const Demo& demo, const FrameTimeOf& frameTime,
                                  uint64_t first)
{
    std::set<uint64_t> frames;
    for (const Track& track : demo.tracks) {
        for (const Event& event : track.events) {
            const uint64_t begun = FirstFrameFrom(frameTime, first, event.start);
            if (begun == first || frameTime(begun) > event.end)
                continue;  // begins later, or no frame falls in it
            frames.insert(begun);
            const uint64_t after = FirstFrameFrom(frameTime, first, uint64_t{event.end} + 1);
            if (after < first)
                frames.insert({after - 1, after});
        }
    }
    return frames;
}

}  // namespace

void PlayEventBoundaries(Demo& demo, const FrameTimeOf& frameTime, uint64_t first,
                         std::vector<TrackRuntime>& runtimes)
{
    if (first == 0)
        return;
    for (const uint64_t n : BoundaryFrames(demo, frameTime, first))
        PlayFrame(demo, frameTime(n), runtimes.data());
}
