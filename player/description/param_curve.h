#pragma once

#include "param_arena.h"

#include <cstdint>
#include <variant>
#include <vector>

// The form of an event parameter; the kind is stored beside its curve (in
// the event, or in the combination that holds it) and selects the record.
//
// The records are plain: their arrays live in a ParamArena (the demo's,
// for a loaded demo) and are freed with it.
enum class ParamKind : int32_t {
    Constant = 0,
    Sine = 1,
    Segments = 2,
    Combi = 3,
    Beat = 4,
    Track = 5,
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

// The segment that the last evaluation of a segment curve found, with all it
// takes to evaluate there again, in 64 bytes: the next evaluation, at a
// later time of the same event, goes on from there, and while the time stays
// in that segment reads nothing else of the curve. Only the evaluation of
// curves fills it.
struct SegmentSearch {
    static constexpr uint32_t kNone = UINT32_MAX;

    uint32_t index = kNone;     // the segment found, count past the last, or kNone
    uint32_t segmentStart = 0;  // sums that wrap like the times
    uint32_t segmentEnd = 0;
    uint32_t time = 0;          // the demo time it was found for
    uint32_t eventStart = 0;    // the event start it was found for
    int32_t rise = 0;           // the segment's rise, a wrapping 32-bit difference
    double startValue = 0;      // values[index]
    double endValue = 0;        // values[index + 1]
    double duration = 0;        // the divisor: the duration, or 1 for 0
    double control1 = 0;        // the control points, for a smooth curve
    double control2 = 0;
};

static_assert(sizeof(SegmentSearch) == 64, "one cache line");

// The inner control points of a smooth segment's Bezier curve, kept once
// the evaluation of curves has chosen them; not a number until then.
struct SegmentControls {
    double c1;
    double c2;
};

// What the evaluation of a segment curve keeps beside the curve.
struct SegmentIndex {
    SegmentSearch search;
    // [count]: where each segment ends, in ms after the event's start,
    // summed in 64 bits so that the sums never wrap.
    const uint64_t* ends = nullptr;
    // [count] for a smooth curve, else null.
    SegmentControls* controls = nullptr;
};

struct SegmentCurve {
    uint32_t count = 0;                   // number of segments
    int32_t smooth = 0;                   // 0 linear, 1 smooth
    const uint32_t* durations = nullptr;  // [count], ms
    const int32_t* values = nullptr;      // [count + 1]
    // May be null: the segment is then found by a walk from the first, every
    // time.
    SegmentIndex* index = nullptr;
};

struct ParamCurve;

struct CombiCurve {
    const ParamCurve* operandA = nullptr;
    const ParamCurve* operandB = nullptr;
    ParamKind kindA = ParamKind::Constant;
    ParamKind kindB = ParamKind::Constant;
    int32_t op = 0;  // 0 sum, 1 product / 10000, anything else gives 0
};

struct BeatCurve {
    int32_t nameIndex = 0;  // text-table index of the 'BEAT' resource's name
    int32_t min = 0;
    int32_t max = 0;  // a scale factor, not an upper bound
};

class SyncTracks;

// The value of a sync editor's track at the row of the demo time, times
// scale. The tracks are the demo's; they may change between frames.
struct TrackCurve {
    const SyncTracks* tracks = nullptr;
    int32_t track = 0;  // its index in tracks
    int32_t scale = 1;
    uint32_t rowsPerMinute = 0;
};

// One parameter's curve. The alternative held always matches the kind stored
// beside it; evaluation still selects by that kind.
struct ParamCurve {
    std::variant<ConstantCurve, SineCurve, SegmentCurve, CombiCurve, BeatCurve, TrackCurve> form;
};

// A parameter curve with the kind that selects its record.
struct KindedCurve {
    ParamKind kind = ParamKind::Constant;
    ParamCurve curve;
};

// A curve of durations.size() segments in arena, with values.size() ==
// durations.size() + 1; its segment ends are summed and nothing is
// remembered of a search yet.
SegmentCurve MakeSegmentCurve(ParamArena& arena, int32_t smooth,
                              const std::vector<uint32_t>& durations,
                              const std::vector<int32_t>& values);

// A combination of a and b, copied into arena.
CombiCurve MakeCombiCurve(ParamArena& arena, int32_t op, const KindedCurve& a,
                          const KindedCurve& b);

// A copy of curve, with everything it refers to, in arena; a segment curve's
// search starts afresh.
ParamCurve CopyParamCurve(ParamArena& arena, const ParamCurve& curve);
