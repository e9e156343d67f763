/*
 * Gives each exported function a body that returns at once, ignoring its arguments.
 */
#include "tiny_exports.h"

bool Morvex_Quit() { return true; }
void* ProduceGlow(const char*, void*, bool&) { return nullptr; }
bool Glow(EventState*, void**, int32_t, int32_t) { return true; }
bool Fade(EventState*, void**, int32_t) { return true; }
