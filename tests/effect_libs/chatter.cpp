// An effect library that writes to the player's log, for the tests of how
// messages from libraries reach it. Every effect call is recorded with the
// recorder's line format (tag "chatter"), so that a test knows how often a
// message was sent.
#include "effect_export.h"
#include "recording.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

HostServices services{};

// A kind that no library produces: every request for it fails with a
// warning of the resource registry.
constexpr int32_t kUnproducedKind = 0x54455354;  // 'TEST'

void Note(const char* name, EventState* state, void** slot, int32_t word)
{
    RecordEffectCall("chatter", name, state, slot, &word, 1);
}

}  // namespace

// CHATTER_AT_START, when set, is logged twice here, outside any event.
EFFECT_EXPORT bool Morvex_Init(SDL_Surface**, SDL_Surface**, HostServices* host)
{
    services = *host;
    if (const char* text = std::getenv("CHATTER_AT_START")) {
        services.log(text);
        services.log(text);
    }
    return true;
}

EFFECT_EXPORT bool Morvex_BeginNewFrame(int32_t)
{
    return true;
}

EFFECT_EXPORT bool Morvex_Quit()
{
    return true;
}

// Logs the description's text number textIndex through the log service.
EFFECT_EXPORT bool Say(EventState* state, void** slot, int32_t textIndex)
{
    Note("Say", state, slot, textIndex);
    const char* text = services.textByIndex(textIndex);
    services.log(text ? text : "Say was given no text\n");
    return true;
}

// Asks the registry for a resource named by text number nameIndex, which it
// cannot give: the registry's warning goes to the log.
EFFECT_EXPORT bool Ask(EventState* state, void** slot, int32_t nameIndex)
{
    Note("Ask", state, slot, nameIndex);
    bool flag = false;
    services.acquire(kUnproducedKind, nameIndex, nullptr, false, "Ask", "thing", flag);
    return true;
}

// Writes the description's text number textIndex to standard error and ends
// the process at once, as a sanitizer does when it finds a fault: nothing
// reaches the log.
EFFECT_EXPORT bool DieSaying(EventState* state, void** slot, int32_t textIndex)
{
    Note("DieSaying", state, slot, textIndex);
    const char* text = services.textByIndex(textIndex);
    std::fputs(text ? text : "DieSaying was given no text\n", stderr);
    std::fflush(stderr);
    _exit(1);
}
