#pragma once

#include "math3d.h"

#include <cstdint>

class GroupNode3D;
class NodeVisitor3D;
class WorldNode3D;

// What NodeKind() answers.
enum NodeKindCode : int32_t {
    kCameraNodeKind = 1,
    kDrawableNodeKind = 2,
    kGroupNodeKind = 3,
    kKaleidoGroupNodeKind = 4,
    kSwarmGroupNodeKind = 5,
};

// Whether a node of kind is a GroupNode3D (the world included).
inline bool IsGroupKind(int32_t kind)
{
    return kind == kGroupNodeKind || kind == kKaleidoGroupNodeKind || kind == kSwarmGroupNodeKind;
}

// A node of the scene graph: a transform relative to its parent. Groups list
// nodes; a node may be listed by several groups (owned by at most one, its
// parent). Nodes belong to whoever made them; being listed keeps nothing
// alive, so whoever deletes a node first takes it out of every list (see
// the library's UnlistEverywhere).
class Node3D {
public:
    Node3D();
    virtual ~Node3D();
    Node3D(const Node3D&) = delete;
    Node3D& operator=(const Node3D&) = delete;

    virtual int32_t NodeKind() const = 0;
    virtual void Accept(NodeVisitor3D& visitor) = 0;
    // The world this node hangs in, through its parents; null when detached.
    virtual WorldNode3D* GetWorld();

    // Leaves the current parent (its first entry there is removed) and takes
    // group, which may be null, as the new one.
    void SetParent(GroupNode3D* group);
    GroupNode3D* Parent() const { return parent_; }
    // Clears the parent link when it points at group: a group that lets a
    // node go, or ends, leaves no link to itself behind.
    void ForgetParent(const GroupNode3D* group);

    // How many group entries list this node right now.
    int32_t ListingCount() const { return listings_; }

    // Nodes alive in the process: lets tests see that everything made was
    // deleted.
    static int64_t LiveCount();

    Transform3D transform;

private:
    friend class GroupNode3D;

    GroupNode3D* parent_ = nullptr;
    int32_t listings_ = 0;
};
