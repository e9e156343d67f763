/*
 * Owns the named groups, held without gaps in the first count_ entries and searched one by one.
 */
#include "group_table.h"

#include <utility>

int32_t GroupTable::IndexOf(const char* name) const
{
    for (int32_t i = 0; i < count_; ++i) {
        if (entries_[i].name == name) {
            return i;
        }
    }
    return -1;
}

GroupNode3D* GroupTable::Find(const char* name) const
{
    const int32_t index = IndexOf(name);
    return index >= 0 ? GroupAt(index) : nullptr;
}

GroupNode3D* GroupTable::FindOfKind(const char* name, int32_t kind) const
{
    GroupNode3D* group = Find(name);
    return group != nullptr && group->NodeKind() == kind ? group : nullptr;
}

// Needs a free entry and a name not yet listed, as IndexOf stops at the first match.
void GroupTable::Add(const char* name, std::unique_ptr<GroupNode3D> group)
{
    entries_[count_].name = name;
    entries_[count_].group = std::move(group);
    ++count_;
}

std::unique_ptr<GroupNode3D> GroupTable::Take(int32_t index)
{
    std::unique_ptr<GroupNode3D> group = std::move(entries_[index].group);
    --count_;
    // The last entry fills the gap: taking 1 of 4 moves entry 3 to 1, so indexes found earlier no
    // longer hold.
    if (index != count_) {
        entries_[index].name = std::move(entries_[count_].name);
        entries_[index].group = std::move(entries_[count_].group);
    }
    entries_[count_].name.clear();
    return group;
}
