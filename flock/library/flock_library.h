#pragma once

// The state of Flock.so between Morvex_Init and Morvex_Quit: the host's
// services, the named swarms, the flights kept for later swarms, the threads
// that fly a long way, and the named beats.

#include "beat_table.h"
#include "morvex.h"
#include "swarm_table.h"

#include <cstdint>

class FlockLibrary {
public:
    explicit FlockLibrary(const HostServices& services);

    // Writes a line to the player's log, formatted like printf, whole.
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The text at index, or null when the text table has none there.
    const char* Text(int32_t index) const;
    const HostServices& Services() const { return services_; }

    SwarmTable& Swarms() { return swarms_; }
    FlightShelf& Flights() { return flights_; }
    StepTeam& Team() { return team_; }
    BeatTable& Beats() { return beats_; }

private:
    HostServices services_;
    SwarmTable swarms_;
    FlightShelf flights_;
    StepTeam team_;
    BeatTable beats_;
};

// Ends an effect call that failed: result -1, false.
inline bool Failed(EventState* state)
{
    state->result = -1;
    return false;
}

// The library while it runs; null before Morvex_Init and after Morvex_Quit.
FlockLibrary* Library();
FlockLibrary& StartLibrary(const HostServices& services);
void StopLibrary();
