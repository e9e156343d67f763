#pragma once

#include "demo.h"
#include "effect_catalogue.h"

#include <cstdint>
#include <vector>

// The values a word takes as far as they are known without playing the
// demo: a constant's one value, or the corners of a segment curve, between
// which it runs. Empty for a curve that depends on time otherwise (a sine, a
// beat, a combination of those).
std::vector<int32_t> KnownValues(const Event& event, uint32_t word);

// A name word of an event and the known values at which it looks a text up:
// 0 of a word where 0 is the world and the end of a list are left out.
struct NameWordValues {
    const NameWord& name;
    std::vector<int32_t> lookedUp;
    bool varies;  // the word takes more than one known value
};

// The name words of an event of effect that are read: a word behind an unset
// flag is not, nor is a list past its end.
std::vector<NameWordValues> ReadNameWords(const Event& event, const EffectWords& effect);
