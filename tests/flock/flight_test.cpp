#include "flight.h"
#include "flight_shelf.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

FlockParams SmallFlock(int32_t count = 200)
{
    FlockParams params;
    params.count = count;
    params.seed = 11;
    params.size = 2;
    params.spacing = 0.2f;
    params.speed = 1.5f;
    return params;
}

std::vector<float> PositionsAt(Flight& flight, uint32_t elapsed)
{
    flight.FlyTo(elapsed);
    std::vector<float> positions(3 * static_cast<size_t>(flight.Count()) * flight.Trail());
    flight.WritePositions(positions.data());
    return positions;
}

// Frames of the given length up to end.
std::vector<float> PlayedAt(uint32_t frameMs, uint32_t from, uint32_t end,
                            const FlockParams& params)
{
    Flight flight(params);
    for (uint32_t t = from; t < end; t += frameMs)
        flight.FlyTo(t);
    return PositionsAt(flight, end);
}

// The positions at a time depend on nothing but the time: not on the frames
// before it, nor on where the flight was first asked for.
TEST(Flight, PositionsDependOnlyOnTheTime)
{
    const FlockParams params = SmallFlock();
    const std::vector<float> straight = PlayedAt(1, 0, 5000, params);
    EXPECT_EQ(PlayedAt(17, 0, 5000, params), straight);
    EXPECT_EQ(PlayedAt(40, 0, 5000, params), straight);
    EXPECT_EQ(PlayedAt(33, 3000, 5000, params), straight);
    Flight once(params);
    EXPECT_EQ(PositionsAt(once, 5000), straight);
}

TEST(Flight, ABetweenTimeLiesOnTheLineBetweenTheSteps)
{
    Flight flight(SmallFlock());
    const std::vector<float> before = PositionsAt(flight, 2000);
    const std::vector<float> after = PositionsAt(flight, 2010);
    const std::vector<float> between = PositionsAt(flight, 2003);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_FLOAT_EQ(between[i], before[i] + (after[i] - before[i]) * 0.3f) << i;
    EXPECT_NE(before, after);
}

// Going back gives what a flight that went straight there gives, also when
// the kept states have been thinned out.
TEST(Flight, GoingBackGivesTheSamePositionsAsGoingStraightThere)
{
    const FlockParams params = SmallFlock(50);
    Flight flight(params, 10 * 6 * sizeof(float) * 50);
    flight.FlyTo(60000);
    EXPECT_LE(flight.KeptStates(), 10u);
    EXPECT_GT(flight.KeptEvery(), 100u);
    for (uint32_t back : {59995u, 31234u, 1005u, 0u, 45000u, 44999u}) {
        Flight straight(params);
        EXPECT_EQ(PositionsAt(flight, back), PositionsAt(straight, back)) << back;
    }
}

// Going back costs at most the steps between two kept states.
TEST(Flight, GoingBackStartsFromTheLatestKeptStateBefore)
{
    Flight flight(SmallFlock(50));
    flight.FlyTo(30000);
    const uint32_t every = flight.KeptEvery();
    const uint64_t before = flight.StepsTaken();
    flight.FlyTo(12345);
    EXPECT_EQ(flight.Flock().StepCount(), 1235u);
    EXPECT_EQ(flight.StepsTaken() - before, 1235u - 1234u / every * every);
}

// Point k of a bird's trail is where the bird was k trail spacings ago, or
// where it started; the trails follow each other bird by bird.
TEST(Flight, TrailsAreWhereTheBirdsWereBefore)
{
    FlockParams params = SmallFlock(40);
    Flight heads(params);
    params.trail = 5;
    Flight trails(params);
    ASSERT_EQ(trails.Trail(), 5);
    for (uint32_t t : {0u, 45u, 3007u, 2000u, 10000u}) {
        const std::vector<float> points = PositionsAt(trails, t);
        for (int32_t k = 0; k < 5; ++k) {
            const uint32_t back = k * kTrailSpacingMs;
            const std::vector<float> then = PositionsAt(heads, t > back ? t - back : 0);
            for (int32_t bird = 0; bird < 40; ++bird)
                for (int axis = 0; axis < 3; ++axis)
                    ASSERT_EQ(points[3 * (bird * 5 + k) + axis], then[3 * bird + axis])
                        << t << " " << k << " " << bird;
        }
    }
}

TEST(Flight, EndsAfterTheLongestFlightAndStaysThere)
{
    Flight flight(SmallFlock(10));
    const std::vector<float> last = PositionsAt(flight, Flight::kLongestMs);
    EXPECT_FALSE(flight.Moving());
    EXPECT_EQ(PositionsAt(flight, Flight::kLongestMs + 5000), last);
    EXPECT_EQ(PositionsAt(flight, UINT32_MAX), last);
    PositionsAt(flight, Flight::kLongestMs - 1);
    EXPECT_TRUE(flight.Moving());
}

TEST(FlightShelf, GivesBackAKeptFlightOnlyForTheSameWords)
{
    FlightShelf shelf;
    FlockParams params = SmallFlock();
    auto flight = std::make_unique<Flight>(params);
    const Flight* kept = flight.get();
    shelf.Put(params, std::move(flight));
    FlockParams other = params;
    other.attractor[2] = 1;
    EXPECT_NE(shelf.TakeOrMake(other).get(), kept);
    EXPECT_EQ(shelf.TakeOrMake(params).get(), kept);
    EXPECT_EQ(shelf.Count(), 0u);
}

TEST(FlightShelf, LetsTheOldestGoWhenFull)
{
    FlightShelf shelf;
    std::vector<const Flight*> kept;
    for (uint32_t seed = 0; seed <= static_cast<uint32_t>(FlightShelf::kMostFlights); ++seed) {
        FlockParams params = SmallFlock();
        params.seed = seed;
        auto flight = std::make_unique<Flight>(params);
        kept.push_back(flight.get());
        shelf.Put(params, std::move(flight));
    }
    EXPECT_EQ(shelf.Count(), FlightShelf::kMostFlights);
    // The first is gone: its words make a new flight, and the shelf keeps
    // the others.
    FlockParams first = SmallFlock();
    first.seed = 0;
    shelf.TakeOrMake(first);
    EXPECT_EQ(shelf.Count(), FlightShelf::kMostFlights);
    FlockParams second = SmallFlock();
    second.seed = 1;
    EXPECT_EQ(shelf.TakeOrMake(second).get(), kept[1]);
    EXPECT_EQ(shelf.Count(), FlightShelf::kMostFlights - 1);
}

}  // namespace
