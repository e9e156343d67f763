/*
 * Resolves each event's library and function names to a function pointer, so that running an event
 * needs no lookup by name. The search goes through the declarations in demo.libraries, whose
 * functions must already be bound when MatchEvents runs.
 */
#include "library_host.h"

#include "basic_exception.h"

#include <cstddef>

// A file named by several Library elements is searched in each of them.
const EffectFunctionDecl* FindDeclaration(const Demo& demo, const Event& event)
{
    for (const EffectLibrary& library : demo.libraries) {
        if (library.fileName != event.libraryFileName)
            continue;
        for (const EffectFunctionDecl& decl : library.functions) {
            // The result points into the demo's own library list and is invalid once that list is
            // changed or destroyed.
            if (decl.name == event.functionName)
                return &decl;
        }
    }
    return nullptr;
}

void MatchEvents(Demo& demo)
{
    for (std::size_t k = 0; k < demo.tracks.size(); ++k) {
        std::vector<Event>& events = demo.tracks[k].events;
        for (std::size_t j = 0; j < events.size(); ++j) {
            Event& event = events[j];
            const EffectFunctionDecl* decl = FindDeclaration(demo, event);
            event.function = decl ? decl->function : nullptr;
            // An undeclared function and a declared but unbound one end here alike. Events matched
            // earlier keep their pointers, and the message counts events and tracks from 0.
            if (!event.function)
                throw BasicException(
                    "Couldn't match event %d's function '%s' for library '%s' to available "
                    "libraries in track %d",
                    static_cast<int>(j), event.functionName.c_str(),
                    event.libraryFileName.c_str(), static_cast<int>(k));
        }
    }
}
