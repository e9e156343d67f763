#include "boids.h"
#include "flock_measures.h"
#include "neighbour_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

namespace {

FlockParams TestFlock()
{
    FlockParams params;
    params.count = 300;
    params.seed = 7;
    params.size = 2;
    params.spacing = 0.2f;
    params.speed = 1;
    return params;
}

struct Shape {
    double nearest;    // mean distance to the nearest neighbour
    double alignment;  // mean agreement of headings with the neighbours'
};

// The flock's shape, averaged over its fourth to eighth second.
Shape ShapeOf(const FlockParams& params)
{
    Boids boids(params);
    Shape shape{0, 0};
    int samples = 0;
    for (int step = 1; step <= 800; ++step) {
        boids.Step();
        if (step >= 400 && step % 50 == 0) {
            shape.nearest += MeanNearestDistance(boids.Positions(), params.count);
            shape.alignment += MeanLocalAlignment(boids.Positions(), boids.Velocities(),
                                                  params.count, boids.NeighbourRadius());
            ++samples;
        }
    }
    shape.nearest /= samples;
    shape.alignment /= samples;
    return shape;
}

// From random places and headings, the birds settle at about the spacing
// from each other and fly the way their neighbours fly.
TEST(Boids, SettleWithinTheSpacingAndFlyAligned)
{
    const FlockParams params = TestFlock();
    const Shape shape = ShapeOf(params);
    EXPECT_LE(shape.nearest, params.spacing);
    EXPECT_GE(shape.nearest, 0.6 * params.spacing);
    EXPECT_GE(shape.alignment, 0.85);

    Boids start(params);
    EXPECT_LT(MeanLocalAlignment(start.Positions(), start.Velocities(), params.count,
                                 start.NeighbourRadius()),
              0.2);
}

// Each rule does its part: without separation the birds clump, without
// alignment they keep their own headings, without cohesion they spread out.
TEST(Boids, EachRuleDoesItsPart)
{
    const FlockParams params = TestFlock();
    const Shape all = ShapeOf(params);

    FlockParams noSeparation = params;
    noSeparation.separation = 0;
    EXPECT_LT(ShapeOf(noSeparation).nearest, 0.25 * params.spacing);

    FlockParams noAlignment = params;
    noAlignment.alignment = 0;
    EXPECT_LT(ShapeOf(noAlignment).alignment, 0.3);

    FlockParams noCohesion = params;
    noCohesion.cohesion = 0;
    EXPECT_GT(ShapeOf(noCohesion).nearest, all.nearest);
}

TEST(Boids, StayNearTheAttractorAndKeepTheirSpeedWithinBounds)
{
    FlockParams params = TestFlock();
    params.attractor[0] = 50;
    params.attractor[2] = -20;
    Boids boids(params);
    for (int step = 0; step < 1000; ++step)
        boids.Step();
    for (int32_t i = 0; i < params.count; ++i) {
        const float* p = boids.Positions() + 3 * i;
        const float* v = boids.Velocities() + 3 * i;
        EXPECT_LT(std::hypot(p[0] - 50, p[1], p[2] + 20), 3 * params.size) << i;
        const float speed = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        EXPECT_GE(speed, 0.5f * params.speed) << i;
        EXPECT_LE(speed, 1.5f * params.speed) << i;
    }
}

TEST(Boids, TheSameSeedGivesTheSameFlockAndAnotherSeedAnother)
{
    FlockParams params = TestFlock();
    Boids a(params), b(params);
    params.seed = 8;
    Boids c(params);
    for (int step = 0; step < 200; ++step) {
        a.Step();
        b.Step();
        c.Step();
    }
    EXPECT_EQ(a.State().positions, b.State().positions);
    EXPECT_EQ(a.State().velocities, b.State().velocities);
    EXPECT_NE(a.State().positions, c.State().positions);
}

// Extreme words still give numbers: no clump of ten thousand in one place
// costs more than the candidate cap, and nothing becomes infinite.
TEST(Boids, ExtremeFlocksStayFinite)
{
    struct Case {
        float size, spacing, speed, weight;
    };
    const Case cases[] = {{0.001f, 0.001f, 2e6f, 100},
                          {2e6f, 0.001f, 2e6f, 100},
                          {0.001f, 2e6f, 0, 0},
                          {1, 1, 1, 0}};
    for (const Case& c : cases) {
        FlockParams params;
        params.count = 2000;
        params.seed = 3;
        params.size = c.size;
        params.spacing = c.spacing;
        params.speed = c.speed;
        params.separation = params.alignment = params.cohesion = c.weight;
        Boids boids(params);
        for (int step = 0; step < 50; ++step)
            boids.Step();
        for (float value : boids.State().positions)
            ASSERT_TRUE(std::isfinite(value)) << c.size << " " << c.spacing << " " << c.speed;
    }
}

// The grid hands out every particle within a cell of the point (and maybe
// some from cells that share a bucket), each once.
TEST(NeighbourGrid, FindsEveryParticleWithinACellEachOnce)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-3, 3);
    std::vector<float> positions;
    for (int i = 0; i < 3000; ++i)
        positions.push_back(place(random));
    positions.push_back(std::numeric_limits<float>::quiet_NaN());
    positions.push_back(1e30f);
    positions.push_back(-1e30f);
    const int32_t count = static_cast<int32_t>(positions.size() / 3);
    NeighbourGrid grid;
    const float cell = 0.5f;
    grid.Build(positions.data(), count, cell);
    for (uint32_t k = 0; k < static_cast<uint32_t>(count); k += 37) {
        const int32_t i = grid.Sorted()[k];
        uint32_t ranges[27][2];
        const int32_t found = grid.RangesAround(grid.CellOfSorted(k), ranges);
        std::multiset<int32_t> seen;
        for (int32_t r = 0; r < found; ++r)
            for (uint32_t j = ranges[r][0]; j < ranges[r][1]; ++j)
                seen.insert(grid.Sorted()[j]);
        for (int32_t other = 0; other < count; ++other) {
            const float* a = &positions[3 * i];
            const float* b = &positions[3 * other];
            const float distance = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
            if (distance < cell)
                EXPECT_EQ(seen.count(other), 1u) << i << " " << other;
            else
                EXPECT_LE(seen.count(other), 1u) << i << " " << other;
        }
        EXPECT_EQ(seen.count(i), 1u);
    }
}

}  // namespace
