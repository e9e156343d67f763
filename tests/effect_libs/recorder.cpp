// An effect library that records every call it receives, for the tests to
// read back. RECORDER_TAG begins each of its lines, so that several
// libraries can share one record file. Built with RECORD_RESET it also
// exports Morvex_Reset, and records it as it records Morvex_Init.
#include "effect_export.h"
#include "param_list.h"
#include "recording.h"

#ifdef RECORD_GL_VIEWPORT
#include <GL/gl.h>
#endif

#include <cstdint>

namespace {

// A first parameter word of this value makes an effect return false.
constexpr int32_t kFailWord = -1;

// What an effect keeps in its track's slot while its event is active; the
// record shows whether the player handed the slot over empty. The marker is
// left in place at phase -1: clearing the slot is the player's job.
int slotMarker = 0;

void KeepSlot(const EventState* state, void** slot)
{
    if (state->phase == 0 && !*slot)
        *slot = &slotMarker;
}

bool RecordEffect(const char* name, EventState* state, void** slot, const int32_t* values,
                  int count)
{
    RecordEffectCall(RECORDER_TAG, name, state, slot, values, count);
    KeepSlot(state, slot);
    return count == 0 || values[0] != kFailWord;
}

}  // namespace

EFFECT_EXPORT bool Morvex_Init(SDL_Surface** outputs, SDL_Surface** inputs,
                               HostServices* services)
{
    Record("%s Morvex_Init outputs=%s inputs=%s services=%s", RECORDER_TAG,
           outputs ? "set" : "null", inputs ? "set" : "null", services ? "set" : "null");
#ifdef RECORD_GL_VIEWPORT
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    Record("%s viewport %d %d %d %d", RECORDER_TAG, viewport[0], viewport[1], viewport[2],
           viewport[3]);
#endif
    return true;
}

#ifdef RECORD_RESET
EFFECT_EXPORT bool Morvex_Reset(SDL_Surface** outputs, SDL_Surface** inputs,
                                HostServices* services)
{
    Record("%s Morvex_Reset outputs=%s inputs=%s services=%s", RECORDER_TAG,
           outputs ? "set" : "null", inputs ? "set" : "null", services ? "set" : "null");
    return true;
}
#endif

EFFECT_EXPORT bool Morvex_BeginNewFrame(int32_t reserved)
{
    Record("%s Morvex_BeginNewFrame %d", RECORDER_TAG, reserved);
    return false;  // the result means nothing to the player
}

EFFECT_EXPORT bool Morvex_Quit()
{
    Record("%s Morvex_Quit", RECORDER_TAG);
    return true;
}

EFFECT_EXPORT bool Effect0(EventState* state, void** slot)
{
    return RecordEffect("Effect0", state, slot, nullptr, 0);
}

// Effect<n>: an effect function of exactly n parameter words.
#define RECORDING_EFFECT(n)                                                      \
    EFFECT_EXPORT bool Effect##n(EventState* state, void** slot,                  \
                                 PARAM_LIST_##n(PARAM_DECLARE))                    \
    {                                                                             \
        const int32_t values[] = {PARAM_LIST_##n(PARAM_USE)};                     \
        return RecordEffect("Effect" #n, state, slot, values, n);                  \
    }

RECORDING_EFFECT(1)
RECORDING_EFFECT(2)
RECORDING_EFFECT(3)
RECORDING_EFFECT(11)
RECORDING_EFFECT(40)
