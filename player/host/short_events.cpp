#include "short_events.h"

#include "call_effect.h"
#include "library_host.h"
#include "log.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

void LogShortEvent(std::size_t track, std::size_t index, const Event& event,
                   const EffectFunctionDecl& decl)
{
    LogFormatted("Event %zu of track %zu has %u parameter%s, but %s of %s declares %zu; the "
                 "missing ones are passed as 0\n",
                 index, track, event.paramCount, event.paramCount == 1 ? "" : "s",
                 decl.name.c_str(), event.libraryFileName.c_str(), decl.paramNames.size());
}

// The event's own curves, then constant 0 curves up to count.
void PadWithZeros(Event& event, ParamArena& arena, std::size_t count)
{
    std::vector<KindedCurve> params(count);
    for (uint32_t i = 0; i < event.paramCount; ++i)
        params[i] = KindedCurve{event.paramKinds[i], event.params[i]};
    SetEventParams(event, arena, params);
}

}  // namespace

void CompleteShortEvents(Demo& demo)
{
    bool completed = false;
    for (std::size_t k = 0; k < demo.tracks.size(); ++k) {
        std::vector<Event>& events = demo.tracks[k].events;
        for (std::size_t j = 0; j < events.size(); ++j) {
            const EffectFunctionDecl* decl = FindDeclaration(demo, events[j]);
            if (!decl || decl->paramNames.size() <= events[j].paramCount)
                continue;
            LogShortEvent(k, j, events[j], *decl);
            // No effect takes more words than the limit, so a declaration
            // beyond it is itself wrong; the event is completed up to the
            // limit, which also bounds the memory a long declaration takes.
            const std::size_t words =
                std::min<std::size_t>(decl->paramNames.size(), kMaxEffectParams);
            if (words > events[j].paramCount) {
                PadWithZeros(events[j], demo.paramArena, words);
                completed = true;
            }
        }
    }
    // The completed events' parameters were added at the arena's end.
    if (completed)
        LayOutParamsByStartTime(demo);
}
