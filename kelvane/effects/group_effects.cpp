/*
 * Makes a group of the plain kind; MakeGroup does all the work, phases, slot and result included.
 */
#include "kelvane_exports.h"
#include "make_group.h"

bool Make3DGroup(EventState* state, void** slot, int32_t name, int32_t x, int32_t y, int32_t z,
                 int32_t qx, int32_t qy, int32_t qz, int32_t qw, int32_t scale, int32_t parent,
                 int32_t axes)
{
    return MakeGroup(state, slot, name, x, y, z, qx, qy, qz, qw, scale, parent, axes,
                     GroupKind::Plain);
}
