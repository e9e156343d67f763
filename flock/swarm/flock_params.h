#pragma once

#include <cstdint>

// What a flock is made of, in units and seconds; the words of MakeSwarm are
// turned into these once, at its event's start.
struct FlockParams {
    int32_t count = 1;
    uint32_t seed = 0;
    float size = 1;        // radius of the ball the flock starts in and is held to
    float spacing = 0.1f;  // separation radius: how close a bird lets another come
    float speed = 1;       // cruising speed, units per second
    float separation = 1;  // weights of the three steering rules
    float alignment = 1;
    float cohesion = 1;
    float attractor[3] = {0, 0, 0};  // the centre the flock is held to
    int32_t trail = 1;  // points per bird: where it is, and where it was before
};

// The most birds one swarm has.
constexpr int32_t kMaxSwarmParticles = 10000;
// The most points of a trail, and the most points (birds times trail points)
// a swarm hands out.
constexpr int32_t kLongestTrail = 32;
constexpr int32_t kMostSwarmPoints = 20000;
// The time between two points of a trail.
constexpr uint32_t kTrailSpacingMs = 30;

// The simulation's fixed time step.
constexpr uint32_t kFlockStepMs = 10;
