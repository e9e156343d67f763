/*
 * Computes colours per bird as bytes A, R, G, B, from the bird's index (PaintFixed) or its
 * velocity (PaintMoving), then copies them out to trail points. Each painter returns without
 * touching the array when the scheme is not its own, so a caller may call it for any scheme.
 */
#include "swarm_colours.h"

#include <cmath>

namespace {

uint8_t Level(float unit)
{
    const float clamped = unit < 0 ? 0 : unit > 1 ? 1 : unit;
    return static_cast<uint8_t>(clamped * 255.0f + 0.5f);
}

void Put(uint8_t* argb, float red, float green, float blue)
{
    argb[0] = 0xFF;
    argb[1] = Level(red);
    argb[2] = Level(green);
    argb[3] = Level(blue);
}

// A fully saturated colour at hue (0 to 1 round the wheel), kept light.
void PutHue(uint8_t* argb, float hue)
{
    // The three channels run the same ramp a third of the wheel apart; the floor of 0.25 keeps
    // them light. Hue 0 gives 64, 64, 255, a light blue.
    auto channel = [hue](float shift) {
        const float h = std::fmod(hue + shift, 1.0f) * 6.0f;
        const float level = h < 1 ? h : h < 3 ? 1 : h < 4 ? 4 - h : 0;
        return 0.25f + 0.75f * level;
    };
    Put(argb, channel(0.0f), channel(2.0f / 3.0f), channel(1.0f / 3.0f));
}

}  // namespace

bool ColoursMove(ColourScheme scheme)
{
    return scheme == ColourScheme::Heading;
}

void PaintFixed(ColourScheme scheme, int32_t count, uint8_t* argb)
{
    if (scheme != ColourScheme::Rainbow)
        return;
    // The hue stays below 1, so the last bird does not repeat the first one's colour.
    for (int32_t i = 0; i < count; ++i)
        PutHue(argb + 4 * i, static_cast<float>(i) / static_cast<float>(count));
}

void PaintMoving(ColourScheme scheme, int32_t count, const float* velocities, uint8_t* argb)
{
    if (scheme != ColourScheme::Heading)
        return;
    for (int32_t i = 0; i < count; ++i) {
        const float* v = velocities + 3 * i;
        const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // Halving the unit vector fits -1 to 1 into 0 to 1: (3, 0, 4) becomes 0.8, 0.5, 0.9. A
        // bird at rest gets mid grey instead of a division by zero.
        const float inverse = length > 0 ? 0.5f / length : 0;
        Put(argb + 4 * i, 0.5f + v[0] * inverse, 0.5f + v[1] * inverse, 0.5f + v[2] * inverse);
    }
}

void SpreadAlongTrails(const uint8_t* birdArgb, int32_t count, int32_t trail,
                       uint8_t* pointArgb)
{
    for (int32_t bird = 0; bird < count; ++bird) {
        const uint8_t* colour = birdArgb + 4 * bird;
        for (int32_t k = 0; k < trail; ++k) {
            uint8_t* out = pointArgb + 4 * (bird * trail + k);
            // With 4 points a level of 200 becomes 200, 150, 100, 50; the last point keeps 1 /
            // trail of the light.
            const int32_t light = trail - k;
            out[0] = colour[0];
            for (int channel = 1; channel < 4; ++channel)
                out[channel] = static_cast<uint8_t>(colour[channel] * light / trail);
        }
    }
}
