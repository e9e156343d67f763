/*
 * Builds a 256-entry ramp from a gamma value and gives SDL the same ramp for all three colours.
 */
#include "screen_gamma.h"

#include "log.h"

#include <SDL.h>

#include <cmath>

void ComputeGammaRamp(double gamma, uint16_t ramp[256])
{
    const double exponent = 1.0 / gamma;
    for (int i = 0; i < 256; ++i) {
        const double v = std::pow(i * 0.00390625, exponent) * 65535.0;
        ramp[i] = v > 65535.0 ? 65535 : static_cast<uint16_t>(v);
    }
}

void SetScreenGamma(double gamma)
{
    if (!SDL_GetVideoSurface())
        return;
    // Negated so that NaN, which fails every comparison, is refused along with zero and negatives.
    if (!(gamma > 0.0)) {
        LogFormatted("Gamma %g is not a positive number; the screen's gamma is left alone\n",
                     gamma);
        return;
    }
    uint16_t ramp[256];
    ComputeGammaRamp(gamma, ramp);
    SDL_SetGammaRamp(ramp, ramp, ramp);
}
