/*
 * Both calls look the name up in the library: a known swarm yields its live record, an unknown one
 * null with the flag left as it was.
 */
#include "swarm_producer.h"

#include "flock_library.h"

void* ProduceSwarm(const char* name, void*, bool& flag)
{
    FlockLibrary* library = Library();
    NamedSwarm* swarm = library != nullptr ? library->Swarms().Find(name) : nullptr;
    if (swarm == nullptr)
        return nullptr;
    flag = swarm->StaysPut();
    return &swarm->Data();
}

bool ReleaseSwarm(const char* name, void*)
{
    FlockLibrary* library = Library();
    return library != nullptr && library->Swarms().Find(name) != nullptr;
}
