#include "flight.h"

#include <algorithm>

// ringSteps_ is computed from the clamped trail_, which is declared before it: 3 points give 60 /
// 10 + 2 = 8 ring places.
Flight::Flight(const FlockParams& params, size_t keptStateBudget)
    : boids_(params),
      trail_(std::clamp(params.trail, 1, kLongestTrail)),
      ringSteps_((trail_ - 1) * kTrailSpacingMs / kFlockStepMs + 2),
      keptStateBudget_(keptStateBudget)
{
    ring_.resize(size_t{ringSteps_} * 3 * static_cast<size_t>(boids_.Count()));
    kept_.push_back(boids_.State());
    Remember();
}

namespace {

// Fewer steps than this are flown on one thread: waking the team's helpers
// costs about what a step of a few hundred birds does, and a frame of a
// demo that plays on needs one or two steps.
constexpr uint32_t kStepsWorthATeam = 16;

}  // namespace

void Flight::FlyTo(uint32_t elapsed, StepTeam* team)
{
    elapsedMs_ = std::min(elapsed, kLongestMs);
    // The head lies between step elapsed / step and the next; the trail's
    // end as far back as its points reach.
    const uint32_t target = elapsedMs_ / kFlockStepMs + 1;
    const uint32_t reach = (trail_ - 1) * kTrailSpacingMs;
    const uint32_t earliest = elapsedMs_ > reach ? (elapsedMs_ - reach) / kFlockStepMs : 0;
    if (boids_.StepCount() > target || rememberedFrom_ > earliest)
        GoBackTo(earliest);
    if (target - std::min(target, boids_.StepCount()) < kStepsWorthATeam)
        team = nullptr;
    while (boids_.StepCount() < target)
        StepOnce(team);
}

const float* Flight::PositionsOfStep(uint32_t step) const
{
    return &ring_[size_t{step % ringSteps_} * 3 * static_cast<size_t>(boids_.Count())];
}

void Flight::WritePositions(float* positions) const
{
    const size_t count = static_cast<size_t>(boids_.Count());
    for (int32_t k = 0; k < trail_; ++k) {
        const uint32_t back = static_cast<uint32_t>(k) * kTrailSpacingMs;
        const uint32_t time = elapsedMs_ > back ? elapsedMs_ - back : 0;
        const float* before = PositionsOfStep(time / kFlockStepMs);
        const float* after = PositionsOfStep(time / kFlockStepMs + 1);
        // For 1204 ms this is 0.4, between steps 120 and 121.
        const float fraction = static_cast<float>(time % kFlockStepMs) / kFlockStepMs;
        for (size_t bird = 0; bird < count; ++bird) {
            float* out = positions + 3 * (bird * trail_ + k);
            for (size_t axis = 0; axis < 3; ++axis) {
                const size_t i = 3 * bird + axis;
                out[axis] = before[i] + (after[i] - before[i]) * fraction;
            }
        }
    }
}

// The latest kept state at or before step.
void Flight::GoBackTo(uint32_t step)
{
    // With states at 0, 100 and 200, step 117 finds 200 and restores 100.
    auto after = std::upper_bound(
        kept_.begin(), kept_.end(), step,
        [](uint32_t wanted, const BoidsState& state) { return wanted < state.step; });
    boids_.Restore(*(after - 1));
    rememberedFrom_ = boids_.StepCount();
    Remember();
}

void Flight::Remember()
{
    const float* positions = boids_.Positions();
    const size_t values = 3 * static_cast<size_t>(boids_.Count());
    std::copy(positions, positions + values,
              ring_.begin() + size_t{boids_.StepCount() % ringSteps_} * values);
    if (boids_.StepCount() >= rememberedFrom_ + ringSteps_)
        rememberedFrom_ = boids_.StepCount() - ringSteps_ + 1;
}

void Flight::StepOnce(StepTeam* team)
{
    boids_.Step(team);
    ++stepsTaken_;
    Remember();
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
        // Step 0 is a multiple of any spacing and stays, so GoBackTo finds a state for every step.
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
