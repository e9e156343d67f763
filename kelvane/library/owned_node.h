#pragma once

#include "kelvane_library.h"

#include <memory>

// A node that an event record owns. Before the node is deleted (replaced,
// or with the record) it leaves every list of the scene, wherever the
// tracks' order left it.
template <typename Node>
class OwnedNode {
public:
    explicit OwnedNode(KelvaneLibrary& library) : library_(library) {}
    ~OwnedNode() { Reset(nullptr); }
    OwnedNode(const OwnedNode&) = delete;
    OwnedNode& operator=(const OwnedNode&) = delete;

    // Deletes the current node and takes node (which may be null) instead.
    void Reset(std::unique_ptr<Node> node)
    {
        if (node_) {
            library_.UnlistEverywhere(*node_);
        }
        node_ = std::move(node);
    }

    Node* Get() const { return node_.get(); }
    Node* operator->() const { return node_.get(); }
    Node& operator*() const { return *node_; }
    explicit operator bool() const { return node_ != nullptr; }

private:
    KelvaneLibrary& library_;
    std::unique_ptr<Node> node_;
};
