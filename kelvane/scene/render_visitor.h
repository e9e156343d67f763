#pragma once

#include "math3d.h"
#include "node_visitor3d.h"
#include "reused_array.h"

#include <array>
#include <cstdint>
#include <memory>

class Camera3D;
class Drawable3D;
class GroupNode3D;
class Node3D;

// Collects every drawable reachable from where it is accepted, with its
// world transform, and the camera with its world placement; then renders
// them with OpenGL vertex arrays, opaque ones first. Restart makes it ready
// for the next drawing: a visitor kept from one drawing to the next keeps
// its arrays, so a scene that does not change allocates nothing.
//
// The traversal never walks a cycle or overflows its levels: a group that is
// already on the path from the root, or that would be the 129th level, is
// left out together with everything below it. Nor does it grow without
// bound: kaleidoscopes and swarms multiply what they hold, so one traversal
// collects at most kMaxDrawables drawables and does at most kWorkBudget
// units of work, one for each group it is asked to enter (refused ones
// too), each transform it composes for a drawable, each kaleidoscope step
// and each product a swarm makes. What comes after is left out. What was
// left out can be asked afterwards, for the caller to report.
class RenderVisitor : public NodeVisitor3D {
public:
    static constexpr int32_t kMaxLevels = 128;
    static constexpr int32_t kInitialCapacity = 50;
    static constexpr int32_t kMaxDrawables = 100000;
    static constexpr int64_t kWorkBudget = 4000000;

    RenderVisitor();
    ~RenderVisitor() override;
    RenderVisitor(const RenderVisitor&) = delete;
    RenderVisitor& operator=(const RenderVisitor&) = delete;

    // Forgets the last traversal (and what it left out), keeping the memory.
    void Restart();

    // Throws BasicException when out of memory.
    void AddChild(Drawable3D& drawable) override;
    bool EnterGroup(GroupNode3D& group) override;
    void VisitCamera(Camera3D& camera) override;
    void PushLevel() override;
    void PopLevel() override;
    bool TakesMore() override;
    bool Spend(int64_t work) override;
    bool Admits(const Node3D& node) const override;

    // Clears (with the colour's numbers clamped to 0..255) when asked, then
    // draws what was collected as the camera sees it; flip mirrors the
    // picture top to bottom. Without a visited camera nothing is drawn.
    void RenderScene(bool clear, bool flip, int32_t alpha, int32_t red, int32_t green,
                     int32_t blue);
    // Point size and distance attenuation of strip's sprites.
    void SetupPointSprites(Drawable3D& drawable, int32_t strip);

    int32_t DrawableCount() const { return count_; }
    Drawable3D* DrawableAt(int32_t index) const { return drawables_[index]; }
    const Transform3D& WorldTransformAt(int32_t index) const { return worldTransforms_[index]; }
    Camera3D* VisitedCamera() const { return camera_; }

    bool LeftOutDeepGroups() const { return leftOutDeepGroups_; }
    bool LeftOutCycles() const { return leftOutCycles_; }
    bool LeftOutDrawables() const { return leftOutDrawables_; }
    bool LeftOutWork() const { return leftOutWork_; }
    int64_t WorkDone() const { return work_; }

private:
    void Grow();
    // transform placed by the levels above the current depth.
    void PlaceInWorld(Transform3D& transform) const;
    bool IsOnPath(const GroupNode3D& group) const;

    std::array<Transform3D, kMaxLevels> levels_;
    std::array<const GroupNode3D*, kMaxLevels> path_;
    int32_t depth_ = 0;
    Camera3D* camera_ = nullptr;
    std::unique_ptr<Drawable3D*[]> drawables_;
    std::unique_ptr<Transform3D[]> worldTransforms_;
    int32_t count_ = 0;
    int32_t capacity_ = kInitialCapacity;
    // RenderScene's draw order, kept like the arrays above.
    ReusedArray<int32_t> order_;
    bool leftOutDeepGroups_ = false;
    bool leftOutCycles_ = false;
    int64_t work_ = 0;
    bool leftOutDrawables_ = false;
    bool leftOutWork_ = false;
};
