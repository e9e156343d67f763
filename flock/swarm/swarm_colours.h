#pragma once

#include <cstdint>

// How a swarm's particles are coloured (bytes A, R, G, B per particle).
enum class ColourScheme : int32_t {
    White = 0,    // no colours: the swarm's default colour, opaque white
    Rainbow = 1,  // around the colour wheel from the first particle to the last
    Heading = 2,  // by the direction of flight: x, y, z become red, green, blue
};

constexpr int32_t kColourSchemeCount = 3;

inline bool HasColours(ColourScheme scheme)
{
    return scheme != ColourScheme::White;
}

// Colours that do not change while the flock flies: Rainbow.
void PaintFixed(ColourScheme scheme, int32_t count, uint8_t* argb);
// Colours that follow the flight: Heading, from count velocities.
void PaintMoving(ColourScheme scheme, int32_t count, const float* velocities, uint8_t* argb);
// Whether the colours change as the flock flies.
bool ColoursMove(ColourScheme scheme);
// The colours of count birds given to the trail points of each, darker
// towards the trail's end (so that an added trail fades out); the alpha
// byte stays.
void SpreadAlongTrails(const uint8_t* birdArgb, int32_t count, int32_t trail,
                       uint8_t* pointArgb);
