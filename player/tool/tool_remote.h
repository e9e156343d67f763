#pragma once

#include <cstdint>
#include <optional>

// Something beside the keyboard that moves the tool mode (the sync
// editor's link): after every frame it learns the frame's time and whether
// the clock stands, and may ask for a pause or a move in time.
struct RemoteRequests {
    std::optional<uint32_t> seekTo;  // ms of demo time
    std::optional<bool> paused;
    bool valuesChanged = false;  // the paused frame must be played again
};

class ToolRemote {
public:
    virtual ~ToolRemote() = default;
    virtual RemoteRequests Follow(uint32_t t, bool paused) = 0;
    // The demo was loaded again from its files.
    virtual void DemoReloaded() = 0;
};
