// Writes the wall-clock time of the first frame, in nanoseconds since the
// epoch, to the file named by MORVEX_STOPWATCH_FILE: with the time taken just
// before the player started, the start-up time of a demo.
#include "effect_export.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

bool stopped = false;

}  // namespace

EFFECT_EXPORT bool Morvex_Init(SDL_Surface**, SDL_Surface**, HostServices*)
{
    stopped = false;
    return true;
}

EFFECT_EXPORT bool Morvex_BeginNewFrame(int32_t)
{
    if (stopped)
        return true;
    stopped = true;
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    if (const char* path = std::getenv("MORVEX_STOPWATCH_FILE")) {
        if (FILE* out = std::fopen(path, "w")) {
            std::fprintf(out, "%lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
            std::fclose(out);
        }
    }
    return true;
}

EFFECT_EXPORT bool Morvex_Quit()
{
    return true;
}
