/*
 * Checks that TextTable hands out stable copies of its texts by index. AddText appends, GetText
 * returns null for an index outside the table, and storage grows ten entries at a time.
 */
#include "text_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(TextTableTest, EmptyTableHasNoTexts)
{
    TextTable table;
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.Capacity(), 0);
    EXPECT_EQ(table.GetText(0), nullptr);
    EXPECT_EQ(table.GetText(-1), nullptr);
}

TEST(TextTableTest, IndexIsTheOrderOfAdditionAndOutsideIsNull)
{
    TextTable table;
    table.AddText("first");
    table.AddText("second");
    ASSERT_EQ(table.Count(), 2);
    EXPECT_STREQ(table.GetText(0), "first");
    EXPECT_STREQ(table.GetText(1), "second");
    EXPECT_EQ(table.GetText(-1), nullptr);
    EXPECT_EQ(table.GetText(2), nullptr);
    // The lowest int32_t is included so that a bounds check relying on negating or offsetting the
    // index would show.
    EXPECT_EQ(table.GetText(INT32_MIN), nullptr);
}

TEST(TextTableTest, KeepsItsOwnCopy)
{
    TextTable table;
    char text[] = "group";
    table.AddText(text);
    text[0] = 'X';
    EXPECT_STREQ(table.GetText(0), "group");
    EXPECT_NE(table.GetText(0), text);
}

TEST(TextTableTest, EleventhTextGrowsByTenAndKeepsEarlierTextsInPlace)
{
    TextTable table;
    std::vector<const char*> addresses;
    for (int i = 0; i < 10; ++i) {
        table.AddText(("text" + std::to_string(i)).c_str());
        // Kept to prove below that growing moves no text: callers may hold a pointer from GetText
        // across later additions.
        addresses.push_back(table.GetText(i));
    }
    EXPECT_EQ(table.Capacity(), 10);

    // Ten texts fill the capacity exactly, so this is the addition that forces growth.
    table.AddText("text10");

    EXPECT_EQ(table.Capacity(), 20);
    ASSERT_EQ(table.Count(), 11);
    for (int i = 0; i < 10; ++i) {
        EXPECT_STREQ(table.GetText(i), ("text" + std::to_string(i)).c_str());
        EXPECT_EQ(table.GetText(i), addresses[i]) << "text " << i << " moved";
    }
    EXPECT_STREQ(table.GetText(10), "text10");
}

TEST(TextTableTest, EmptyTextIsATextOfItsOwn)
{
    TextTable table;
    table.AddText("");
    table.AddText("after");
    // An empty text takes an index and is not null, which is kept for indices outside the table.
    EXPECT_STREQ(table.GetText(0), "");
    EXPECT_STREQ(table.GetText(1), "after");
}
