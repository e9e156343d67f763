/*
 * Turns a walk over the scene graph into two parallel arrays, drawables and their world
 * transforms, and notes the camera. EnterGroup records a group in the slot at the current depth,
 * PushLevel makes that slot count, and PopLevel releases it. Spend meters the work and ends the
 * traversal once the budget is gone. Restart has to run before a visitor is used again.
 */
#include "render_visitor.h"

#include "basic_exception.h"
#include "camera3d.h"
#include "drawable3d.h"
#include "group_node3d.h"
#include "parallel_arrays.h"

#include <algorithm>

RenderVisitor::RenderVisitor()
    : path_{},
      drawables_(new Drawable3D*[kInitialCapacity]),
      worldTransforms_(new Transform3D[kInitialCapacity])
{
    levels_[0] = IdentityTransform();
}

RenderVisitor::~RenderVisitor() = default;

void RenderVisitor::Restart()
{
    depth_ = 0;
    camera_ = nullptr;
    count_ = 0;
    leftOutDeepGroups_ = false;
    leftOutCycles_ = false;
    work_ = 0;
    leftOutDrawables_ = false;
    leftOutWork_ = false;
}

bool RenderVisitor::Spend(int64_t work)
{
    // work_ never exceeds the budget, so the subtraction cannot go negative, while adding first
    // could overflow. Work that uses up the budget exactly is still granted.
    if (work > kWorkBudget - work_) {
        // Nothing after this is taken either, not even what would still fit:
        // the traversal ends here, in one place.
        work_ = kWorkBudget;
        leftOutWork_ = true;
        return false;
    }
    work_ += work;
    return true;
}

void RenderVisitor::Grow()
{
    const int32_t capacity = GrownCapacity(capacity_);
    if (!ReallocateParallel(drawables_, worldTransforms_, count_, capacity)) {
        throw BasicException("Out of memory in RenderVisitor::AddChild!\n");
    }
    // Set only after both arrays have moved, so a throw leaves the visitor consistent.
    capacity_ = capacity;
}

void RenderVisitor::PlaceInWorld(Transform3D& transform) const
{
    // The innermost level comes first and the root last, because each step wraps what is already
    // composed.
    for (int32_t level = depth_ - 1; level >= 0; --level) {
        ComposeInPlace(levels_[level], transform);
    }
}

void RenderVisitor::AddChild(Drawable3D& drawable)
{
    if (count_ >= kMaxDrawables) {
        leftOutDrawables_ = true;
        return;
    }
    // Placing it composes one transform for each level above it.
    if (!Spend(1 + depth_)) {
        return;
    }
    if (count_ >= capacity_) {
        Grow();
    }
    drawables_[count_] = &drawable;
    worldTransforms_[count_] = drawable.transform;
    PlaceInWorld(worldTransforms_[count_]);
    ++count_;
}

bool RenderVisitor::IsOnPath(const GroupNode3D& group) const
{
    return std::find(path_.begin(), path_.begin() + depth_, &group) != path_.begin() + depth_;
}

bool RenderVisitor::Admits(const Node3D& node) const
{
    if (!IsGroupKind(node.NodeKind())) {
        return true;
    }
    return depth_ < kMaxLevels && !IsOnPath(static_cast<const GroupNode3D&>(node));
}

bool RenderVisitor::EnterGroup(GroupNode3D& group)
{
    // A refused entry costs a look along the path too.
    if (!Spend(1)) {
        return false;
    }
    if (depth_ >= kMaxLevels) {
        leftOutDeepGroups_ = true;
        return false;
    }
    if (IsOnPath(group)) {
        leftOutCycles_ = true;
        return false;
    }
    // The slot lies at depth_, so it does not affect placing or cycle checks until PushLevel.
    path_[depth_] = &group;
    levels_[depth_] = group.transform;
    return true;
}

void RenderVisitor::VisitCamera(Camera3D& camera)
{
    // A later camera replaces this one, so the last visited is used for drawing.
    camera_ = &camera;
    Transform3D placement = camera.transform;
    PlaceInWorld(placement);
    camera.worldRotation = placement.rotation;
    camera.worldTranslation = placement.translation;
}

void RenderVisitor::PushLevel()
{
    ++depth_;
}

void RenderVisitor::PopLevel()
{
    --depth_;
}

bool RenderVisitor::TakesMore()
{
    leftOutDrawables_ = leftOutDrawables_ || count_ >= kMaxDrawables;
    leftOutWork_ = leftOutWork_ || work_ >= kWorkBudget;
    return count_ < kMaxDrawables && work_ < kWorkBudget;
}
