#include "make_group.h"

#include "axis_cross3d.h"
#include "kaleido_group3d.h"
#include "kelvane_library.h"
#include "owned_node.h"
#include "placement.h"
#include "swarm_group3d.h"

#include <memory>

namespace {

// The event's axis cross, if it asked for one at its start.
class AxisCell : public EventRecord {
public:
    explicit AxisCell(KelvaneLibrary& library) : EventRecord(library.Records()), cross(library) {}

    OwnedNode<AxisCross3D> cross;
};

std::unique_ptr<GroupNode3D> NewGroup(GroupKind kind)
{
    switch (kind) {
    case GroupKind::Plain:
        return std::make_unique<GroupNode3D>();
    case GroupKind::Kaleido:
        return std::make_unique<KaleidoGroup3D>();
    case GroupKind::Swarm:
        return std::make_unique<SwarmGroup3D>();
    default:
        return nullptr;
    }
}

bool StartGroup(KelvaneLibrary& library, EventState* state, void** slot, const char* name,
                int32_t axes, GroupKind kind)
{
    auto* cell = new AxisCell(library);
    *slot = cell;
    GroupTable& groups = library.Groups();
    if (groups.IndexOf(name) >= 0) {
        library.Log("Make3DGroup: group %s already exists", name);
        MarkFailed(state);
        return false;
    }
    if (groups.IsFull()) {
        library.Log("Make3DGroup: no room for the group %s, all %d groups are in use\n", name,
                    GroupTable::kCapacity);
        MarkFailed(state);
        return false;
    }
    std::unique_ptr<GroupNode3D> group = NewGroup(kind);
    if (!group) {
        library.Log("Make3DGroup: groups of kind %d cannot be made\n", static_cast<int>(kind));
        MarkFailed(state);
        return false;
    }
    groups.Add(name, std::move(group));
    if (axes != 0) {
        cell->cross.Reset(std::make_unique<AxisCross3D>(kAxisXColor, kAxisYColor, kAxisZColor));
    }
    return true;
}

// Frees the event's cell and its axis cross; nothing keeps them listed.
void FreeCell(void** slot)
{
    delete static_cast<AxisCell*>(*slot);
    *slot = nullptr;
}

// The end of a group's event: the group that holds its name, if any, is
// deleted, and the event's cell is freed.
bool EndGroupEvent(KelvaneLibrary& library, void** slot, const char* name)
{
    const int32_t index = library.Groups().IndexOf(name);
    if (index >= 0) {
        library.DeleteGroupAt(index);
    }
    FreeCell(slot);
    return true;
}

// The group the parent word names, the world for 0; null after logging why.
GroupNode3D* FindParent(KelvaneLibrary& library, EventState* state, int32_t parent)
{
    if (parent == 0) {
        return &library.World();
    }
    const char* parentName = library.Text(parent);
    if (parentName == nullptr) {
        library.Log("Make3DGroup: Couldn't get the name for the group nr %d", parent);
        MarkFailed(state);
        return nullptr;
    }
    GroupNode3D* group = library.Groups().Find(parentName);
    if (group == nullptr) {
        library.Log("Make3DGroup: the Parent group %s doesn't exist!", parentName);
        MarkFailed(state);
    }
    return group;
}

bool PlaceGroup(KelvaneLibrary& library, EventState* state, void** slot, const char* name,
                int32_t x, int32_t y, int32_t z, int32_t qx, int32_t qy, int32_t qz, int32_t qw,
                int32_t scale, int32_t parent, int32_t axes)
{
    GroupNode3D* parentGroup = FindParent(library, state, parent);
    if (parentGroup == nullptr) {
        return false;
    }
    GroupNode3D* group = library.Groups().Find(name);
    if (group == nullptr) {
        return true;
    }
    group->RemoveAllChildren();
    ApplyPlacement(*group, x, y, z, qx, qy, qz, qw, scale);
    // The cross exists only if the axes word was set when the event started
    // and the start succeeded.
    const auto* cell = static_cast<AxisCell*>(*slot);
    AxisCross3D* cross = axes != 0 && cell != nullptr ? cell->cross.Get() : nullptr;
    if (cross != nullptr) {
        cross->transform = group->transform;
    }
    AttachOwned(*parentGroup, *group);  // a group that is its own parent throws here
    if (cross != nullptr) {
        AttachOwned(*parentGroup, *cross);
    }
    return true;
}

}  // namespace

bool MakeGroup(EventState* state, void** slot, int32_t name, int32_t x, int32_t y, int32_t z,
               int32_t qx, int32_t qy, int32_t qz, int32_t qw, int32_t scale, int32_t parent,
               int32_t axes, GroupKind kind)
{
    KelvaneLibrary& library = *Library();
    state->result = 1;
    const char* groupName = library.Text(name);
    if (groupName == nullptr) {
        if (state->phase == -1) {
            FreeCell(slot);  // the cell is the event's, whatever its name
        }
        library.Log("Make3DGroup: Couldn't get the name for the group nr %d", name);
        MarkFailed(state);
        return false;
    }
    switch (state->phase) {
    case 0:
        return StartGroup(library, state, slot, groupName, axes, kind);
    case -1:
        return EndGroupEvent(library, slot, groupName);
    default:
        return PlaceGroup(library, state, slot, groupName, x, y, z, qx, qy, qz, qw, scale, parent,
                          axes);
    }
}
