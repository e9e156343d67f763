#pragma once

// The bundled showcase in a fixture's directory: Kelvane.so, Flock.so, its
// music made once per test program by the project's script, and the beats
// Flock found in that music kept for the next fixture.

#include "demo_fixture.h"

#include <string>

// Links the libraries and the music, copies the beats found so far and
// writes description (the showcase's own when empty) and SDL.ini.
// False when the music could not be made.
bool PrepareShowcase(const DemoFixture& demo, int width, int height,
                     const std::string& description = "");

// The showcase's description as bundled.
std::string ShowcaseDescription();

// Keeps the beats a run found beside the shared music.
void KeepShowcaseBeats(const DemoFixture& demo);
