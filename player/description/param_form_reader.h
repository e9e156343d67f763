#pragma once

#include "demo.h"
#include "param_curve.h"

#include <xercesc/dom/DOMElement.hpp>

#include <cstdint>

// How many "combi" parameters may enclose one another. Reading, evaluating
// and freeing a combination recurse into its operands, so a hostile file
// must not be able to nest them without bound.
constexpr int kMaxCombiNesting = 64;

// Reads one parameter element (a "param" of an event, or an operand of a
// combination) in the form its "type" attribute selects, its arrays in the
// demo's arena. eventDuration is the length of the event in ms, over which a
// parameter without a type ramps. A track parameter adds its track to the
// demo's sync tracks and needs the demo's settings read.
KindedCurve ReadParamForm(const xercesc::DOMElement& element, uint32_t eventDuration,
                          Demo& demo);
