#pragma once

#include "capture_options.h"
#include "command_line.h"
#include "frame_sink.h"
#include "startup_sequence.h"

#include <memory>

// One capture: how it changes the player's start-up (no audio device, its
// own window size, no full screen) and how it plays the timeline (on the
// frame clock, every frame read back and written).
class CaptureSession {
public:
    explicit CaptureSession(const CaptureOptions& options);

    // The player's command line that the start-up reads: the demo, the start
    // offset and the log switch, never the setup window, gamma 1.0.
    CommandLine PlayerOptions() const;
    StartupPlan Plan();

    // Whether every frame played was written and the output completed.
    bool Succeeded() const { return succeeded_; }

private:
    void AdjustDisplay(DisplayConfig& config) const;
    int PlayTimeline(Demo& demo, StartupState& state);
    uint64_t WholeFrameCount(const Demo& demo) const;
    uint64_t FramesToDraw(const Demo& demo) const;
    std::unique_ptr<FrameSink> OpenOutput(const Demo& demo, int width, int height) const;

    CaptureOptions options_;
    bool succeeded_ = false;
};
