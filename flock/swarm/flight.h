#pragma once

#include "boids.h"
#include "flock_params.h"
#include "step_team.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A flock's flight against the time since its event's start. The positions
// at a time depend only on that time and the parameters: the flock is
// stepped from its start in fixed steps, and a time between two steps gets
// the positions in between, drawn on a straight line. A bird's trail is
// where it was at earlier times, kTrailSpacingMs apart (at the start, where
// it started), so the flight keeps the positions of the last steps that the
// trails reach back to. A time earlier than the last one starts the flight
// again from the latest kept state before it: states are kept every so
// many steps (more apart as the flight grows long, within a memory budget),
// so going back costs a bounded number of steps.
class Flight {
public:
    // A flock flies this long; later times see it where it was then.
    static constexpr uint32_t kLongestMs = 600000;
    // Memory for the kept states of one flight.
    static constexpr size_t kKeptStateBudget = size_t{32} << 20;

    explicit Flight(const FlockParams& params, size_t keptStateBudget = kKeptStateBudget);

    // Brings the flock to elapsed ms after its start (at most kLongestMs).
    // A long way (a move in time) is flown with the team's threads, when
    // there is one: the same flight, sooner.
    void FlyTo(uint32_t elapsed, StepTeam* team = nullptr);
    // True while the flock has not reached the end of its flight.
    bool Moving() const { return elapsedMs_ < kLongestMs; }

    // The points at the time of the last FlyTo: for each bird its trail,
    // from where it is to where it was, count x trail x (x, y, z).
    void WritePositions(float* positions) const;
    // The velocities at the step after that time.
    const float* Velocities() const { return boids_.Velocities(); }
    int32_t Count() const { return boids_.Count(); }
    int32_t Trail() const { return trail_; }
    const Boids& Flock() const { return boids_; }

    // How many steps the flight has computed in all.
    uint64_t StepsTaken() const { return stepsTaken_; }
    // How many states are kept, and how many steps lie between them.
    size_t KeptStates() const { return kept_.size(); }
    uint32_t KeptEvery() const { return keptEvery_; }

private:
    void GoBackTo(uint32_t step);
    void StepOnce(StepTeam* team);
    void Remember();
    const float* PositionsOfStep(uint32_t step) const;
    void Keep();

    Boids boids_;
    int32_t trail_;
    // The positions of the last steps, in a ring: those from rememberedFrom_
    // to the flock's own step.
    uint32_t ringSteps_;
    std::vector<float> ring_;
    uint32_t rememberedFrom_ = 0;
    uint32_t elapsedMs_ = 0;
    std::vector<BoidsState> kept_;  // in step order, the start first
    uint32_t keptEvery_ = 100;
    size_t keptStateBudget_;
    uint64_t stepsTaken_ = 0;
};
