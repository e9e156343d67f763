#pragma once

#include "boids.h"
#include "flock_params.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A flock's flight against the time since its event's start. The positions
// at a time depend only on that time and the parameters: the flock is
// stepped from its start in fixed steps, and a time between two steps gets
// the positions in between, drawn on a straight line. A time earlier than
// the last one starts the flight again from the latest kept state before
// it: states are kept every so many steps (more apart as the flight grows
// long, within a memory budget), so going back costs a bounded number of
// steps.
class Flight {
public:
    // A flock flies this long; later times see it where it was then.
    static constexpr uint32_t kLongestMs = 600000;
    // Memory for the kept states of one flight.
    static constexpr size_t kKeptStateBudget = size_t{32} << 20;

    explicit Flight(const FlockParams& params, size_t keptStateBudget = kKeptStateBudget);

    // Brings the flock to elapsed ms after its start (at most kLongestMs).
    void FlyTo(uint32_t elapsed);
    // True while the flock has not reached the end of its flight.
    bool Moving() const { return elapsedMs_ < kLongestMs; }

    // The positions at the time of the last FlyTo, count x (x, y, z).
    void WritePositions(float* positions) const;
    // The velocities at the step after that time.
    const float* Velocities() const { return boids_.Velocities(); }
    int32_t Count() const { return boids_.Count(); }
    const Boids& Flock() const { return boids_; }

    // How many steps the flight has computed in all.
    uint64_t StepsTaken() const { return stepsTaken_; }
    // How many states are kept, and how many steps lie between them.
    size_t KeptStates() const { return kept_.size(); }
    uint32_t KeptEvery() const { return keptEvery_; }

private:
    void GoBackBefore(uint32_t step);
    void StepOnce(uint32_t lastStep);
    void Keep();

    Boids boids_;
    std::vector<float> previous_;  // the positions one step before the flock's
    bool previousValid_ = false;
    float fraction_ = 0;  // of the way from previous_ to the flock's positions
    uint32_t elapsedMs_ = 0;
    std::vector<BoidsState> kept_;  // in step order, the start first
    uint32_t keptEvery_ = 100;
    size_t keptStateBudget_;
    uint64_t stepsTaken_ = 0;
};
