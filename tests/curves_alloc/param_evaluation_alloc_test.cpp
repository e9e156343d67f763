#include "allocation_counter.h"
#include "beat_resource.h"
#include "demo.h"
#include "morvex.h"
#include "param_evaluation.h"
#include "resource_registry.h"
#include "resource_warning.h"
#include "text_table.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

BeatResource beat;
int warningCount = 0;
int* volatile escaped = nullptr;

void* ProduceBeat(const char* name, void*, bool&)
{
    return std::strcmp(name, "pulse") == 0 ? &beat : nullptr;
}

bool ReleaseNothing(const char*, void*)
{
    return false;
}

void CountWarning(const char*)
{
    ++warningCount;
}

template <typename Record>
void AddParam(Event& event, ParamKind kind, Record record)
{
    event.paramKinds.push_back(kind);
    event.params.push_back(ParamCurve{std::move(record)});
}

SegmentCurve ThreeSegments(int32_t smooth)
{
    SegmentCurve curve;
    curve.count = 3;
    curve.smooth = smooth;
    curve.durations = std::make_unique<uint32_t[]>(3);
    curve.values = std::make_unique<int32_t[]>(4);
    const uint32_t durations[] = {300, 0, 700};
    const int32_t values[] = {0, 500, -200, 900};
    std::copy(durations, durations + 3, curve.durations.get());
    std::copy(values, values + 4, curve.values.get());
    return curve;
}

// One parameter of every kind, and a beat whose name has no resource.
Event EventOfEveryKind(int32_t pulseIndex, int32_t silentIndex)
{
    Event event;
    event.start = 1000;
    event.end = 3000;
    AddParam(event, ParamKind::Constant, ConstantCurve{7});
    AddParam(event, ParamKind::Sine, SineCurve{100, 500, 20, 3});
    AddParam(event, ParamKind::Segments, ThreeSegments(0));
    AddParam(event, ParamKind::Segments, ThreeSegments(1));
    CombiCurve combi;
    combi.kindA = ParamKind::Sine;
    combi.operandA = std::make_unique<ParamCurve>(ParamCurve{SineCurve{100, 300, 0, 0}});
    combi.kindB = ParamKind::Segments;
    combi.operandB = std::make_unique<ParamCurve>(ParamCurve{ThreeSegments(1)});
    combi.op = 1;
    AddParam(event, ParamKind::Combi, std::move(combi));
    AddParam(event, ParamKind::Beat, BeatCurve{pulseIndex, 0, 100});
    AddParam(event, ParamKind::Beat, BeatCurve{silentIndex, 5, 100});
    return event;
}

TEST(ParamEvaluationAllocationTest, EvaluatingEveryKindAllocatesNothing)
{
    beat = BeatResource{};
    beat.length = 10000;
    beat.count = 2;
    beat.intervals[0] = 250;
    beat.intervals[1] = 250;
    beat.values[1] = 1;
    beat.smooth = true;
    ResetResourceRegistryForTests();
    RegisterProducer(MORVEX_KIND_BEAT, ProduceBeat, ReleaseNothing);
    SetResourceWarningFunction(CountWarning);
    TextTable& table = TextTable::Instance();
    const int32_t pulseIndex = table.Count();
    table.AddText("pulse");
    table.AddText("silence");
    const Event event = EventOfEveryKind(pulseIndex, pulseIndex + 1);
    int32_t values[8] = {};
    long checksum = 0;

    const long before = AllocationCount();
    for (uint32_t t = 1000; t <= 3200; t += 10) {
        EvaluateParams(t, event, values);
        for (int32_t value : values)
            checksum += value;
    }
    const long counted = AllocationCount() - before;
    // The count would also see an allocation made by the library.
    escaped = new int(1);
    delete escaped;

    EXPECT_EQ(0, counted);
    EXPECT_EQ(1, AllocationCount() - before - counted);
    EXPECT_EQ(221, warningCount);  // the silent beat was asked for at every evaluation
    EXPECT_NE(0, checksum);
    SetResourceWarningFunction(nullptr);
    ResetResourceRegistryForTests();
}

}  // namespace
