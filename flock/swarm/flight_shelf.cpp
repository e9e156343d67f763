#include "flight_shelf.h"

#include <algorithm>

namespace {

// Every word that steers the flight; the colours are not the flight's.
bool SameFlight(const FlockParams& a, const FlockParams& b)
{
    return a.count == b.count && a.seed == b.seed && a.size == b.size &&
           a.spacing == b.spacing && a.speed == b.speed && a.separation == b.separation &&
           a.alignment == b.alignment && a.cohesion == b.cohesion &&
           std::equal(std::begin(a.attractor), std::end(a.attractor), std::begin(b.attractor)) &&
           a.trail == b.trail;
}

}  // namespace

void FlightShelf::Put(const FlockParams& params, std::unique_ptr<Flight> flight)
{
    if (!flight)
        return;
    if (shelved_.size() == kMostFlights)
        shelved_.erase(shelved_.begin());
    shelved_.push_back(Shelved{params, std::move(flight)});
}

std::unique_ptr<Flight> FlightShelf::TakeOrMake(const FlockParams& params)
{
    // The latest first: it has flown nearest to where the demo is now.
    for (auto it = shelved_.rbegin(); it != shelved_.rend(); ++it) {
        if (SameFlight(it->params, params)) {
            std::unique_ptr<Flight> flight = std::move(it->flight);
            shelved_.erase(std::next(it).base());
            return flight;
        }
    }
    return std::make_unique<Flight>(params);
}
