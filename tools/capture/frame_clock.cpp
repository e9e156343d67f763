#include "frame_clock.h"

uint32_t FrameTime(uint32_t start, uint32_t fps, uint64_t n)
{
    // round(x) = floor(x + 1/2), in whole numbers: (2 n 1000 + fps) / (2 fps).
    const uint64_t offset = (2 * n * 1000 + fps) / (2 * uint64_t{fps});
    return static_cast<uint32_t>(start + offset);
}

uint64_t FrameCount(uint32_t start, uint32_t last, uint32_t fps)
{
    if (last < start)
        return 0;
    // Frame n is in when round(n 1000 / fps) <= d, that is when
    // 2000 n < fps (2 d + 1).
    const uint64_t d = last - start;
    return (uint64_t{fps} * (2 * d + 1) + 1999) / 2000;
}

DemoClock FrameClock(uint32_t start, uint32_t fps, uint64_t first)
{
    uint64_t n = first;
    return [start, fps, n]() mutable { return FrameTime(start, fps, n++); };
}
