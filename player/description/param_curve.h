#pragma once

#include <cstdint>
#include <memory>
#include <variant>

// The form of an event parameter; the kind is stored beside its curve (in
// the event, or in the combination that holds it) and selects the record.
enum class ParamKind : int32_t {
    Constant = 0,
    Sine = 1,
    Segments = 2,
    Combi = 3,
    Beat = 4,
};

struct ConstantCurve {
    int32_t value = 0;
};

struct SineCurve {
    int32_t amplitude = 0;
    int32_t period = 0;  // ms
    int32_t offset = 0;  // ms
    int32_t height = 0;
};

struct SegmentCurve {
    uint32_t count = 0;  // number of segments
    int32_t smooth = 0;  // 0 linear, 1 smooth
    std::unique_ptr<uint32_t[]> durations;  // [count], ms
    std::unique_ptr<int32_t[]> values;      // [count + 1]
};

struct ParamCurve;

struct CombiCurve {
    std::unique_ptr<ParamCurve> operandA;
    std::unique_ptr<ParamCurve> operandB;
    ParamKind kindA = ParamKind::Constant;
    ParamKind kindB = ParamKind::Constant;
    int32_t op = 0;  // 0 sum, 1 product / 10000, anything else gives 0
};

struct BeatCurve {
    int32_t nameIndex = 0;  // text-table index of the 'BEAT' resource's name
    int32_t min = 0;
    int32_t max = 0;  // a scale factor, not an upper bound
};

// One parameter's curve. The alternative held always matches the kind stored
// beside it; evaluation still selects by that kind.
struct ParamCurve {
    std::variant<ConstantCurve, SineCurve, SegmentCurve, CombiCurve, BeatCurve> form;
};
