#pragma once

#include <cstdint>

class Camera3D;
class Drawable3D;
class GroupNode3D;
class Node3D;

// Walks the scene graph: groups call EnterGroup, PushLevel, their children's
// Accept and PopLevel; a camera calls VisitCamera; a drawable calls AddChild.
class NodeVisitor3D {
public:
    virtual ~NodeVisitor3D() = default;

    virtual void AddChild(Drawable3D& drawable) = 0;
    // False leaves the group and everything below it out of this traversal.
    virtual bool EnterGroup(GroupNode3D& group) = 0;
    virtual void VisitCamera(Camera3D& camera) = 0;
    virtual void PushLevel() {}
    virtual void PopLevel() {}
    // False once the visitor takes nothing more in this traversal: groups
    // that visit their children many times (kaleidoscopes, swarms) ask it
    // before each copy and stop there. Asking then counts as leaving the
    // rest out.
    virtual bool TakesMore() { return true; }
    // Asks for work (step compositions, products) that a group does before
    // it lets a child accept the visitor. False, once the visitor takes
    // nothing more: the group stops there.
    virtual bool Spend(int64_t) { return true; }
    // Whether node would be let in where the traversal stands, whatever
    // work is left: a group already on the path (a cycle) or one level too
    // deep is not. The answer holds for every copy that a group draws of
    // node, so such a child needs to be met only once.
    virtual bool Admits(const Node3D&) const { return true; }
};
