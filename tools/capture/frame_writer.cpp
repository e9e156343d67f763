/*
 * Passes frame buffers round a ring between the caller and one writing thread: free_, then taken_
 * while the caller fills it, then queued_, then the sink, then free_ again. The caller must follow
 * a Take with Queue before the next Take. One mutex guards the lists and one condition variable
 * signals both a returned buffer and a queued one, hence notify_all.
 */
#include "frame_writer.h"

#include <chrono>
#include <exception>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

FrameWriter::FrameWriter(FrameSink& sink, std::size_t buffers) : sink_(sink)
{
    for (std::size_t i = 0; i < buffers; ++i) {
        buffers_.push_back(std::make_unique<Frame>());
        free_.push_back(buffers_.back().get());
    }
    thread_ = std::thread([this] { WriteQueued(); });
}

FrameWriter::~FrameWriter()
{
    Finish();
}

Frame& FrameWriter::Take()
{
    const auto start = Clock::now();
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !free_.empty(); });
    taken_ = free_.back();
    free_.pop_back();
    waitSeconds_ += SecondsSince(start);
    return *taken_;
}

void FrameWriter::Queue()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued_.push_back(taken_);
        taken_ = nullptr;
    }
    changed_.notify_all();
}

std::string FrameWriter::Finish()
{
    if (finished_)
        return failure_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Joined before the sink is closed, so Close never overlaps a Write.
    thread_.join();
    finished_ = true;
    // Closed also after a failure: an encoder must be told to stop and be
    // waited for.
    try {
        sink_.Close();
    } catch (const std::exception& error) {
        Fail(error.what());
    }
    return failure_;
}

bool FrameWriter::Failed() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return !failure_.empty();
}

double FrameWriter::WriteSeconds() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return writeSeconds_;
}

void FrameWriter::Fail(const std::string& reason)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty failure_ means success, so a reason without words is given some.
    if (failure_.empty())
        failure_ = reason.empty() ? "unknown failure" : reason;
}

void FrameWriter::WriteQueued()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        // The queue is tested, not stopping_: frames queued before the stop are still handled.
        if (queued_.empty())
            return;  // stopping, and everything is written
        Frame* frame = queued_.front();
        queued_.pop_front();
        const bool write = failure_.empty();
        // Unlocked while writing, so the caller can go on taking and queueing; Fail locks this
        // mutex too and would deadlock otherwise.
        lock.unlock();
        const auto start = Clock::now();
        if (write) {
            try {
                sink_.Write(*frame);
            } catch (const std::exception& error) {
                Fail(error.what());
            }
        }
        const double seconds = SecondsSince(start);
        lock.lock();
        writeSeconds_ += seconds;
        // Returned even when the write failed or was skipped, or Take could wait forever.
        free_.push_back(frame);
        changed_.notify_all();
    }
}
