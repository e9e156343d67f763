#include "kaleido_group3d.h"

#include "node_visitor3d.h"
#include "transform_restorer.h"

#include <algorithm>

KaleidoGroup3D::KaleidoGroup3D() : step_(IdentityTransform()) {}

int32_t KaleidoGroup3D::NodeKind() const
{
    return kKaleidoGroupNodeKind;
}

void KaleidoGroup3D::SetCopies(int32_t copies, int32_t offset)
{
    copies_ = copies;
    offset_ = offset;
}

void KaleidoGroup3D::SetStep(const Matrix3& rotation, const Vector3& translation)
{
    step_.rotation = rotation;
    step_.translation = translation;
}

bool KaleidoGroup3D::ExceedsStepCap(int32_t copies, int32_t offset)
{
    return copies > 0 && int64_t{offset} + copies - 1 > kMaxStepsPerChild;
}

void KaleidoGroup3D::VisitChildren(NodeVisitor3D& visitor)
{
    if (copies_ <= 0) {
        return;
    }
    // Copy j needs max(0, offset + j) steps: those within the cap are the
    // copies up to cap - offset.
    const int64_t lastCopy = std::min<int64_t>(copies_ - 1, kMaxStepsPerChild - int64_t{offset_});
    if (lastCopy < 0) {
        return;
    }
    for (int32_t i = 0; i < ChildCount(); ++i) {
        VisitCopies(*GetChild(i), visitor, lastCopy);
    }
}

void KaleidoGroup3D::VisitCopies(Node3D& child, NodeVisitor3D& visitor, int64_t lastCopy)
{
    // A child refused where this group stands (a cycle, too deep) would be
    // refused in every copy alike: met once, it is said, and its copies
    // cost nothing.
    if (!visitor.Admits(child)) {
        child.Accept(visitor);
        return;
    }
    const TransformRestorer restorer(child);
    // The visitor reads the child's transform while the child accepts it, so
    // each copy is the child moved for the time of its visit.
    Transform3D copy = restorer.Saved();
    int64_t applied = 0;
    for (int64_t j = 0; j <= lastCopy && visitor.TakesMore(); ++j) {
        const int64_t steps = std::max<int64_t>(0, offset_ + j);
        if (steps > applied && !visitor.Spend(steps - applied)) {
            return;
        }
        for (; applied < steps; ++applied) {
            ComposeInPlace(step_, copy);
            ++stepCompositions_;
        }
        child.transform = copy;
        child.Accept(visitor);
    }
}
