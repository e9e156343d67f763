#include "kelvane_exports.h"
#include "kelvane_library.h"
#include "make_group.h"
#include "placement.h"
#include "swarm_group3d.h"

bool MakeSwarmGroup(EventState* state, void** slot, int32_t name, int32_t swarm, int32_t x,
                    int32_t y, int32_t z, int32_t qx, int32_t qy, int32_t qz, int32_t qw,
                    int32_t scale, int32_t parent, int32_t axes, int32_t copyCount,
                    int32_t firstParticle, int32_t stepX, int32_t stepY, int32_t stepZ,
                    int32_t stepQx, int32_t stepQy, int32_t stepQz, int32_t stepQw,
                    int32_t stepScale)
{
    if (!MakeGroup(state, slot, name, x, y, z, qx, qy, qz, qw, scale, parent, axes,
                   GroupKind::Swarm)) {
        return false;
    }
    KelvaneLibrary& library = *Library();
    // Gone at the end; of another kind when another event holds the name,
    // and then the swarm words are not this group's to set.
    auto* group = static_cast<SwarmGroup3D*>(
        library.Groups().FindOfKind(library.Text(name), kSwarmGroupNodeKind));
    if (group == nullptr) {
        return true;
    }
    bool stable = false;
    const SwarmData* data = library.AcquireSwarm(swarm, "MakeSwarmGroup", stable);
    // Without its swarm the group draws nothing rather than reading one that
    // its producer no longer hands out.
    group->SetSwarm(data);
    if (data == nullptr) {
        MarkFailed(state);
        return false;
    }
    group->SetParticles(firstParticle, copyCount);
    group->SetStep(ScaledRotationFromWords(stepQx, stepQy, stepQz, stepQw, stepScale),
                   PositionFromWords(stepX, stepY, stepZ));
    return true;
}
