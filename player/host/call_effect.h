#pragma once

#include "morvex.h"

#include <cstdint>

// The most parameter words an effect function can be called with.
constexpr uint32_t kMaxEffectParams = 40;

// Calls function(state, slot, values[0], ..., values[count - 1]) with exactly
// count int32 words and returns its result (the low byte of it). A count
// above kMaxEffectParams calls nothing and returns false.
bool CallEffect(EffectFunction function, EventState* state, void** slot, uint32_t count,
                const int32_t* values);
