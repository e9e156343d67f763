#include "axis_cross3d.h"
#include "kelvane_exports.h"
#include "kelvane_library.h"
#include "owned_node.h"
#include "placement.h"
#include "ribbon3d.h"
#include "swarm_particles.h"

#include <array>
#include <memory>

namespace {

constexpr char kRequester[] = "ShowRibbons3D";

// The ribbon of a ShowRibbons3D event, the swarm it is built from and the
// swarm acquisitions that the event still holds.
class RibbonState : public EventRecord {
public:
    explicit RibbonState(KelvaneLibrary& library)
        : EventRecord(library.Records()), ribbon(library), axes(library)
    {
    }

    bool swarmStable = false;
    const SwarmData* swarm = nullptr;
    OwnedNode<Ribbon3D> ribbon;
    OwnedNode<AxisCross3D> axes;
    // The names of the acquisitions not yet released: the one of the start,
    // and one more when a moving swarm says that it stays put from then on
    // (it is then never fetched again).
    void Hold(int32_t name)
    {
        if (heldCount < static_cast<int>(held.size())) {
            held[heldCount++] = name;
        }
    }

    std::array<int32_t, 2> held{};
    int heldCount = 0;
};

struct RibbonShape {
    int32_t width;
    int32_t segment;
};

void Start(KelvaneLibrary& library, EventState* state, void** slot, int32_t swarmName,
           RibbonShape shape)
{
    state->result = 2;
    auto* record = new RibbonState(library);
    *slot = record;
    record->swarm = library.AcquireSwarm(swarmName, kRequester, record->swarmStable);
    if (record->swarm != nullptr) {
        record->Hold(swarmName);
        record->ribbon.Reset(
            std::make_unique<Ribbon3D>(*record->swarm, shape.width, shape.segment));
    }
    record->axes.Reset(std::make_unique<AxisCross3D>(kAxisXColor, kAxisYColor, kAxisZColor));
}

void End(KelvaneLibrary& library, void** slot)
{
    auto* record = static_cast<RibbonState*>(*slot);
    if (record != nullptr) {
        for (int i = 0; i < record->heldCount; ++i) {
            library.ReleaseSwarm(record->held[i]);
        }
    }
    delete record;
    *slot = nullptr;
}

// A swarm whose particles move: fetched again, the ribbon built from it
// while it is held, then let go. False when the swarm is gone; the event
// then has no ribbon any more.
bool FollowMovingSwarm(KelvaneLibrary& library, EventState* state, RibbonState& record,
                       int32_t swarmName, RibbonShape shape)
{
    state->result = 2;
    const SwarmData* swarm = library.AcquireSwarm(swarmName, kRequester, record.swarmStable);
    record.swarm = swarm;
    if (swarm == nullptr) {
        record.ribbon.Reset(nullptr);
        return false;
    }
    record.ribbon->Build(*swarm, shape.width, shape.segment);
    if (record.swarmStable) {
        // It says it stays put from now on: keep it, to refresh the colours
        // from it in the frames to come.
        record.Hold(swarmName);
    } else {
        library.ReleaseSwarm(swarmName);
    }
    return true;
}

// A swarm that keeps its particles: only the colours are refreshed, unless
// its particle count changed, which needs the ribbon built anew.
void RefreshStableSwarm(EventState* state, RibbonState& record, RibbonShape shape)
{
    const SwarmData& swarm = *record.swarm;
    Ribbon3D& ribbon = *record.ribbon;
    if (UsableParticleCount(&swarm) != ribbon.ParticleCount()) {
        state->result = 2;
        ribbon.Build(swarm, shape.width, shape.segment);
        return;
    }
    const uint8_t* argb = swarm.defaultColor;
    ribbon.UpdateColors(swarm.colors, argb[1], argb[2], argb[3], argb[0]);
}

}  // namespace

bool ShowRibbons3D(EventState* state, void** slot, int32_t swarm, int32_t ribbonWidth,
                   int32_t segment, int32_t x, int32_t y, int32_t z, int32_t qx, int32_t qy,
                   int32_t qz, int32_t qw, int32_t alpha, int32_t blendSrc, int32_t blendDst,
                   int32_t scale, int32_t group, int32_t axes)
{
    KelvaneLibrary& library = *Library();
    state->result = 1;
    const RibbonShape shape{ribbonWidth, segment};
    if (state->phase == 0) {
        Start(library, state, slot, swarm, shape);
        return true;
    }
    if (state->phase == -1) {
        End(library, slot);
        return true;
    }
    auto* record = static_cast<RibbonState*>(*slot);
    if (record == nullptr || record->swarm == nullptr || !record->ribbon) {
        return true;
    }
    if (!record->swarmStable) {
        if (!FollowMovingSwarm(library, state, *record, swarm, shape)) {
            return true;
        }
    } else {
        RefreshStableSwarm(state, *record, shape);
    }
    Ribbon3D& ribbon = *record->ribbon;
    ribbon.SetBlendSrc(static_cast<uint32_t>(blendSrc));
    ribbon.SetBlendDst(static_cast<uint32_t>(blendDst));
    ribbon.SetAlpha(alpha);
    ApplyPlacement(ribbon, x, y, z, qx, qy, qz, qw, scale, kRibbonQuaternionWordScale);
    if (axes != 0) {
        record->axes->transform = ribbon.transform;
    }
    GroupNode3D* target = library.AcquireGroup(group, kRequester);
    if (target != nullptr) {
        AttachOwned(*target, ribbon);
        if (axes != 0) {
            AttachOwned(*target, *record->axes);
        }
    }
    return true;
}
