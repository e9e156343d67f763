#pragma once

#include "group_node3d.h"

#include <cstdint>

// A group that draws each child several times, each copy moved by one more
// step transform than the one before. Copy j of a child is drawn with the
// step applied max(0, offset + j) times on top of the child's own
// transform, inside this group's frame; the child's transform is put back
// afterwards. A child that is a group is traversed once per copy.
//
// Copy j is computed from copy j - 1 by one more step, so a child costs
// max(0, offset + copies - 1) step compositions per traversal, and the
// result is the same, bit for bit, as applying the steps anew for every
// copy. A child gets at most kMaxStepsPerChild steps in one traversal: the
// copies that would need more are left out. The steps are work the visitor
// is asked for, so that a kaleidoscope inside another cannot multiply them
// past the visitor's budget.
class KaleidoGroup3D : public GroupNode3D {
public:
    static constexpr int32_t kMaxStepsPerChild = 100000;

    KaleidoGroup3D();

    int32_t NodeKind() const override;

    // copies <= 0 draws no child; the group still takes part in the
    // traversal.
    void SetCopies(int32_t copies, int32_t offset);
    // The step: rotation (with scale) then translation, composed on the
    // left of the copy before.
    void SetStep(const Matrix3& rotation, const Vector3& translation);

    int32_t Copies() const { return copies_; }
    int32_t Offset() const { return offset_; }
    const Transform3D& Step() const { return step_; }
    // Step compositions made since the group was made, for measurements.
    int64_t StepCompositions() const { return stepCompositions_; }

    // Whether offset and copies ask for more steps per child than the cap.
    static bool ExceedsStepCap(int32_t copies, int32_t offset);

protected:
    void VisitChildren(NodeVisitor3D& visitor) override;

private:
    void VisitCopies(Node3D& child, NodeVisitor3D& visitor, int64_t lastCopy);

    int32_t copies_ = 1;
    int32_t offset_ = 0;
    Transform3D step_;
    int64_t stepCompositions_ = 0;
};
