#include "call_effect.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

template <std::size_t>
using Word = int32_t;

// An effect function of as many int32 parameters as Indices has entries. The
// result is read as a byte because a library's C bool fills only the low byte.
template <std::size_t... Indices>
using EffectWithWords = uint8_t (*)(EventState*, void**, Word<Indices>...);

template <std::size_t... Indices>
bool CallWithWords(EffectFunction function, EventState* state, void** slot,
                   const int32_t* values, std::index_sequence<Indices...>)
{
    // Going through void(*)() states that the function type changes on purpose.
    const auto call = reinterpret_cast<EffectWithWords<Indices...>>(
        reinterpret_cast<void (*)()>(function));
    return call(state, slot, values[Indices]...) != 0;
}

using Caller = bool (*)(EffectFunction, EventState*, void**, const int32_t*);

template <std::size_t Count>
bool CallWithCount(EffectFunction function, EventState* state, void** slot,
                   const int32_t* values)
{
    return CallWithWords(function, state, slot, values, std::make_index_sequence<Count>());
}

template <std::size_t... Counts>
constexpr std::array<Caller, sizeof...(Counts)> MakeCallers(std::index_sequence<Counts...>)
{
    return {&CallWithCount<Counts>...};
}

// callers[n] calls with exactly n parameter words.
constexpr auto callers = MakeCallers(std::make_index_sequence<kMaxEffectParams + 1>());

}  // namespace

bool CallEffect(EffectFunction function, EventState* state, void** slot, uint32_t count,
                const int32_t* values)
{
    if (count > kMaxEffectParams || !function)
        return false;
    return callers[count](function, state, slot, values);
}
