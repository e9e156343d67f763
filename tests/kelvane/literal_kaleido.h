#pragma once

// The kaleidoscope taken literally, as the reference the incremental one is
// held to: copy j of a child starts from the child's own transform and
// gets max(0, offset + j) steps, one composition at a time, every time.
// Without a cap: only for words that stay small.

#include "kaleido_group3d.h"
#include "node_visitor3d.h"

#include <algorithm>
#include <cstdint>

class LiteralKaleidoGroup3D : public KaleidoGroup3D {
public:
    int64_t LiteralCompositions() const { return compositions_; }

protected:
    void VisitChildren(NodeVisitor3D& visitor) override
    {
        for (int32_t i = 0; i < ChildCount(); ++i) {
            Node3D& child = *GetChild(i);
            const Transform3D saved = child.transform;
            for (int32_t j = 0; j < Copies(); ++j) {
                child.transform = saved;
                for (int64_t k = 0; k < std::max<int64_t>(0, int64_t{Offset()} + j); ++k) {
                    ComposeInPlace(Step(), child.transform);
                    ++compositions_;
                }
                child.Accept(visitor);
            }
            child.transform = saved;
        }
    }

private:
    int64_t compositions_ = 0;
};
