// The library's own services: its log lines and the memory its swarms keep.
#include "flock_exports.h"
#include "flock_library_fixture.h"
#include "heap_in_use.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FlockLog, KeepsALongLineWholeWithItsLineBreak)
{
    FlockFixture fixture;
    const std::string path(3000, 'p');
    fixture.Library().Log("Flock: couldn't read the music %s\n", path.c_str());
    fixture.Library().Log("next\n");
    EXPECT_EQ(FlockFixture::Log(), "Flock: couldn't read the music " + path + "\nnext\n");
}

// The words of a MakeSwarm event of count birds with trails of 32 points.
bool CallMakeSwarm(EventState& state, void** slot, int32_t count)
{
    return MakeSwarm(&state, slot, 0, count, 7, 3000, 250, 2000, 1000, 1000, 1000, 0, 0, 0, 1,
                     32);
}

// One event defines the swarm and ends, and the next frame begins.
void DefineAndEnd(int32_t count)
{
    void* slot = nullptr;
    EventState state{};
    state.duration = 10;
    ASSERT_TRUE(CallMakeSwarm(state, &slot, count));
    state.phase = -1;
    ASSERT_TRUE(CallMakeSwarm(state, &slot, count));
    ASSERT_TRUE(Morvex_BeginNewFrame(0));
}

// A swarm redefined again and again with more birds each time keeps about
// the memory of its largest flock, not of every flock it has had; besides,
// the last few flights wait on the shelf for a swarm of the same words.
TEST(FlockSwarms, ARedefinitionThatGrowsKeepsOnlyItsNewArrays)
{
    FlockFixture fixture({"flock"});
    constexpr int32_t kLargest = 625;  // 20000 points: the most a swarm has
    DefineAndEnd(1);
    const size_t before = HeapBytesInUse();
    for (int32_t count = 10; count <= kLargest; count += 5)
        DefineAndEnd(count);
    // A point is 12 bytes of position and 4 of colour: the largest arrays
    // are 320 KB, and 124 redefinitions kept would be about 20 MB.
    const size_t largestArrays = 16 * 32 * static_cast<size_t>(kLargest);
    EXPECT_LE(fixture.Library().Flights().Count(), FlightShelf::kMostFlights);
    fixture.Library().Flights() = FlightShelf();
    const size_t after = HeapBytesInUse();
    EXPECT_LT(after, before + 2 * largestArrays) << "before " << before << ", after " << after;
    EXPECT_EQ(FlockFixture::Log(), "");
}

}  // namespace
