/*
 * Checks the words of a MakeBeat event and turns them into a beat pattern. Tempo and accent count
 * are read first, and the pattern is written only when both are usable. The first beat, the order
 * of the accents and the length then follow from them in whole beats of demo time.
 */
#include "beat_words.h"

#include "flock_library.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int64_t kMinuteInHundredths = 6000000;  // ms per minute x 100

bool ReadTempo(FlockLibrary& library, const char* name, int32_t word, int32_t& bpm)
{
    if (word < 1) {
        library.Log("MakeBeat: %d hundredths of a beat per minute for the beat %s; give 1 to %d\n",
                    word, name, kFastestBpm);
        return false;
    }
    bpm = word;
    if (word > kFastestBpm) {
        library.Log("MakeBeat: %d hundredths of a beat per minute for the beat %s; it gets the "
                    "most, %d\n",
                    word, name, kFastestBpm);
        bpm = kFastestBpm;
    }
    return true;
}

bool ReadAccentCount(FlockLibrary& library, const char* name, int32_t word, int32_t& count)
{
    // At least 1 because the count divides below, at most kMostAccents because it bounds the index
    // into the accents.
    if (word < 1) {
        library.Log("MakeBeat: %d accents for the beat %s; give 1 to %d\n", word, name,
                    kMostAccents);
        return false;
    }
    count = word;
    if (word > kMostAccents) {
        library.Log("MakeBeat: %d accents for the beat %s; it gets the most, %d\n", word, name,
                    kMostAccents);
        count = kMostAccents;
    }
    return true;
}

}  // namespace

bool ReadBeatWords(FlockLibrary& library, const char* name, const EventState& state,
                   const BeatWords& words, BeatPattern& pattern)
{
    int32_t bpm = 0, accentCount = 0;
    if (!ReadTempo(library, name, words.bpm, bpm) ||
        !ReadAccentCount(library, name, words.accentCount, accentCount))
        return false;
    // A first beat before the demo's start: the first beat at or after 0,
    // whole beats later, with the accent that falls on it.
    const int64_t first = words.firstBeat;
    // Rounded up to whole beats, in 64 bits because the product outgrows 32. With firstBeat -250
    // and bpm 12000, 8999999 / 6000000 gives 1 skipped beat; the first beat moves to 250 ms and
    // the pattern opens with the second accent.
    const int64_t skipped =
        first < 0 ? (-first * bpm + kMinuteInHundredths - 1) / kMinuteInHundredths : 0;
    pattern.firstBeat =
        static_cast<double>(first * bpm + skipped * kMinuteInHundredths) / bpm;
    pattern.period = static_cast<double>(kMinuteInHundredths) / bpm;
    pattern.accents.clear();
    for (int32_t k = 0; k < accentCount; ++k)
        pattern.accents.push_back(words.accents[(k + skipped) % accentCount] / 1000.0);
    // A given length counts from the first beat as written, so skipped beats use it up: -250 with
    // length 1000 ends at 750, which leaves 500 ms from 250.
    const int64_t spanEnd = words.length > 0 ? first + words.length
                                             : int64_t{state.start} + state.duration;
    const int64_t start = static_cast<int64_t>(std::round(pattern.firstBeat));
    // A span that ends before the first beat gives length 0 instead of wrapping round.
    pattern.length = static_cast<uint32_t>(std::clamp<int64_t>(spanEnd - start, 0, UINT32_MAX));
    pattern.smooth = words.smooth != 0;
    return true;
}
