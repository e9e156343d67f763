/*
 * Looks a beat up by name on each call and hands out the resource inside its NamedBeat, or null
 * without a library or match.
 */
#include "beat_producer.h"

#include "flock_library.h"

void* ProduceBeat(const char* name, void*, bool&)
{
    FlockLibrary* library = Library();
    NamedBeat* beat = library != nullptr ? library->Beats().Find(name) : nullptr;
    return beat != nullptr ? &beat->resource : nullptr;
}

// Frees nothing; the result only tells whether the name is still found.
bool ReleaseBeat(const char* name, void*)
{
    FlockLibrary* library = Library();
    return library != nullptr && library->Beats().Find(name) != nullptr;
}
