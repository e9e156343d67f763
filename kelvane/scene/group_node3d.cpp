/*
 * Keeps an ordered child list in two parallel arrays, the node pointers and an ownership flag for
 * each entry. A node may be listed several times, and its listings_ counter follows every entry
 * added or removed, which lets searches stop early. Removing an entry deletes nothing; the node is
 * only unlisted. Traversal visits the children in list order.
 */
#include "group_node3d.h"

#include "basic_exception.h"
#include "node_visitor3d.h"
#include "parallel_arrays.h"

#include <algorithm>

GroupNode3D::GroupNode3D() = default;
GroupNode3D::~GroupNode3D() = default;

int32_t GroupNode3D::NodeKind() const
{
    return kGroupNodeKind;
}

void GroupNode3D::Accept(NodeVisitor3D& visitor)
{
    // A refused group skips its whole subtree and pushes no level, so pushes and pops stay paired.
    if (!visitor.EnterGroup(*this)) {
        return;
    }
    visitor.PushLevel();
    VisitChildren(visitor);
    visitor.PopLevel();
}

void GroupNode3D::VisitChildren(NodeVisitor3D& visitor)
{
    // The count is read anew at every step: a child may change this list
    // while it is visited.
    for (int32_t i = 0; i < count_; ++i) {
        children_[i]->Accept(visitor);
    }
}

int32_t GroupNode3D::ChildCount() const
{
    return count_;
}

void GroupNode3D::Grow()
{
    const int32_t capacity = GrownCapacity(capacity_);
    if (!ReallocateParallel(children_, owned_, count_, capacity)) {
        throw BasicException("Out of memory in GroupNode3D::AddChild!\n");
    }
    capacity_ = capacity;
}

void GroupNode3D::AddChild(Node3D* node, bool owned)
{
    // Only a node added to itself is caught. Callers must keep out longer cycles, through which
    // Accept would recurse without end.
    if (node == this) {
        throw BasicException("Trying to make recursive hierarchy in GroupNode3D::AddChild!\n");
    }
    // Growing comes before any entry or counter is written, so a throw adds nothing.
    if (count_ >= capacity_) {
        Grow();
    }
    children_[count_] = node;
    owned_[count_] = owned ? 1 : 0;
    ++count_;
    ++node->listings_;
    if (owned) {
        node->SetParent(this);
    }
}

Node3D* GroupNode3D::GetChild(int32_t index) const
{
    return index >= 0 && index < count_ ? children_[index] : nullptr;
}

void GroupNode3D::RemoveEntry(int32_t index)
{
    // The counter must drop before the shift, while this slot still holds the node. Removing index
    // 1 from a, b, c, d then leaves a, c, d.
    --children_[index]->listings_;
    std::copy(children_.get() + index + 1, children_.get() + count_, children_.get() + index);
    std::copy(owned_.get() + index + 1, owned_.get() + count_, owned_.get() + index);
    --count_;
}

// Takes out the first matching entry only; further listings of the same node stay.
Node3D* GroupNode3D::RemoveChild(Node3D* node)
{
    for (int32_t i = 0; i < count_; ++i) {
        if (children_[i] == node) {
            RemoveEntry(i);
            return node;
        }
    }
    return nullptr;
}

Node3D* GroupNode3D::RemoveChildAt(int32_t index)
{
    if (index < 0 || index >= count_) {
        return nullptr;
    }
    Node3D* node = children_[index];
    RemoveEntry(index);
    return node;
}

bool GroupNode3D::IsOwnedAt(int32_t index) const
{
    return index >= 0 && index < count_ && owned_[index] != 0;
}

bool GroupNode3D::HoldsOwned(const Node3D* node) const
{
    // A node with no listings is in no group, which saves the scan.
    if (node->ListingCount() == 0) {
        return false;
    }
    for (int32_t i = 0; i < count_; ++i) {
        if (children_[i] == node && owned_[i] != 0) {
            return true;
        }
    }
    return false;
}

int32_t GroupNode3D::CountUnownedEntries(const Node3D* node) const
{
    int32_t entries = 0;
    // Stops early once as many unowned entries are found as the node has listings anywhere.
    for (int32_t i = 0; i < count_ && entries < node->ListingCount(); ++i) {
        if (children_[i] == node && owned_[i] == 0) {
            ++entries;
        }
    }
    return entries;
}

void GroupNode3D::RemoveEveryEntry(const Node3D* node)
{
    // Compacts in place: a, n, b, n without n becomes a, b with kept at 2. The write position
    // never passes the read position, so no unread entry is overwritten.
    int32_t kept = 0;
    for (int32_t i = 0; i < count_; ++i) {
        if (children_[i] == node) {
            --children_[i]->listings_;
            continue;
        }
        children_[kept] = children_[i];
        owned_[kept] = owned_[i];
        ++kept;
    }
    count_ = kept;
}

void GroupNode3D::RemoveAllChildren()
{
    // From the back: nothing has to move.
    while (count_ > 0) {
        Node3D* child = children_[count_ - 1];
        --child->listings_;
        --count_;
        // The entry is already gone when this runs, and a node listed twice gets the call twice.
        child->ForgetParent(this);
    }
}
