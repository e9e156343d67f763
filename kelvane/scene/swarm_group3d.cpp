/*
 * Draws the same children again for each particle in a range by moving them and letting them
 * accept the visitor, not by holding copies. VisitChildren clips the range, has SaveChildren
 * record transforms and verdicts, then calls VisitParticle with a running power of the step
 * rotation. Both saved_ and admitted_ must stay unchanged until the loop ends, because each
 * placement reads them.
 */
#include "swarm_group3d.h"

#include "node_visitor3d.h"

#include <algorithm>

namespace {

// Puts back the transforms of the first count children of group from saved
// when it leaves its scope, also when the traversal throws.
class ChildTransformsRestorer {
public:
    ChildTransformsRestorer(GroupNode3D& group, const ReusedArray<Transform3D>& saved,
                            int32_t count)
        : group_(group), saved_(saved), count_(count)
    {
    }
    ~ChildTransformsRestorer()
    {
        for (int32_t i = 0; i < count_; ++i) {
            group_.GetChild(i)->transform = saved_[static_cast<size_t>(i)];
        }
    }
    ChildTransformsRestorer(const ChildTransformsRestorer&) = delete;
    ChildTransformsRestorer& operator=(const ChildTransformsRestorer&) = delete;

private:
    GroupNode3D& group_;
    const ReusedArray<Transform3D>& saved_;
    int32_t count_;
};

}  // namespace

// With the identity and a zero offset, copies differ only by their particle's position until
// SetStep is called.
SwarmGroup3D::SwarmGroup3D() : stepTranslation_{0, 0, 0}
{
    IdentityMatrix(stepRotation_);
}

int32_t SwarmGroup3D::NodeKind() const
{
    return kSwarmGroupNodeKind;
}

void SwarmGroup3D::SetParticles(int32_t firstParticle, int32_t copyCount)
{
    firstParticle_ = firstParticle;
    copyCount_ = copyCount;
}

void SwarmGroup3D::SetStep(const Matrix3& rotation, const Vector3& translation)
{
    stepRotation_ = rotation;
    stepTranslation_ = translation;
}

int32_t SwarmGroup3D::SaveChildren(NodeVisitor3D& visitor)
{
    const int32_t children = ChildCount();
    saved_.Resize(static_cast<size_t>(children));
    admitted_.Resize(static_cast<size_t>(children));
    int32_t admitted = 0;
    for (int32_t i = 0; i < children; ++i) {
        Node3D& child = *GetChild(i);
        saved_[static_cast<size_t>(i)] = child.transform;
        const bool admits = visitor.Admits(child);
        admitted_[static_cast<size_t>(i)] = admits ? 1 : 0;
        if (admits) {
            ++admitted;
        } else {
            // Refused for every particle alike (a cycle, too deep): met
            // once, here, it is said, and its copies cost nothing.
            child.Accept(visitor);
        }
    }
    return admitted;
}

void SwarmGroup3D::VisitChildren(NodeVisitor3D& visitor)
{
    const int64_t particles = UsableParticleCount(swarm_);
    const int64_t first = std::max<int64_t>(0, firstParticle_);
    // The count runs from the clamped first particle: with first 2, 3 copies and 4 particles, end
    // is min(5, 4) = 4, so particles 2 and 3 are drawn.
    const int64_t end = std::min<int64_t>(first + copyCount_, particles);
    if (first >= end) {
        return;
    }
    const int32_t children = ChildCount();
    const int32_t admitted = SaveChildren(visitor);
    // Built after saved_ is filled and before VisitParticle moves a child, so the early return
    // below also writes back the right transforms.
    const ChildTransformsRestorer restorer(*this, saved_, children);
    // first < particles here: the powers cost at most one product per
    // particle the swarm really has.
    if (admitted == 0 || !visitor.Spend(first)) {
        return;
    }
    Matrix3 accumulated;
    IdentityMatrix(accumulated);
    // A particle's turn depends on its index in the swarm, not its place among the copies: with
    // first 3, the first copy already has the step rotation applied three times.
    for (int64_t k = 0; k < first; ++k) {
        MultiplyMatrix(stepRotation_, accumulated);
    }
    // Each particle places every admitted child and takes the next power.
    for (int64_t p = first; p < end && visitor.TakesMore() && visitor.Spend(admitted + 1); ++p) {
        VisitParticle(visitor, accumulated, swarm_->positions + 3 * p, children);
        MultiplyMatrix(stepRotation_, accumulated);
    }
}

void SwarmGroup3D::VisitParticle(NodeVisitor3D& visitor, const Matrix3& accumulated,
                                 const float* position, int32_t children)
{
    const Vector3 particle{position[0], position[1], position[2]};
    for (int32_t i = 0; i < children; ++i) {
        if (admitted_[static_cast<size_t>(i)] == 0) {
            continue;
        }
        Node3D& child = *GetChild(i);
        const Transform3D& own = saved_[static_cast<size_t>(i)];
        // Starts from the saved transform, because child.transform may still hold the previous
        // particle's placement.
        ProductInto(own.rotation, accumulated, child.transform.rotation);
        Vector3 translation;
        // Needs the rotation written just above: the step offset is turned by the child's own
        // rotation combined with the power, while the child's own translation is added unturned.
        TransformInto(stepTranslation_, child.transform.rotation, translation);
        AddInto(own.translation, translation);
        AddInto(particle, translation);
        child.transform.translation = translation;
        child.Accept(visitor);
    }
}
