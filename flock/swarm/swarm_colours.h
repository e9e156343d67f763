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
