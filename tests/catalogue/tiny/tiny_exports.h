/*
 * Declares four functions with C linkage and default visibility, so that a shared library exports
 * them under unmangled names.
 */
#pragma once

#include "morvex.h"

#define TINY_EXPORT extern "C" __attribute__((visibility("default")))

TINY_EXPORT bool Morvex_Quit();
TINY_EXPORT void* ProduceGlow(const char* name, void* arg, bool& flag);
TINY_EXPORT bool Glow(EventState* state, void** slot, int32_t width, int32_t height);
TINY_EXPORT bool Fade(EventState* state, void** slot, int32_t alpha);
