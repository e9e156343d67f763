/*
 * Checks that a writer passes frames to its sink in order through a small set of reused buffers,
 * and that an error from the sink comes back as text from Finish. Frames are handed over in pairs
 * of calls, Take and then Queue, and Finish ends the sequence. The sink records what it receives
 * for the tests to compare.
 */
#include "frame_writer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Remembers what it was given; fails at one frame number when asked.
class RecordingSink : public FrameSink {
public:
    explicit RecordingSink(int64_t failAt = -1) : failAt_(failAt) {}

    void Write(const Frame& frame) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // slower than the caller
        std::lock_guard<std::mutex> lock(mutex_);
        // Throwing before anything is recorded keeps the failed frame out of the lists. The
        // default of -1 matches none of the frames submitted here.
        if (int64_t(frame.number) == failAt_)
            throw std::runtime_error("disk full");
        numbers.push_back(frame.number);
        firstBytes.push_back(frame.pixels.at(0));
        // Addresses are collected, not contents, to show how many different buffers were in use.
        buffers.insert(&frame);
    }

    void Close() override { ++closes; }
    void Keep() override {}

    std::mutex mutex_;
    int64_t failAt_;
    std::vector<uint64_t> numbers;
    std::vector<uint8_t> firstBytes;
    std::set<const Frame*> buffers;
    int closes = 0;
};

void Submit(FrameWriter& writer, uint64_t number)
{
    Frame& frame = writer.Take();
    frame.Resize(2, 2);
    // The number is also put into the pixels, so a buffer that is overwritten too early shows up
    // as a wrong byte.
    frame.pixels[0] = static_cast<uint8_t>(number);
    frame.number = number;
    writer.Queue();
}

TEST(FrameWriter, WritesEveryFrameInOrderThroughAFewBuffers)
{
    RecordingSink sink;
    {
        // The inner scope ends the writer before the counts are read, so a second close by its
        // destructor would be noticed.
        FrameWriter writer(sink, 3);
        for (uint64_t n = 0; n < 40; ++n)
            Submit(writer, n);
        EXPECT_EQ(writer.Finish(), "");
        EXPECT_FALSE(writer.Failed());
    }
    std::vector<uint64_t> expected;
    std::vector<uint8_t> bytes;
    for (uint64_t n = 0; n < 40; ++n) {
        expected.push_back(n);
        bytes.push_back(static_cast<uint8_t>(n));
    }
    EXPECT_EQ(sink.numbers, expected);
    EXPECT_EQ(sink.firstBytes, bytes) << "a buffer was refilled before it was written";
    EXPECT_LE(sink.buffers.size(), 3u);
    EXPECT_EQ(sink.closes, 1) << "closed once, also by the destructor after Finish";
}

TEST(FrameWriter, AFailedWriteDropsTheRestAndIsReportedOnce)
{
    RecordingSink sink(5);
    FrameWriter writer(sink, 2);
    // Submitting goes on after frame 5 has failed. With only two buffers this would hang if
    // dropped frames did not give theirs back.
    for (uint64_t n = 0; n < 12; ++n)
        Submit(writer, n);
    EXPECT_EQ(writer.Finish(), "disk full");
    EXPECT_TRUE(writer.Failed());
    EXPECT_EQ(sink.numbers, (std::vector<uint64_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(sink.closes, 1) << "an encoder is still told to stop";
}

TEST(FrameWriter, AFailedCloseIsReported)
{
    class FailingClose : public RecordingSink {
        // The override is private here but still runs, because access is checked against the base
        // class through which it is called.
        void Close() override { throw std::runtime_error("ffmpeg failed"); }
    } sink;
    FrameWriter writer(sink);
    Submit(writer, 0);
    EXPECT_EQ(writer.Finish(), "ffmpeg failed");
}

}  // namespace
