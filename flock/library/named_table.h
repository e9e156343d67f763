#pragma once

#include <memory>
#include <string>
#include <vector>

// The item that the event whose user-data slot is slot defines, or null (its
// start failed, or it no longer defines it).
template <class Item>
Item* DefinedAt(void** slot)
{
    auto* item = static_cast<Item*>(*slot);
    return item != nullptr && item->DefinedBy() == slot ? item : nullptr;
}

// Things of the library found by their name (Item has Name() and is made
// from a name). An item keeps its address until the table goes: records
// handed out to other libraries point into it.
template <class Item>
class NamedTable {
public:
    Item* Find(const char* name)
    {
        for (auto& item : items_) {
            if (item->Name() == name)
                return item.get();
        }
        return nullptr;
    }

    Item& FindOrAdd(const char* name)
    {
        if (Item* found = Find(name))
            return *found;
        items_.push_back(std::make_unique<Item>(name));
        return *items_.back();
    }

    size_t Count() const { return items_.size(); }

    template <class Visit>
    void ForEach(Visit visit)
    {
        for (auto& item : items_)
            visit(*item);
    }

private:
    std::vector<std::unique_ptr<Item>> items_;
};
