#include "timeline.h"

#include "call_effect.h"
#include "log.h"
#include "param_evaluation.h"

#include <cstddef>

namespace {

// The first event whose end is not before t, when it has started; the search
// stops there, so a track's events are expected in order without overlap.
// Time grows from frame to frame, so the search goes on from where the last
// one stopped; an earlier time starts it again from the first event.
int32_t FindActiveEvent(const Track& track, uint32_t t, TrackRuntime& runtime)
{
    const std::vector<Event>& events = track.events;
    const bool later = t >= runtime.searchTime && runtime.searchFrom <= events.size();
    std::size_t i = later ? runtime.searchFrom : 0;
    while (i < events.size() && events[i].end < t)
        ++i;
    runtime.searchFrom = static_cast<uint32_t>(i);
    runtime.searchTime = t;
    if (i < events.size() && events[i].start <= t)
        return static_cast<int32_t>(i);
    return -1;
}

bool CallEvent(const Event& event, int32_t phase, uint32_t t, void** slot)
{
    const uint32_t count = event.ParamCount();
    if (count > kMaxEffectParams)
        return false;
    EventState state{};
    state.phase = phase;
    state.elapsed = t - event.start;
    state.start = event.start;
    state.duration = event.end - event.start;
    state.result = 0;
    int32_t values[kMaxEffectParams];
    state.constantParams = EvaluateParams(t, event, values);
    return CallEffect(event.function, &state, slot, count, values);
}

// What the effect, or the registry on behalf of its parameters, logs during
// the call is counted against this event when it repeats.
bool CallTrackEvent(Demo& demo, std::size_t track, int32_t event, int32_t phase, uint32_t t,
                    TrackRuntime& runtime)
{
    const Event& called = demo.tracks[track].events[event];
    const LogSourceScope source(called.functionName.c_str(), static_cast<int32_t>(track), event);
    return CallEvent(called, phase, t, &runtime.userData);
}

void EndEvent(Demo& demo, std::size_t track, uint32_t t, TrackRuntime& runtime)
{
    CallTrackEvent(demo, track, runtime.activeEvent, -1, t, runtime);
    runtime.activeEvent = -1;
    runtime.userData = nullptr;
}

void EndStoppedEvents(Demo& demo, uint32_t t, TrackRuntime* runtimes)
{
    for (std::size_t k = demo.tracks.size(); k-- > 0;) {
        TrackRuntime& runtime = runtimes[k];
        if (runtime.activeEvent >= 0 && runtime.activeEvent != runtime.frameEvent)
            EndEvent(demo, k, t, runtime);
    }
}

void BeginLibraryFrames(Demo& demo)
{
    for (const EffectLibrary& library : demo.libraries)
        library.beginNewFrame(0);
}

void StartNewEvents(Demo& demo, uint32_t t, TrackRuntime* runtimes)
{
    for (std::size_t k = demo.tracks.size(); k-- > 0;) {
        TrackRuntime& runtime = runtimes[k];
        if (runtime.frameEvent != runtime.activeEvent) {
            CallTrackEvent(demo, k, runtime.frameEvent, 0, t, runtime);
            runtime.activeEvent = runtime.frameEvent;
        }
    }
}

// A false result ends this frame's calls: lower tracks wait for the next frame.
bool CallActiveEvents(Demo& demo, uint32_t t, TrackRuntime* runtimes)
{
    for (std::size_t k = demo.tracks.size(); k-- > 0;) {
        TrackRuntime& runtime = runtimes[k];
        if (runtime.frameEvent >= 0 && !CallTrackEvent(demo, k, runtime.frameEvent, 1, t, runtime))
            return false;
    }
    return true;
}

}  // namespace

bool PlayFrame(Demo& demo, uint32_t t, TrackRuntime* runtimes)
{
    for (std::size_t k = 0; k < demo.tracks.size(); ++k)
        runtimes[k].frameEvent = FindActiveEvent(demo.tracks[k], t, runtimes[k]);
    EndStoppedEvents(demo, t, runtimes);
    BeginLibraryFrames(demo);
    StartNewEvents(demo, t, runtimes);
    return CallActiveEvents(demo, t, runtimes);
}

void EndActiveEvents(Demo& demo, uint32_t t, TrackRuntime* runtimes)
{
    for (std::size_t k = demo.tracks.size(); k-- > 0;) {
        if (runtimes[k].activeEvent >= 0)
            EndEvent(demo, k, t, runtimes[k]);
    }
}
