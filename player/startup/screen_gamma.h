#pragma once

#include <cstdint>

// The 256-entry ramp for gamma: entry i is (i / 256) ^ (1 / gamma) scaled to
// 65535. The divisor 256 means even gamma 1.0 tops out at 65279.
void ComputeGammaRamp(double gamma, uint16_t ramp[256]);

// Sets the screen's red, green and blue ramps to ComputeGammaRamp(gamma).
// Does nothing without an open video surface or for a gamma that is not a
// positive number (which would give no meaningful ramp); a refusal by the
// video driver is silent.
void SetScreenGamma(double gamma);
