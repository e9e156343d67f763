#pragma once

#include "group_node3d.h"
#include "reused_array.h"
#include "swarm_particles.h"

#include <cstdint>

// A group that draws its children once per particle of a swarm, from the
// first particle on, for as many particles as its copy count says and the
// swarm has. The copy for particle p is turned by the step rotation to the
// power p, its step translation turns with it, and the particle's position
// (in this group's frame) is added last. The children's transforms are put
// back afterwards.
//
// Words arrive unchecked: without a swarm (never acquired), with a first
// particle past the last, or with a copy count below 1 nothing is drawn; a
// negative first particle counts from 0; the end is computed in 64 bits.
class SwarmGroup3D : public GroupNode3D {
public:
    SwarmGroup3D();

    int32_t NodeKind() const override;

    // The swarm stays its producer's; it must stay valid while the group is
    // drawn, so the library forgets it when a frame begins. Null draws
    // nothing.
    void SetSwarm(const SwarmData* swarm) { swarm_ = swarm; }
    void SetParticles(int32_t firstParticle, int32_t copyCount);
    // Rotation (with scale) added from one particle to the next, and the
    // offset of each copy, turned with it.
    void SetStep(const Matrix3& rotation, const Vector3& translation);

    const SwarmData* Swarm() const { return swarm_; }
    int32_t FirstParticle() const { return firstParticle_; }
    int32_t CopyCount() const { return copyCount_; }

protected:
    void VisitChildren(NodeVisitor3D& visitor) override;

private:
    // Keeps every child's transform, and which children the visitor admits
    // here; meets the refused ones once. Returns how many are admitted.
    int32_t SaveChildren(NodeVisitor3D& visitor);
    // Places every admitted child for the particle at position, with the rotation
    // accumulated so far, and lets it accept the visitor.
    void VisitParticle(NodeVisitor3D& visitor, const Matrix3& accumulated, const float* position,
                       int32_t children);

    const SwarmData* swarm_ = nullptr;
    int32_t copyCount_ = 1;
    int32_t firstParticle_ = 0;
    Vector3 stepTranslation_;
    Matrix3 stepRotation_;
    // The children's own transforms during a traversal: reused from one
    // traversal to the next, grown to the child count.
    ReusedArray<Transform3D> saved_;
    // Whether the visitor admits each child (1) or refuses it (0).
    ReusedArray<uint8_t> admitted_;
};
