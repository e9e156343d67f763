#pragma once

#include "morvex.h"

#include <cstdint>

// What kind of group a group-building event keeps.
enum class GroupKind : int32_t {
    Plain = 0,
    Kaleido = 1,
    Swarm = 2,
};

// The life of a named group, shared by the group-building effects: made at
// the event's start, emptied, placed and attached to its parent (text index,
// 0 for the world) in every frame, deleted at the end. The words follow the
// library's scales; axes non-zero shows the group's frame.
bool MakeGroup(EventState* state, void** slot, int32_t name, int32_t x, int32_t y, int32_t z,
               int32_t qx, int32_t qy, int32_t qz, int32_t qw, int32_t scale, int32_t parent,
               int32_t axes, GroupKind kind);
