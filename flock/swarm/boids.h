#pragma once

#include "flock_params.h"
#include "neighbour_grid.h"
#include "step_team.h"

#include <cstdint>
#include <vector>

// The whole state of a flock after some steps: what a step reads.
struct BoidsState {
    uint32_t step = 0;
    std::vector<float> positions;   // count x (x, y, z)
    std::vector<float> velocities;  // count x (x, y, z), units per second
};

// A flock of boids: each particle steers away from those nearer than the
// spacing (separation), towards the mean heading of those within 1.5 times
// the spacing (alignment) and towards their centre (cohesion), is held to
// the ball of the flock's size around the attractor, and keeps near its
// cruising speed. Steps are of a fixed length; a step depends only on the
// state before it, so the same parameters always give the same flight.
class Boids {
public:
    explicit Boids(const FlockParams& params);

    // One step of kFlockStepMs; with a team, its birds are shared between
    // the team's threads, with the same result.
    void Step(StepTeam* team = nullptr);

    uint32_t StepCount() const { return state_.step; }
    int32_t Count() const { return params_.count; }
    const float* Positions() const { return state_.positions.data(); }
    const float* Velocities() const { return state_.velocities.data(); }
    float NeighbourRadius() const { return neighbourRadius_; }

    const BoidsState& State() const { return state_; }
    void Restore(const BoidsState& state) { state_ = state; }

private:
    // The birds a bird of one cell may see: those of the buckets around
    // the cell, gathered once for all the birds of the cell. Each part of a
    // step has its own, on cache lines of its own.
    struct alignas(64) Candidates {
        std::vector<float> x, y, z, vx, vy, vz;
        uint32_t count = 0;   // gathered, then padded to whole lanes
        uint32_t ownBegin = 0;  // the sorted places gathered from the own bucket
        uint32_t ownEnd = 0;
    };

    class SteerBirds;

    void Scatter();
    void SortByCell();
    void Gather(const NeighbourGrid::Cell& cell, Candidates& c) const;
    void Steer(uint32_t k, const Candidates& c, float* velocity) const;
    // Steers the birds at sorted places [begin, end).
    void SteerRange(uint32_t begin, uint32_t end, Candidates& c);

    FlockParams params_;
    float neighbourRadius_;
    BoidsState state_;
    NeighbourGrid grid_;
    // The particles in the grid's order, coordinates apart, for the
    // neighbour scan to read memory in sequence.
    std::vector<float> sortedX_, sortedY_, sortedZ_, sortedVX_, sortedVY_, sortedVZ_;
    // One set for each part of a step that runs at once.
    std::vector<Candidates> candidates_;
    // The new velocities in the grid's order: the parts of a step write
    // apart from each other, never into one cache line.
    std::vector<float> nextVelocities_;
};
