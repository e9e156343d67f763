#pragma once

#include <cstdint>
#include <vector>

class GroupNode3D;

// The copies that CopyGroupToGroups made in the current frame: how often
// each source was listed in each destination. A copy lasts one frame, so
// the count starts again at every frame.
class FrameCopies {
public:
    // How many copies of source were made into destination in this frame.
    int32_t Made(const GroupNode3D& destination, const GroupNode3D& source) const;
    // One more copy of source was made into destination.
    void Note(const GroupNode3D& destination, const GroupNode3D& source);
    // Forgets the copies into and of group, which is being deleted.
    void Forget(const GroupNode3D& group);
    // A new frame: no copy made yet. The memory is kept.
    void Clear() { copies_.clear(); }

private:
    struct Copy {
        const GroupNode3D* destination;
        const GroupNode3D* source;
        int32_t count;
    };

    std::vector<Copy> copies_;
};
