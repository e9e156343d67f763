#pragma once

// The named swarms of the library, handed out as 'SWRM' resources. A swarm
// is made by the first event that defines its name and stays, at the same
// address, until the library quits: swarm groups and ribbons keep its
// record. Between its events it keeps the particles where the last event
// left them. Its particles are the points of the birds' trails, bird by
// bird, each trail from where the bird is to where it was.

#include "flight.h"
#include "flight_shelf.h"
#include "morvex.h"
#include "named_table.h"
#include "swarm_colours.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class NamedSwarm {
public:
    explicit NamedSwarm(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    SwarmData& Data() { return data_; }
    // The flag the producer hands out: true when the particles stay put.
    bool StaysPut() const { return flight_ == nullptr || !flight_->Moving(); }

    // The event whose slot defines the swarm now, or null.
    const void* DefinedBy() const { return definedBy_; }

    // Starts a flight for the event at slot (one of the shelf's, when it
    // has one of these parameters); the record then has room for the
    // flock's points (and their colours).
    void Define(const void* slot, const FlockParams& params, ColourScheme scheme,
                FlightShelf& shelf);
    // Flies to elapsed ms after the event's start, a long way with the
    // team's threads, and publishes the positions (and colours that move).
    void FlyTo(uint32_t elapsed, StepTeam& team);
    // The event is over: the particles stay where they are, and the flight
    // goes onto the shelf.
    void Freeze(FlightShelf& shelf);
    // A new frame begins: readers read the record again, so the arrays it
    // has outgrown are no longer read.
    void DropOutgrownArrays();

private:
    void MakeRoom(int32_t points, bool withColours);
    void PaintBirds();

    std::string name_;
    SwarmData data_{};
    const void* definedBy_ = nullptr;
    std::unique_ptr<Flight> flight_;
    FlockParams params_;
    ColourScheme scheme_ = ColourScheme::White;
    std::vector<uint8_t> birdColours_;
    std::unique_ptr<float[]> positions_;
    std::unique_ptr<uint8_t[]> colours_;
    int32_t capacity_ = 0;
    // Arrays the record pointed to before it needed larger ones: a reader
    // that read the record earlier in this frame may still hold them, so
    // they live until the next frame begins.
    std::vector<std::unique_ptr<float[]>> oldPositions_;
    std::vector<std::unique_ptr<uint8_t[]>> oldColours_;
};

using SwarmTable = NamedTable<NamedSwarm>;
