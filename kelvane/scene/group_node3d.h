#pragma once

#include "node3d.h"

#include <cstdint>
#include <memory>

// A node that lists child nodes, in order. Each entry carries an "owned"
// flag: the group made itself the node's parent when the node was added. A
// group never deletes a child, owned or not. A node added twice is listed,
// and drawn, twice; only a group added to itself is refused.
class GroupNode3D : public Node3D {
public:
    GroupNode3D();
    ~GroupNode3D() override;

    int32_t NodeKind() const override;
    void Accept(NodeVisitor3D& visitor) override;

    virtual int32_t ChildCount() const;
    // Throws BasicException for the group itself, or when out of memory.
    virtual void AddChild(Node3D* node, bool owned);
    // Null outside 0..count-1.
    virtual Node3D* GetChild(int32_t index) const;
    // Removes the first entry of node and returns node; null when absent.
    // The node's parent link is left as it is.
    virtual Node3D* RemoveChild(Node3D* node);
    // Removes entry index and returns its node; null outside the range.
    virtual Node3D* RemoveChildAt(int32_t index);

    bool IsOwnedAt(int32_t index) const;
    bool HoldsOwned(const Node3D* node) const;
    // How many entries list node without owning it.
    int32_t CountUnownedEntries(const Node3D* node) const;
    // Removes every entry of node (a node can be listed more than once).
    void RemoveEveryEntry(const Node3D* node);
    // Removes every entry. A removed child whose parent link points here
    // loses it, so that no node keeps a link to a group that no longer
    // lists it and may be deleted before the node is attached again.
    void RemoveAllChildren();

protected:
    // The children's part of a traversal; special groups draw their
    // children differently (several copies, at particle positions).
    virtual void VisitChildren(NodeVisitor3D& visitor);

private:
    void Grow();
    void RemoveEntry(int32_t index);

    std::unique_ptr<Node3D*[]> children_;
    std::unique_ptr<uint8_t[]> owned_;
    int32_t count_ = 0;
    int32_t capacity_ = 0;
};
