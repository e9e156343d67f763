/*
 * Checks the order, copying and growth of StringList through Append, Insert and At. Positions
 * outside the list are ignored by Insert, but reading at the count ends the process.
 */
#include "string_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Contents(const StringList& list)
{
    std::vector<std::string> items;
    for (int32_t i = 0; i < list.Count(); ++i)
        items.emplace_back(list.At(i).CStr());
    return items;
}

}  // namespace

TEST(StringList, InsertShiftsLaterItemsUp)
{
    StringList list;
    list.Append(String("a"));
    list.Append(String("c"));
    // The position equals the index the new item gets: a, c becomes a, b, c.
    list.Insert(1, String("b"));
    list.Insert(0, String("start"));
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"start", "a", "b", "c"}));
}

TEST(StringList, PositionBeyondTheCountIsIgnored)
{
    StringList list;
    list.Insert(1, String("x"));
    list.Insert(-1, String("x"));
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, InsertsACopy)
{
    StringList list;
    String original("one");
    list.Append(original);
    // The list must hold its own bytes, so changing the original afterwards leaves the item as it
    // was.
    original.Insert(0, String("changed "));
    EXPECT_EQ(list.At(0), String("one"));
}

TEST(StringList, CapacityGrowsByHalfPlusTwoWhenFull)
{
    // A full list of capacity c grows to c + c / 2 + 2 with the half rounded down, so 5 becomes 5
    // + 2 + 2 = 9.
    StringList list;
    std::vector<int32_t> capacities;
    for (int i = 0; i < 12; ++i) {
        list.Append(String(std::to_string(i).c_str()));
        capacities.push_back(list.Capacity());
    }
    // 0 -> 2 -> 5 -> 9 -> 15
    EXPECT_EQ(capacities, (std::vector<int32_t>{2, 2, 5, 5, 5, 9, 9, 9, 9, 15, 15, 15}));
    EXPECT_EQ(list.At(11), String("11"));
    EXPECT_EQ(list.At(0), String("0"));
}

TEST(StringListDeathTest, ReadingAtOrBeyondTheCountEndsTheProcess)
{
    StringList list;
    list.Append(String("only"));
    EXPECT_DEATH(list.At(1), "index outside the list");
}
