/*
 * Runs the main loop: each pass reads the clock, plays that frame, shows it to the observer,
 * presents it, then polls events, which may set the flag tested before the next pass.
 */
#include "timeline.h"

#include <SDL.h>

#include <vector>

void PresentFrame(const Demo& demo, SDL_Surface* screen)
{
    if (demo.settings.useOpenGL) {
        SDL_GL_SwapBuffers();
        return;
    }
    if (demo.outputSurfaces.empty())
        return;
    SDL_Rect origin{0, 0, 0, 0};
    SDL_UpperBlit(demo.outputSurfaces[0], nullptr, screen, &origin);
    SDL_Flip(screen);
}

DemoClock WallClock(uint32_t startOffset)
{
    // Unsigned wrap lets startOffset exceed the ticks: at tick 100 with offset 500, a reading at
    // tick 140 still gives 540.
    const uint32_t base = SDL_GetTicks() - startOffset;
    return [base] { return SDL_GetTicks() - base; };
}

int RunTimeline(Demo& demo, SDL_Surface* screen, const DemoClock& clock,
                const FrameObserver& observer)
{
    std::vector<TrackRuntime> runtimes(demo.tracks.size());
    return RunTimeline(demo, screen, clock, observer, runtimes);
}

int RunTimeline(Demo& demo, SDL_Surface* screen, const DemoClock& clock,
                const FrameObserver& observer, std::vector<TrackRuntime>& runtimes)
{
    bool result = true;
    while (!ActivationStopRequested()) {
        const uint32_t t = clock();
        if (t > demo.settings.runningTime)
            break;
        // Overwritten each frame, so an earlier false neither stops the loop nor reaches the
        // return value.
        result = PlayFrame(demo, t, runtimes.data());
        const bool goOn = !observer || observer(t);
        PresentFrame(demo, screen);
        // When the observer ends the run, the event queue is left undrained.
        if (!goOn || PollQuitEvents())
            break;
    }
    return result ? 0 : -1;
}
