#pragma once

#include "group_node3d.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// The named groups of the library, at most 256. Names are compared byte for
// byte (case counts, nothing trimmed); no two entries share a name. Entries
// 0..Count()-1 are in use; lookups scan them in order.
class GroupTable {
public:
    static constexpr int32_t kCapacity = 256;

    int32_t Count() const { return count_; }
    bool IsFull() const { return count_ >= kCapacity; }
    // The index of the first entry called name, or -1.
    int32_t IndexOf(const char* name) const;
    GroupNode3D* Find(const char* name) const;
    // The group called name if its NodeKind() is kind; null otherwise: an
    // event of one kind may find the group that an event of another kind
    // made under the same name.
    GroupNode3D* FindOfKind(const char* name, int32_t kind) const;
    GroupNode3D* GroupAt(int32_t index) const { return entries_[index].group.get(); }
    const std::string& NameAt(int32_t index) const { return entries_[index].name; }

    // At position Count(); the caller has made sure there is room and that
    // the name is free.
    void Add(const char* name, std::unique_ptr<GroupNode3D> group);
    // Takes the group out of entry index; the last entry moves into its place.
    std::unique_ptr<GroupNode3D> Take(int32_t index);

private:
    struct Entry {
        std::string name;
        std::unique_ptr<GroupNode3D> group;
    };

    std::array<Entry, kCapacity> entries_;
    int32_t count_ = 0;
};
