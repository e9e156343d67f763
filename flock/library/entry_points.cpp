#include "beat_producer.h"
#include "flock_exports.h"
#include "flock_library.h"
#include "music_beat_loader.h"
#include "swarm_producer.h"

bool Morvex_Init(SDL_Surface**, SDL_Surface**, HostServices* services)
{
    if (services == nullptr)
        return false;
    FlockLibrary& library = StartLibrary(*services);
    if (services->registerProducer != nullptr) {
        services->registerProducer(MORVEX_KIND_SWRM, ProduceSwarm, ReleaseSwarm);
        services->registerProducer(MORVEX_KIND_BEAT, ProduceBeat, ReleaseBeat);
    }
    LoadMusicBeats(library);
    return true;
}

bool Morvex_BeginNewFrame(int32_t)
{
    return true;
}

bool Morvex_Quit()
{
    StopLibrary();
    return true;
}
