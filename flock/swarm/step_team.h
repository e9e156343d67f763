#pragma once

// Threads that share the birds of a long run of flock steps: a move in time
// far beyond where a flock has flown (the tool mode's End, a capture range
// that starts late) flies thousands of steps in one call, and each bird's
// new velocity reads only the state before the step, so the birds can be
// split between threads with the same result to the bit. Every step still
// ends before the call returns: the player sees one thread, as always.
//
// The helpers spin for a moment after a part, since the next step follows
// within microseconds; then they sleep until the next long run. A machine
// with one processor for us gets no helper at all.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class StepTeam {
public:
    // The work of one step: part of parts, called once for each part, the
    // caller's own (0) among them.
    struct Work {
        virtual void Part(uint32_t part, uint32_t parts) = 0;

    protected:
        ~Work() = default;
    };

    // Helpers for all but one of the processors this process may run on,
    // at most kMostParts - 1 of them; none are started before the first Run.
    StepTeam();
    explicit StepTeam(uint32_t parts);
    ~StepTeam();
    StepTeam(const StepTeam&) = delete;
    StepTeam& operator=(const StepTeam&) = delete;

    static constexpr uint32_t kMostParts = 4;

    uint32_t Parts() const { return parts_; }
    // Runs every part of work and returns when all are done.
    void Run(Work& work);

private:
    void StartHelpers();
    void Help(uint32_t part);
    bool WaitForRun(uint64_t& seen);

    uint32_t parts_;
    std::vector<std::thread> helpers_;
    Work* work_ = nullptr;
    std::atomic<uint64_t> run_{0};       // counts the runs begun
    std::atomic<uint32_t> unfinished_{0};  // helpers' parts of the run still going
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable started_;
};
