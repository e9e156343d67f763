#pragma once

#include "flock_params.h"
#include "neighbour_grid.h"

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

    // One step of kFlockStepMs.
    void Step();

    uint32_t StepCount() const { return state_.step; }
    int32_t Count() const { return params_.count; }
    const float* Positions() const { return state_.positions.data(); }
    const float* Velocities() const { return state_.velocities.data(); }
    float NeighbourRadius() const { return neighbourRadius_; }

    const BoidsState& State() const { return state_; }
    void Restore(const BoidsState& state) { state_ = state; }

private:
    // The birds a bird of one cell may see: those of the buckets around
    // the cell, gathered once for all the birds of the cell.
    struct Candidates {
        std::vector<float> x, y, z, vx, vy, vz;
        uint32_t count = 0;   // gathered, then padded to whole lanes
        uint32_t ownBegin = 0;  // the sorted places gathered from the own bucket
        uint32_t ownEnd = 0;
    };

    void Scatter();
    void SortByCell();
    void Gather(const NeighbourGrid::Cell& cell);
    void Steer(uint32_t k, float* velocity) const;

    FlockParams params_;
    float neighbourRadius_;
    BoidsState state_;
    NeighbourGrid grid_;
    // The particles in the grid's order, coordinates apart, for the
    // neighbour scan to read memory in sequence.
    std::vector<float> sortedX_, sortedY_, sortedZ_, sortedVX_, sortedVY_, sortedVZ_;
    Candidates candidates_;
    std::vector<float> nextVelocities_;
};
