/*
 * Counts live nodes and keeps each node's parent link, which GetWorld climbs until a parent
 * answers or none is left.
 */
#include "node3d.h"

#include "group_node3d.h"

namespace {

int64_t liveNodes = 0;

}  // namespace

Node3D::Node3D() : transform(IdentityTransform())
{
    ++liveNodes;
}

Node3D::~Node3D()
{
    --liveNodes;
}

WorldNode3D* Node3D::GetWorld()
{
    return parent_ != nullptr ? parent_->GetWorld() : nullptr;
}

void Node3D::SetParent(GroupNode3D* group)
{
    // Setting the same parent again keeps its entry.
    if (parent_ != nullptr && parent_ != group) {
        parent_->RemoveChild(this);
    }
    parent_ = group;
}

void Node3D::ForgetParent(const GroupNode3D* group)
{
    if (parent_ == group) {
        parent_ = nullptr;
    }
}

int64_t Node3D::LiveCount()
{
    return liveNodes;
}
