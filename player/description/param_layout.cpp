/*
 * Attaches parameters to events and rearranges a whole demo's parameters by event start, so that
 * what is read at about the same time lies close together. LayOutParamsByStartTime sorts the
 * events' places, copies their parameters one event at a time into a new arena, then swaps that in
 * for the old one. Pointers into the old arena are invalid afterwards.
 */
#include "demo.h"

#include <algorithm>
#include <cstddef>
#include <utility>

// Copies kinds and curves but not the arrays the curves point to; those must already lie in memory
// that lives as long as the event.
void SetEventParams(Event& event, ParamArena& arena, const std::vector<KindedCurve>& params)
{
    ParamKind* kinds = arena.Allocate<ParamKind>(params.size());
    ParamCurve* curves = arena.Allocate<ParamCurve>(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
        kinds[i] = params[i].kind;
        curves[i] = params[i].curve;
    }
    event.paramCount = static_cast<uint32_t>(params.size());
    event.paramKinds = params.empty() ? nullptr : kinds;
    event.params = params.empty() ? nullptr : curves;
}

namespace {

// One event, named by its place, so that the order can be sorted.
struct EventPlace {
    uint32_t start;
    std::size_t track;
    std::size_t index;
};

std::vector<EventPlace> EventsByStartTime(const Demo& demo)
{
    std::vector<EventPlace> places;
    for (std::size_t k = 0; k < demo.tracks.size(); ++k) {
        const std::vector<Event>& events = demo.tracks[k].events;
        for (std::size_t j = 0; j < events.size(); ++j)
            places.push_back(EventPlace{events[j].start, k, j});
    }
    // Events with equal starts keep their order by track, then by index, so the layout is the same
    // on each run.
    std::stable_sort(places.begin(), places.end(),
                     [](const EventPlace& a, const EventPlace& b) { return a.start < b.start; });
    return places;
}

// The event's parameters, and everything they refer to, one after the other
// in arena.
void MoveParams(Event& event, ParamArena& arena)
{
    std::vector<KindedCurve> params(event.paramCount);
    for (uint32_t i = 0; i < event.paramCount; ++i)
        params[i] = KindedCurve{event.paramKinds[i], CopyParamCurve(arena, event.params[i])};
    SetEventParams(event, arena, params);
}

}  // namespace

void LayOutParamsByStartTime(Demo& demo)
{
    ParamArena arena;
    for (const EventPlace& place : EventsByStartTime(demo))
        MoveParams(demo.tracks[place.track].events[place.index], arena);
    // The old arena is released only now, because MoveParams reads from it up to the last event.
    demo.paramArena = std::move(arena);
}
