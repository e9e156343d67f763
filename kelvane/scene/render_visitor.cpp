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

void RenderVisitor::Grow()
{
    const int32_t capacity = GrownCapacity(capacity_);
    if (!ReallocateParallel(drawables_, worldTransforms_, count_, capacity)) {
        throw BasicException("Out of memory in RenderVisitor::AddChild!\n");
    }
    capacity_ = capacity;
}

void RenderVisitor::PlaceInWorld(Transform3D& transform) const
{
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

bool RenderVisitor::EnterGroup(GroupNode3D& group)
{
    if (depth_ >= kMaxLevels) {
        leftOutDeepGroups_ = true;
        return false;
    }
    if (IsOnPath(group)) {
        leftOutCycles_ = true;
        return false;
    }
    if (groupEntries_ >= kMaxGroupEntries) {
        leftOutGroups_ = true;
        return false;
    }
    ++groupEntries_;
    path_[depth_] = &group;
    levels_[depth_] = group.transform;
    return true;
}

void RenderVisitor::VisitCamera(Camera3D& camera)
{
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
    leftOutGroups_ = leftOutGroups_ || groupEntries_ >= kMaxGroupEntries;
    return count_ < kMaxDrawables && groupEntries_ < kMaxGroupEntries;
}
