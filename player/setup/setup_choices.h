#pragma once

// What the setup window offers: the screen's aspect ratios with the
// resolutions of each, and the gamma entries, with what choosing each sets.

#include <cstdint>

struct Resolution {
    const char* entry;  // as the resolution box shows it
    int32_t width;
    int32_t height;
};

struct AspectRatioChoice {
    const char* entry;  // as the aspect-ratio box shows it
    float aspect;       // width over height
    const Resolution* resolutions;
    int32_t resolutionCount;
    int32_t initialResolution;  // chosen when the ratio is chosen
    Resolution fallback;        // for a resolution index outside the list
};

constexpr int32_t kAspectRatioCount = 4;
constexpr int32_t kInitialAspectRatio = 1;  // 4/3

// By the aspect-ratio box's index; an index outside 0..3 is taken as 4/3.
const AspectRatioChoice& AspectRatioAt(int32_t index);
// The video mode for a resolution box index under a ratio index.
Resolution ResolutionAt(int32_t ratioIndex, int32_t resolutionIndex);

constexpr int32_t kGammaChoiceCount = 6;
constexpr int32_t kInitialGammaChoice = 1;  // "1.0 for TFTs"

const char* GammaEntry(int32_t index);
// The gamma of a gamma box index; 1.0 outside the list.
float GammaAt(int32_t index);
