/*
 * Holds the fixed tables behind the setup boxes and looks them up by box index. An index outside a
 * table gives a default instead of a failure, so a box without a selection can pass -1. The boxes
 * are filled in table order, so moving an entry also changes what the initial indices mean.
 */
#include "setup_choices.h"

namespace {

const Resolution kFiveFour[] = {{"1280 by 1024", 1280, 1024}};
const Resolution kFourThree[] = {
    {"640 by 480", 640, 480},     {"800 by 600", 800, 600},     {"1024 by 768", 1024, 768},
    {"1152 by 864", 1152, 864},   {"1280 by 960", 1280, 960},   {"1280 by 1024", 1280, 1024},
    {"1600 by 1200", 1600, 1200}, {"1920 by 1440", 1920, 1440},
};
const Resolution kSixteenNine[] = {{"1280 by 720", 1280, 720}, {"1600 by 900", 1600, 900}};
const Resolution kSixteenTen[] = {
    {"1280 by 800", 1280, 800},
    {"1440 by 900", 1440, 900},
    {"1680 by 1050", 1680, 1050},
    {"1920 by 1200", 1920, 1200},
};

// Takes the length from the array's type, so a count cannot drift from its list.
template <int32_t N>
constexpr int32_t CountOf(const Resolution (&)[N])
{
    return N;
}

// The number after the count must be a valid index into the list, as the setup controller uses it
// unchecked; the fallback is the same entry.
const AspectRatioChoice kAspectRatios[kAspectRatioCount] = {
    {"5/4", 1.25f, kFiveFour, CountOf(kFiveFour), 0, kFiveFour[0]},
    {"4/3", 4.0f / 3.0f, kFourThree, CountOf(kFourThree), 5, kFourThree[5]},
    {"16/9", 16.0f / 9.0f, kSixteenNine, CountOf(kSixteenNine), 0, kSixteenNine[0]},
    {"16/10", 1.6f, kSixteenTen, CountOf(kSixteenTen), 2, kSixteenTen[2]},
};

const struct {
    const char* entry;
    float gamma;
} kGammaChoices[kGammaChoiceCount] = {
    {"0.9", 0.9f},          {"1.0 for TFTs", 1.0f},    {"1.1 for CRTs", 1.1f},
    {"1.2", 1.2f},          {"1.3 for beamers", 1.3f}, {"1.4", 1.4f},
};

bool InRange(int32_t index, int32_t count)
{
    return index >= 0 && index < count;
}

}  // namespace

const AspectRatioChoice& AspectRatioAt(int32_t index)
{
    return kAspectRatios[InRange(index, kAspectRatioCount) ? index : kInitialAspectRatio];
}

Resolution ResolutionAt(int32_t ratioIndex, int32_t resolutionIndex)
{
    const AspectRatioChoice& ratio = AspectRatioAt(ratioIndex);
    // The 16/9 list has two entries, so index 2 gives its fallback, 1280 by 720.
    if (InRange(resolutionIndex, ratio.resolutionCount))
        return ratio.resolutions[resolutionIndex];
    return ratio.fallback;
}

const char* GammaEntry(int32_t index)
{
    return InRange(index, kGammaChoiceCount) ? kGammaChoices[index].entry : "";
}

float GammaAt(int32_t index)
{
    return InRange(index, kGammaChoiceCount) ? kGammaChoices[index].gamma : 1.0f;
}
