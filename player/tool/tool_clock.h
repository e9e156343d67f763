#pragma once

#include <cstdint>

// The demo time of the tool mode: the wall clock, which can stand still and
// be moved.
class ToolClock {
public:
    explicit ToolClock(uint32_t start);

    // The demo time in ms: while paused, the time it was paused at.
    uint32_t Now() const;
    bool Paused() const { return paused_; }

    void Pause();
    void Resume();
    // Goes on from t, paused or running as it was.
    void MoveTo(uint32_t t);

private:
    uint32_t base_ = 0;    // SDL ticks at demo time 0, while running
    uint32_t frozen_ = 0;  // the demo time, while paused
    bool paused_ = false;
};
