#include "flight.h"

#include <algorithm>

Flight::Flight(const FlockParams& params, size_t keptStateBudget)
    : boids_(params), keptStateBudget_(keptStateBudget)
{
    previous_.resize(3 * static_cast<size_t>(boids_.Count()));
    kept_.push_back(boids_.State());
}

void Flight::FlyTo(uint32_t elapsed)
{
    elapsedMs_ = std::min(elapsed, kLongestMs);
    // Between step `before` and the next one; the flock is taken to the next,
    // and the step before it is remembered.
    const uint32_t before = elapsedMs_ / kFlockStepMs;
    fraction_ = static_cast<float>(elapsedMs_ % kFlockStepMs) / kFlockStepMs;
    const uint32_t target = before + 1;
    if (boids_.StepCount() > target)
        GoBackBefore(target);
    if (boids_.StepCount() == target && previousValid_)
        return;
    while (boids_.StepCount() < target)
        StepOnce(target);
}

void Flight::WritePositions(float* positions) const
{
    const float* current = boids_.Positions();
    const size_t values = previous_.size();
    for (size_t i = 0; i < values; ++i)
        positions[i] = previous_[i] + (current[i] - previous_[i]) * fraction_;
}

// The latest kept state before step.
void Flight::GoBackBefore(uint32_t step)
{
    auto after = std::upper_bound(
        kept_.begin(), kept_.end(), step - 1,
        [](uint32_t wanted, const BoidsState& state) { return wanted < state.step; });
    boids_.Restore(*(after - 1));
    previousValid_ = false;
}

void Flight::StepOnce(uint32_t lastStep)
{
    if (boids_.StepCount() + 1 == lastStep) {
        const float* positions = boids_.Positions();
        std::copy(positions, positions + previous_.size(), previous_.begin());
        previousValid_ = true;
    }
    boids_.Step();
    ++stepsTaken_;
    if (boids_.StepCount() % keptEvery_ == 0 && boids_.StepCount() > kept_.back().step)
        Keep();
}

// Keeps the flock's state; when the states would outgrow their budget,
// every other one goes and the states are kept twice as far apart.
void Flight::Keep()
{
    const size_t stateBytes = 6 * sizeof(float) * static_cast<size_t>(boids_.Count());
    if ((kept_.size() + 1) * stateBytes > keptStateBudget_) {
        keptEvery_ *= 2;
        kept_.erase(std::remove_if(kept_.begin(), kept_.end(),
                                   [this](const BoidsState& state) {
                                       return state.step % keptEvery_ != 0;
                                   }),
                    kept_.end());
        if (boids_.StepCount() % keptEvery_ != 0)
            return;
    }
    kept_.push_back(boids_.State());
}
