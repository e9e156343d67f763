#pragma once

#include "node3d.h"

// Puts a node's transform back when it leaves its scope, also when the
// traversal that moved the node throws.
class TransformRestorer {
public:
    explicit TransformRestorer(Node3D& node) : node_(node), saved_(node.transform) {}
    ~TransformRestorer() { node_.transform = saved_; }
    TransformRestorer(const TransformRestorer&) = delete;
    TransformRestorer& operator=(const TransformRestorer&) = delete;

    const Transform3D& Saved() const { return saved_; }

private:
    Node3D& node_;
    Transform3D saved_;
};
