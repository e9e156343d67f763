#pragma once

#include "flight.h"
#include "flock_params.h"

#include <cstddef>
#include <memory>
#include <vector>

// Flights whose events are over, kept for a later swarm of the same words.
// A flight is a function of its parameters and the time, and it keeps states
// along the way it has flown, so a kept flight reaches any time from its
// nearest kept state where a new one would fly all the way from the start:
// a player working on a demo that begins its run again at another time finds
// its flocks there at once. The oldest flights go first when the shelf is
// full.
class FlightShelf {
public:
    static constexpr size_t kMostFlights = 4;

    void Put(const FlockParams& params, std::unique_ptr<Flight> flight);
    // A kept flight of these parameters, taken off the shelf, or a new one.
    std::unique_ptr<Flight> TakeOrMake(const FlockParams& params);
    size_t Count() const { return shelved_.size(); }

private:
    struct Shelved {
        FlockParams params;
        std::unique_ptr<Flight> flight;
    };
    std::vector<Shelved> shelved_;  // the oldest first
};
