#include "beat_producer.h"
#include "flock_exports.h"
#include "flock_library.h"
#include "gl_state_cache.h"
#include "music_beat_loader.h"
#include "swarm_producer.h"

namespace {

FlockLibrary& Start(const HostServices& services)
{
    FlockLibrary& library = StartLibrary(services);
    // The player's cache describes the window's context; ShowTexture draws
    // through it. A demo without OpenGL has none (ShowTexture then says so).
    SetGLStatePointer(services.glState);
    return library;
}

// The flights of the run that ends, for the swarms of the next: the player
// has ended every event before, which shelved them.
FlightShelf TakeFlights()
{
    FlightShelf flights;
    if (FlockLibrary* library = Library()) {
        library->Swarms().ForEach([library](NamedSwarm& swarm) {
            if (swarm.DefinedBy() != nullptr)
                swarm.Freeze(library->Flights());
        });
        flights = std::move(library->Flights());
    }
    return flights;
}

}  // namespace

bool Morvex_Init(SDL_Surface**, SDL_Surface**, HostServices* services)
{
    if (services == nullptr)
        return false;
    FlockLibrary& library = Start(*services);
    if (services->registerProducer != nullptr) {
        services->registerProducer(MORVEX_KIND_SWRM, ProduceSwarm, ReleaseSwarm);
        services->registerProducer(MORVEX_KIND_BEAT, ProduceBeat, ReleaseBeat);
    }
    LoadMusicBeats(library);
    return true;
}

bool Morvex_Reset(SDL_Surface**, SDL_Surface**, HostServices* services)
{
    if (services == nullptr)
        return false;
    FlightShelf flights = TakeFlights();
    StopLibrary();
    FlockLibrary& library = Start(*services);
    library.Flights() = std::move(flights);
    LoadMusicBeats(library);
    return true;
}

bool Morvex_BeginNewFrame(int32_t)
{
    // Without a running library there is nothing to tidy, and the call still succeeds.
    if (FlockLibrary* library = Library())
        library->Swarms().ForEach([](NamedSwarm& swarm) { swarm.DropOutgrownArrays(); });
    return true;
}

bool Morvex_Quit()
{
    StopLibrary();
    SetGLStatePointer(nullptr);
    return true;
}
