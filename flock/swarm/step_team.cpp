#include "step_team.h"

#include <immintrin.h>
#include <sched.h>

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// How long a helper waits for the next step before it sleeps: far longer
// than the time between two steps of one run, far shorter than a frame.
constexpr auto kSpinBeforeSleeping = std::chrono::microseconds(200);

uint32_t ProcessorsForUs()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return static_cast<uint32_t>(std::max(CPU_COUNT(&set), 1));
}

}  // namespace

StepTeam::StepTeam() : StepTeam(ProcessorsForUs()) {}

StepTeam::StepTeam(uint32_t parts) : parts_(std::clamp(parts, 1u, kMostParts)) {}

StepTeam::~StepTeam()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_.store(true);
    }
    started_.notify_all();
    for (std::thread& helper : helpers_)
        helper.join();
}

void StepTeam::StartHelpers()
{
    for (uint32_t part = 1; part < parts_; ++part)
        helpers_.emplace_back([this, part] { Help(part); });
}

void StepTeam::Run(Work& work)
{
    if (parts_ == 1) {
        work.Part(0, 1);
        return;
    }
    if (helpers_.empty())
        StartHelpers();
    work_ = &work;
    unfinished_.store(parts_ - 1, std::memory_order_relaxed);
    {
        // Under the lock, so that a helper about to sleep sees the run.
        std::lock_guard<std::mutex> lock(mutex_);
        run_.fetch_add(1, std::memory_order_release);
    }
    started_.notify_all();
    work.Part(0, parts_);
    for (uint32_t spins = 0; unfinished_.load(std::memory_order_acquire) != 0; ++spins) {
        // A helper that lost its processor gets it back sooner if we yield.
        if (spins % 1024 == 1023)
            std::this_thread::yield();
        else
            _mm_pause();
    }
}

void StepTeam::Help(uint32_t part)
{
    uint64_t seen = 0;
    while (WaitForRun(seen)) {
        work_->Part(part, parts_);
        unfinished_.fetch_sub(1, std::memory_order_release);
    }
}

// Waits for a run after the one seen; false when the team is stopping.
bool StepTeam::WaitForRun(uint64_t& seen)
{
    const auto sleepAt = Clock::now() + kSpinBeforeSleeping;
    for (uint32_t spins = 0; run_.load(std::memory_order_acquire) == seen; ++spins) {
        if (stopping_.load())
            return false;
        _mm_pause();
        if (spins % 256 == 255 && Clock::now() > sleepAt) {
            std::unique_lock<std::mutex> lock(mutex_);
            started_.wait(lock, [&] {
                return stopping_.load() || run_.load(std::memory_order_acquire) != seen;
            });
        }
    }
    seen = run_.load(std::memory_order_acquire);
    return !stopping_.load();
}
