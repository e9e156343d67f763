#pragma once

#include "morvex.h"

// Test effect libraries are built with hidden visibility; only what carries
// this mark is exported, as in a real effect library.
#define EFFECT_EXPORT extern "C" __attribute__((visibility("default")))
