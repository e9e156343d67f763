/*
 * Evaluates an event holding parameters of many kinds at many times and checks that this makes no
 * heap allocation. Building the curves, tracks, texts and registry entries does allocate, so all
 * of it is finished before the counter is reset. The results are summed to show that real values
 * came out. One beat name has no resource on purpose, so the path that gives a warning is measured
 * as well. The registry and the warning function are shared by the process and are put back at the
 * end.
 */
#include "allocation_counter.h"
#include "beat_value.h"
#include "demo.h"
#include "morvex.h"
#include "param_evaluation.h"
#include "resource_registry.h"
#include "resource_warning.h"
#include "sync_tracks.h"
#include "text_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

BeatResource beat;
int warningCount = 0;
// The pointer itself is volatile, so the compiler has to store it and cannot drop the new and
// delete pair that tests the counter.
int* volatile escaped = nullptr;

// Any name but "pulse" yields null, which is what makes the silent beat warn. The resource handed
// out is the file's own object, so there is nothing to free.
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

ParamArena arena;

SegmentCurve ThreeSegments(int32_t smooth)
{
    // Three durations need four values, one at each end of every segment. The middle segment lasts
    // 0 ms, which makes the curve jump.
    return MakeSegmentCurve(arena, smooth, {300, 0, 700}, {0, 500, -200, 900});
}

// Long enough that a jump is found by bisecting rather than by walking.
SegmentCurve ManySegments()
{
    // 64 segments of 30 ms cover 1920 ms of the event's 2000, so nearly the whole event falls
    // inside the curve.
    std::vector<uint32_t> durations(64, 30);
    std::vector<int32_t> values(65);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<int32_t>(i * i % 17) * 100;
    return MakeSegmentCurve(arena, 1, durations, values);
}

// A sync track of many keys of every interpolation, and one without keys.
SyncTracks syncTracks;

void AddSyncTracks()
{
    const int32_t track = syncTracks.Add("keys");
    // Rows 0, 3, 6 and 9 give the remainders 0, 3, 2 and 1, so the four interpolation values take
    // turns.
    for (uint32_t row = 0; row < 200; row += 3)
        syncTracks.SetKey(track, {row, static_cast<float>(row % 11) * 0.5f,
                                  static_cast<SyncInterpolation>(row % 4)});
    // The event refers to the two tracks as 0 and 1, so the order in which they are added matters.
    syncTracks.Add("empty");
}

// One parameter of every kind, and a beat whose name has no resource.
Event EventOfEveryKind(int32_t pulseIndex, int32_t silentIndex)
{
    Event event;
    event.start = 1000;
    event.end = 3000;
    const KindedCurve sine{ParamKind::Sine, ParamCurve{SineCurve{100, 300, 0, 0}}};
    const KindedCurve segments{ParamKind::Segments, ParamCurve{ThreeSegments(1)}};
    const KindedCurve combi{ParamKind::Combi, ParamCurve{MakeCombiCurve(arena, 1, sine, segments)}};
    SetEventParams(event, arena,
                   {KindedCurve{ParamKind::Constant, ParamCurve{ConstantCurve{7}}},
                    KindedCurve{ParamKind::Sine, ParamCurve{SineCurve{100, 500, 20, 3}}},
                    KindedCurve{ParamKind::Segments, ParamCurve{ThreeSegments(0)}},
                    KindedCurve{ParamKind::Segments, ParamCurve{ThreeSegments(1)}},
                    KindedCurve{ParamKind::Segments, ParamCurve{ManySegments()}}, combi,
                    KindedCurve{ParamKind::Beat, ParamCurve{BeatCurve{pulseIndex, 0, 100}}},
                    KindedCurve{ParamKind::Beat, ParamCurve{BeatCurve{silentIndex, 5, 100}}},
                    KindedCurve{ParamKind::Track, ParamCurve{TrackCurve{&syncTracks, 0, 1000,
                                                                        4096}}},
                    KindedCurve{ParamKind::Track, ParamCurve{TrackCurve{&syncTracks, 1, 1,
                                                                        4096}}}});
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
    // The table is shared and may already hold texts, so the indices are counted from its present
    // size.
    const int32_t pulseIndex = table.Count();
    table.AddText("pulse");
    table.AddText("silence");
    AddSyncTracks();
    const Event event = EventOfEveryKind(pulseIndex, pulseIndex + 1);
    int32_t values[11] = {};
    long checksum = 0;
    int evaluations = 0;

    ResetAllocationCount();
    // Forward, where searches go on from the last, then backward, where
    // they start anew.
    for (uint32_t t = 1000; t <= 3200; t += 10, ++evaluations) {
        EvaluateParams(t, event, values);
        for (int32_t value : values)
            checksum += value;
    }
    // The times are 3200, 2830, 2460, 2090, 1720 and 1350; the next, 980, ends the loop well
    // before the unsigned time could wrap below zero.
    for (uint32_t t = 3200; t >= 1000; t -= 370, ++evaluations) {
        EvaluateParams(t, event, values);
        for (int32_t value : values)
            checksum += value;
    }
    // The count is saved before the deliberate allocation below adds to it.
    const long counted = CountedAllocations();
    // The count would also see an allocation made by the library.
    escaped = new int(1);
    delete escaped;

    EXPECT_EQ(0, counted);
    // Still counting from the same reset, so the one allocation is the deliberate one; a counter
    // that saw nothing would give 0 here.
    EXPECT_EQ(1, CountedAllocations());
    EXPECT_EQ(evaluations, warningCount);  // the silent beat was asked for at every evaluation
    EXPECT_NE(0, checksum);
    SetResourceWarningFunction(nullptr);
    ResetResourceRegistryForTests();
}

}  // namespace
