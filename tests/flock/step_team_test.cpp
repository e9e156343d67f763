// Steps shared between threads: the same flock to the bit as one thread, for
// flocks whose cells hold one bird or many (a part then begins within a
// cell), and a team that runs every part of every run exactly once.
#include "boids.h"
#include "flight.h"
#include "step_team.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <ostream>
#include <vector>

namespace {

struct TeamCase {
    const char* name;
    uint32_t parts;
    FlockParams flock;
};

void PrintTo(const TeamCase& c, std::ostream* out)
{
    *out << c.name;
}

FlockParams FlockOf(int32_t count, float size, float spacing, float speed)
{
    FlockParams params;
    params.count = count;
    params.seed = 5;
    params.size = size;
    params.spacing = spacing;
    params.speed = speed;
    return params;
}

// Most birds alone in their cells, as in the showcase's flock.
const FlockParams kSparse = FlockOf(260, 6.5f, 0.65f, 3.5f);
// Many birds to a cell, so that the parts' bounds fall within cells.
const FlockParams kDense = FlockOf(300, 0.6f, 0.2f, 1.0f);

bool SameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

class TeamSteps : public ::testing::TestWithParam<TeamCase> {};

TEST_P(TeamSteps, FlyTheFlockOfOneThreadToTheBit)
{
    const TeamCase& c = GetParam();
    StepTeam team(c.parts);
    ASSERT_EQ(team.Parts(), c.parts);
    Boids alone(c.flock), shared(c.flock);
    for (int step = 1; step <= 400; ++step) {
        alone.Step();
        shared.Step(&team);
        if (step % 100 == 0) {
            ASSERT_TRUE(SameBits(alone.State().positions, shared.State().positions))
                << "step " << step;
            ASSERT_TRUE(SameBits(alone.State().velocities, shared.State().velocities))
                << "step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Flocks, TeamSteps,
                         ::testing::Values(TeamCase{"SparseInTwo", 2, kSparse},
                                           TeamCase{"DenseInTwo", 2, kDense},
                                           TeamCase{"DenseInThree", 3, kDense},
                                           TeamCase{"DenseInFour", 4, kDense}),
                         [](const auto& info) { return std::string(info.param.name); });

// A long way is flown with the team, a short one alone: both are the flight
// of one thread.
TEST(TeamFlight, ALongWayAndTheFramesAfterItAreTheFlightOfOneThread)
{
    StepTeam team(2);
    Flight alone(kDense), shared(kDense);
    for (const uint32_t elapsed : {9000u, 9017u, 9034u, 4000u, 12000u}) {
        alone.FlyTo(elapsed);
        shared.FlyTo(elapsed, &team);
        std::vector<float> a(3 * static_cast<size_t>(alone.Count()) * alone.Trail());
        std::vector<float> b(a.size());
        alone.WritePositions(a.data());
        shared.WritePositions(b.data());
        EXPECT_TRUE(SameBits(a, b)) << elapsed << " ms";
    }
}

// Counts the calls of each part.
struct CountingWork : StepTeam::Work {
    std::atomic<int> calls[StepTeam::kMostParts] = {};
    std::atomic<int> wrongParts{0};

    void Part(uint32_t part, uint32_t parts) override
    {
        if (part >= parts || parts > StepTeam::kMostParts)
            ++wrongParts;
        else
            ++calls[part];
    }
};

TEST(StepTeam, RunsEveryPartOfEveryRunOnceAndReturnsWhenAllAreDone)
{
    for (const uint32_t parts : {1u, 2u, 4u}) {
        StepTeam team(parts);
        CountingWork work;
        constexpr int kRuns = 20000;
        for (int run = 0; run < kRuns; ++run) {
            team.Run(work);
            // Run returns only when every part of this run has ended.
            for (uint32_t part = 0; part < parts; ++part)
                ASSERT_EQ(work.calls[part].load(), run + 1) << parts << " parts, part " << part;
        }
        EXPECT_EQ(work.wrongParts.load(), 0);
    }
}

TEST(StepTeam, HasAtLeastOneAndAtMostItsMostParts)
{
    EXPECT_EQ(StepTeam(0).Parts(), 1u);
    EXPECT_EQ(StepTeam(64).Parts(), StepTeam::kMostParts);
    const uint32_t own = StepTeam().Parts();
    EXPECT_GE(own, 1u);
    EXPECT_LE(own, StepTeam::kMostParts);
}

}  // namespace
