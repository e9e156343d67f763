/*
 * Runs a MakeBeat event through its phases: phase 0 enters a beat in the library's table, phase -1
 * gives up its definition, and other phases only check that the event still defines it. While an
 * event defines a beat, its slot points to the beat and the beat's definedBy points back to the
 * slot; DefinedAt relies on both.
 */
#include "beat_pattern.h"
#include "beat_words.h"
#include "flock_exports.h"
#include "flock_library.h"

namespace {

constexpr char kEffect[] = "MakeBeat";

// Whether another event, or a music file, holds the name.
bool Taken(FlockLibrary& library, const char* name)
{
    const NamedBeat* beat = library.Beats().Find(name);
    if (beat == nullptr)
        return false;
    if (beat->fromMusic) {
        library.Log("%s: the beat %s is the beat of a music file; give the event another name\n",
                    kEffect, name);
        return true;
    }
    if (beat->definedBy != nullptr) {
        library.Log("%s: the beat %s is already defined by another event\n", kEffect, name);
        return true;
    }
    // A beat whose event has ended has no definedBy, so its name is free for a new event.
    return false;
}

bool Start(FlockLibrary& library, EventState* state, void** slot, int32_t nameIndex,
           const BeatWords& words)
{
    const char* name = library.Text(nameIndex);
    if (name == nullptr) {
        library.Log("%s: Couldn't get the name for the beat nr %d\n", kEffect, nameIndex);
        return Failed(state);
    }
    // Filled aside and checked before the table is touched, so a refused event neither adds a name
    // nor changes an existing beat.
    BeatPattern pattern;
    if (Taken(library, name) || !ReadBeatWords(library, name, *state, words, pattern))
        return Failed(state);
    // A name used before gets the same object back, so its address holds while its contents are
    // replaced.
    NamedBeat& beat = library.Beats().FindOrAdd(name);
    WriteBeatTable(pattern, beat.resource);
    beat.definedBy = slot;
    *slot = &beat;
    return true;
}

}  // namespace

bool MakeBeat(EventState* state, void** slot, int32_t name, int32_t firstBeat, int32_t length,
              int32_t bpm, int32_t accentCount, int32_t accent1, int32_t accent2,
              int32_t accent3, int32_t accent4, int32_t accent5, int32_t accent6,
              int32_t accent7, int32_t accent8, int32_t accent9, int32_t accent10,
              int32_t accent11, int32_t accent12, int32_t accent13, int32_t accent14,
              int32_t accent15, int32_t accent16, int32_t smooth)
{
    FlockLibrary* library = Library();
    if (library == nullptr)
        return false;
    // Set ahead for the calls that succeed; Failed overwrites it with -1.
    state->result = 1;
    if (state->phase == 0) {
        const BeatWords words{firstBeat,
                              length,
                              bpm,
                              accentCount,
                              {accent1, accent2, accent3, accent4, accent5, accent6, accent7,
                               accent8, accent9, accent10, accent11, accent12, accent13,
                               accent14, accent15, accent16},
                              smooth};
        return Start(*library, state, slot, name, words);
    }
    if (state->phase == -1) {
        // The beat stays as it is, for the rest of the demo.
        if (NamedBeat* beat = DefinedAt<NamedBeat>(slot))
            beat->definedBy = nullptr;
        *slot = nullptr;
        return true;
    }
    // An event whose start failed has no beat that points back to its slot, so its later calls
    // fail as well.
    return DefinedAt<NamedBeat>(slot) != nullptr ? true : Failed(state);
}
