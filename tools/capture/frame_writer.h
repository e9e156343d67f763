#pragma once

#include "frame.h"
#include "frame_sink.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Writes frames to a sink on a thread of its own, so that the next frame is
// drawn while the last one is encoded. A few frame buffers go round between
// the two threads: once each has held a frame, nothing more is allocated.
class FrameWriter {
public:
    explicit FrameWriter(FrameSink& sink, std::size_t buffers = 3);
    ~FrameWriter();  // finishes, when Finish was not called
    FrameWriter(const FrameWriter&) = delete;
    FrameWriter& operator=(const FrameWriter&) = delete;

    // A buffer to fill; waits while every buffer is queued or being written.
    Frame& Take();
    // Queues the buffer that the last Take gave.
    void Queue();
    // Writes what is queued, stops the thread and closes the sink. Returns
    // the reason of the first failure, "" when there was none.
    std::string Finish();

    // Whether a write has failed; the frames queued after it are dropped.
    bool Failed() const;
    // Seconds the caller waited in Take for a free buffer, and seconds the
    // thread spent writing.
    double WaitSeconds() const { return waitSeconds_; }
    double WriteSeconds() const;

private:
    void WriteQueued();
    void Fail(const std::string& reason);

    FrameSink& sink_;
    std::vector<std::unique_ptr<Frame>> buffers_;
    std::vector<Frame*> free_;
    std::deque<Frame*> queued_;
    Frame* taken_ = nullptr;
    bool stopping_ = false;
    bool finished_ = false;
    std::string failure_;
    double waitSeconds_ = 0.0;
    double writeSeconds_ = 0.0;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
};
