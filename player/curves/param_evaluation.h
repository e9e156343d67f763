#pragma once

#include "demo.h"
#include "param_curve.h"

#include <cstdint>

// Evaluates every parameter of event at demo time t into values (one word per
// parameter, in order) and returns true when none of them can change over
// time (also for an event without parameters). Allocates nothing.
bool EvaluateParams(uint32_t t, const Event& event, int32_t* values);

// The value of one curve of the given kind at demo time t, for an event that
// starts at eventStart; constant tells whether it can change over time.
int32_t EvaluateParam(uint32_t t, uint32_t eventStart, ParamKind kind,
                      const ParamCurve& curve, bool& constant);
