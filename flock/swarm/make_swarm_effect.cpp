#include "flock_exports.h"
#include "flock_library.h"
#include "swarm_words.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr char kEffect[] = "MakeSwarm";

// The demo time of the call is before the event's start: time went back.
bool BeforeStart(const EventState& state)
{
    return uint64_t{state.start} + state.elapsed > UINT32_MAX;
}

bool Start(FlockLibrary& library, EventState* state, void** slot, int32_t nameIndex,
           const SwarmWords& words)
{
    const char* name = library.Text(nameIndex);
    if (name == nullptr) {
        library.Log("%s: Couldn't get the name for the swarm nr %d\n", kEffect, nameIndex);
        return Failed(state);
    }
    NamedSwarm* existing = library.Swarms().Find(name);
    if (existing != nullptr && existing->DefinedBy() != nullptr) {
        library.Log("%s: the swarm %s is already defined by another event\n", kEffect, name);
        return Failed(state);
    }
    FlockParams params;
    ColourScheme scheme = ColourScheme::White;
    if (!ReadSwarmWords(library, name, words, params, scheme))
        return Failed(state);
    NamedSwarm& swarm = library.Swarms().FindOrAdd(name);
    swarm.Define(slot, params, scheme, library.Flights());
    swarm.FlyTo(state->elapsed, library.Team());
    *slot = &swarm;
    return true;
}

// The flock stops where it is at the event's end, whenever the end call
// comes; when time went back before the start, where it was last shown. An
// event ended before its end (a player working on the demo begins its run
// again elsewhere) stops it where it is: flying on to the end would only
// cost time.
void End(FlockLibrary& library, EventState* state, void** slot)
{
    if (NamedSwarm* swarm = DefinedAt<NamedSwarm>(slot)) {
        if (!BeforeStart(*state))
            swarm->FlyTo(std::min(state->elapsed, state->duration), library.Team());
        swarm->Freeze(library.Flights());
    }
    *slot = nullptr;
}

}  // namespace

bool MakeSwarm(EventState* state, void** slot, int32_t name, int32_t count, int32_t seed,
               int32_t size, int32_t spacing, int32_t speed, int32_t separation,
               int32_t alignment, int32_t cohesion, int32_t attractorX, int32_t attractorY,
               int32_t attractorZ, int32_t colours, int32_t trail)
{
    FlockLibrary* library = Library();
    if (library == nullptr)
        return false;
    state->result = 1;
    if (state->phase == 0) {
        const SwarmWords words{count,     seed,       size,      spacing,
                               speed,     separation, alignment, cohesion,
                               {attractorX, attractorY, attractorZ},
                               colours,   trail};
        return Start(*library, state, slot, name, words);
    }
    if (state->phase == -1) {
        End(*library, state, slot);
        return true;
    }
    NamedSwarm* swarm = DefinedAt<NamedSwarm>(slot);
    if (swarm == nullptr)
        return Failed(state);
    swarm->FlyTo(state->elapsed, library->Team());
    return true;
}
