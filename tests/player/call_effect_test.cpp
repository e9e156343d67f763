/*
 * Checks that CallEffect hands a run-time count of 32-bit words to a function whose parameter list
 * is fixed at compile time. The first test generates one function per arity and compares what each
 * leaves in the event state and slot. Others pin down the refusal of oversized counts and the
 * reading of the result, and the last repeats the call through functions looked up in a loaded
 * library. Every function goes through the common EffectFunction pointer type, so the count passed
 * must match its real arity.
 */
#include "call_effect.h"

#include "effect_library_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <utility>

namespace {

// Effects of every arity, from the same pattern: each writes how many words
// it has into elapsed and a position-weighted sum of them into result, so a
// word lost, added or moved shows.
template <std::size_t>
using Word = int32_t;

template <std::size_t... Indices>
bool WeighWords(EventState* state, void** slot, Word<Indices>... words)
{
    // The leading 0 keeps the array non-empty at arity zero and moves the first word to index 1,
    // so the index is also the weight. Words 1000, 1007, 1014 give 1000 + 2014 + 3042 = 6056, and
    // swapping two neighbours changes the sum by 7.
    const int32_t values[] = {0, words...};
    int32_t sum = 0;
    for (std::size_t i = 1; i < sizeof values / sizeof values[0]; ++i)
        sum += static_cast<int32_t>(i) * values[i];
    state->elapsed = sizeof...(Indices);
    state->result = sum;
    *slot = state;
    return true;
}

template <std::size_t... Indices>
EffectFunction WeigherOf(std::index_sequence<Indices...>)
{
    // The step through void (*)() keeps compilers from warning about a cast between mismatched
    // function types.
    return reinterpret_cast<EffectFunction>(
        reinterpret_cast<void (*)()>(&WeighWords<Indices...>));
}

template <std::size_t... Counts>
std::array<EffectFunction, sizeof...(Counts)> MakeWeighers(std::index_sequence<Counts...>)
{
    return {WeigherOf(std::make_index_sequence<Counts>())...};
}

TEST(CallEffectTest, PassesExactlyTheGivenNumberOfWordsInOrder)
{
    // The + 1 makes arities run from 0 to kMaxEffectParams inclusive, so weighers[count] is valid
    // for the largest count too.
    const auto weighers = MakeWeighers(std::make_index_sequence<kMaxEffectParams + 1>());
    int32_t values[kMaxEffectParams];
    for (uint32_t i = 0; i < kMaxEffectParams; ++i)
        values[i] = 1000 + static_cast<int32_t>(i) * 7;

    for (uint32_t count = 0; count <= kMaxEffectParams; ++count) {
        EventState state{};
        void* slot = nullptr;
        ASSERT_TRUE(CallEffect(weighers[count], &state, &slot, count, values)) << count;
        int32_t expected = 0;
        for (uint32_t i = 0; i < count; ++i)
            expected += static_cast<int32_t>(i + 1) * values[i];
        EXPECT_EQ(state.elapsed, count);
        EXPECT_EQ(state.result, expected) << count;
        EXPECT_EQ(slot, &state);
    }
}

bool calledAnyway = false;

bool NoteCall(EventState*, void**)
{
    calledAnyway = true;
    return true;
}

TEST(CallEffectTest, MoreThanFortyWordsCallNothingAndGiveFalse)
{
    int32_t values[41] = {};
    EventState state{};
    void* slot = nullptr;
    EXPECT_FALSE(CallEffect(&NoteCall, &state, &slot, 41, values));
    // The array holds just 41 words, so this count has to be refused before any word is read.
    EXPECT_FALSE(CallEffect(&NoteCall, &state, &slot, 0xFFFFFFFFu, values));
    EXPECT_FALSE(calledAnyway);
}

// A library's result is a C bool: only its low byte is read.
extern "C" int32_t ReturnWord(EventState* state, void**)
{
    return state->result;
}

TEST(CallEffectTest, ReadsOnlyTheLowByteOfTheResult)
{
    const auto function =
        reinterpret_cast<EffectFunction>(reinterpret_cast<void (*)()>(&ReturnWord));
    void* slot = nullptr;
    // 0x100 is non-zero as a word but has a zero low byte, so it must read as false. 0x80 must
    // read as true, which rules out testing bit 0 alone.
    for (const auto& [word, expected] : {std::pair{0x100, false}, std::pair{0x101, true},
                                         std::pair{0, false}, std::pair{0x7FFFFF00, false},
                                         std::pair{0x80, true}}) {
        EventState state{};
        state.result = word;
        EXPECT_EQ(CallEffect(function, &state, &slot, 0, nullptr), expected) << word;
    }
}

// The same through a real shared object, with the recorder's functions of
// the arities it exports.
TEST(CallEffectTest, CallsEffectsOfARealLibraryWithTheirWords)
{
    RecordFile record;
    void* module = SDL_LoadObject(EffectLibPath("recorder").c_str());
    ASSERT_NE(module, nullptr);
    int32_t values[kMaxEffectParams];
    // Starting at -3 covers negative, zero and positive words.
    for (uint32_t i = 0; i < kMaxEffectParams; ++i)
        values[i] = static_cast<int32_t>(i) - 3;

    for (uint32_t count : {0u, 1u, 2u, 3u, 11u, 40u}) {
        const std::string name = "Effect" + std::to_string(count);
        const auto function =
            reinterpret_cast<EffectFunction>(SDL_LoadFunction(module, name.c_str()));
        ASSERT_NE(function, nullptr) << name;
        EventState state{};
        state.phase = 1;
        state.start = 5;
        void* slot = nullptr;
        EXPECT_TRUE(CallEffect(function, &state, &slot, count, values));

        std::string params;
        // The comma goes before every word but the first: three words give "-3,-2,-1", and none
        // leaves the list empty.
        for (uint32_t i = 0; i < count; ++i)
            params += (i ? "," : "") + std::to_string(values[i]);
        // Comparing the whole vector also catches a second call or a line left over from the
        // previous round.
        EXPECT_EQ(record.Take(), std::vector<std::string>{"recorder " + name +
                                                          " phase=1 elapsed=0 start=5 duration=0 "
                                                          "constant=0 result=0 slot=null params=" +
                                                          params});
    }
    // The functions live in the module, so it may be unloaded only after the last call.
    SDL_UnloadObject(module);
}

}  // namespace
