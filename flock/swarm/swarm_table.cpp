/*
 * Carries a named swarm through its events: Define takes a flight and sizes the arrays, FlyTo
 * writes each new state into them, and Freeze gives the flight away. The record points straight
 * into these arrays, so outgrown ones are parked until DropOutgrownArrays.
 */
#include "swarm_table.h"

#include <cstring>

void NamedSwarm::MakeRoom(int32_t points, bool withColours)
{
    if (points > capacity_) {
        if (positions_)
            oldPositions_.push_back(std::move(positions_));
        if (colours_)
            oldColours_.push_back(std::move(colours_));
        positions_.reset(new float[3 * static_cast<size_t>(points)]());
        capacity_ = points;
    }
    // Sized by capacity_, not points: after 1000 white points, a coloured swarm of 500 gets 4000
    // bytes, so a later one of 1000 fits without growing.
    if (withColours && !colours_)
        colours_.reset(new uint8_t[4 * static_cast<size_t>(capacity_)]());
    data_.particleCount = points;
    data_.positions = positions_.get();
    data_.colors = withColours ? colours_.get() : nullptr;
    const uint8_t white[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    std::memcpy(data_.defaultColor, white, sizeof white);
}

void NamedSwarm::Define(const void* slot, const FlockParams& params, ColourScheme scheme,
                        FlightShelf& shelf)
{
    definedBy_ = slot;
    scheme_ = scheme;
    params_ = params;
    flight_ = shelf.TakeOrMake(params);
    MakeRoom(params.count * flight_->Trail(), HasColours(scheme));
    // Stays empty for White, which is what PaintBirds tests before it writes to colours_.
    birdColours_.assign(HasColours(scheme) ? 4 * static_cast<size_t>(params.count) : 0, 0);
    PaintFixed(scheme, params.count, birdColours_.data());
    PaintBirds();
}

void NamedSwarm::PaintBirds()
{
    if (!birdColours_.empty())
        SpreadAlongTrails(birdColours_.data(), flight_->Count(), flight_->Trail(), colours_.get());
}

void NamedSwarm::FlyTo(uint32_t elapsed, StepTeam& team)
{
    if (!flight_)
        return;
    flight_->FlyTo(elapsed, &team);
    flight_->WritePositions(positions_.get());
    if (ColoursMove(scheme_)) {
        PaintMoving(scheme_, flight_->Count(), flight_->Velocities(), birdColours_.data());
        PaintBirds();
    }
}

void NamedSwarm::Freeze(FlightShelf& shelf)
{
    definedBy_ = nullptr;
    // The move leaves flight_ null, so a later FlyTo does nothing and StaysPut turns true.
    shelf.Put(params_, std::move(flight_));
}

void NamedSwarm::DropOutgrownArrays()
{
    oldPositions_.clear();
    oldColours_.clear();
}
