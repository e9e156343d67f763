/*
 * Pins down the contents, length and capacity of String, above all when Insert grows the buffer
 * and by how much. Exact capacities are compared, so a change to the growth rule has to be made in
 * these expectations too. Reads outside the length are expected to end the process with a message.
 */
#include "byte_string.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>

TEST(String, BuiltFromTextHasRoomForTheTerminatorOnly)
{
    String text("abc");
    EXPECT_EQ(text.Length(), 3);
    EXPECT_EQ(text.Capacity(), 4);
    EXPECT_STREQ(text.CStr(), "abc");
}

TEST(String, BuiltFromNullIsEmptyWithCapacityTen)
{
    String empty(nullptr);
    EXPECT_EQ(empty.Length(), 0);
    EXPECT_EQ(empty.Capacity(), 10);
    EXPECT_STREQ(empty.CStr(), "");
}

TEST(String, EqualityComparesLengthAndBytes)
{
    EXPECT_EQ(String("abc"), String("abc"));
    EXPECT_NE(String("abc"), String("abd"));
    EXPECT_NE(String("abc"), String("ab"));
    EXPECT_EQ(String(""), String(nullptr));
}

TEST(String, EqualityIgnoresSpareCapacity)
{
    String grown("ab");
    // "ab" has capacity 3 and length 2, so no room is left for one more byte; the buffer grows to
    // (9 + 3) / 2 + 2 = 8, against 4 for a fresh "abc".
    grown.Insert(2, String("c"));  // grows, so capacities now differ
    EXPECT_NE(grown.Capacity(), String("abc").Capacity());
    EXPECT_EQ(grown, String("abc"));
}

struct InsertCase {
    const char* base;
    int32_t position;
    const char* inserted;
    const char* expected;
    int32_t expectedCapacity;
};

// Streaming a null char pointer is undefined, so a null base is printed as a word.
void PrintTo(const InsertCase& c, std::ostream* out)
{
    *out << '"' << (c.base ? c.base : "(null)") << "\" + \"" << c.inserted << "\" at "
         << c.position;
}

class StringInsert : public ::testing::TestWithParam<InsertCase> {};

TEST_P(StringInsert, PlacesBytesAndGrowsByTheRule)
{
    const InsertCase& c = GetParam();
    String text(c.base);
    text.Insert(c.position, String(c.inserted));
    EXPECT_STREQ(text.CStr(), c.expected);
    EXPECT_EQ(text.Capacity(), c.expectedCapacity);
}

// Growth happens when capacity - length - 1 < inserted length, to
// (3 * capacity + 3 * inserted) / 2 + 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringInsert,
    ::testing::Values(
        InsertCase{"world", 0, "hello ", "hello world", (3 * 6 + 3 * 6) / 2 + 2},
        InsertCase{"held", 3, "l", "helld", (3 * 5 + 3 * 1) / 2 + 2},
        InsertCase{"ab", 2, "cd", "abcd", (3 * 3 + 3 * 2) / 2 + 2},
        InsertCase{"ab", 3, "cd", "ab", 3},        // beyond the length: ignored
        InsertCase{"ab", -1, "cd", "ab", 3},       // before the start: ignored
        InsertCase{"ab", 1, "", "ab", 3},          // nothing to insert: no growth
        InsertCase{nullptr, 0, "123456789", "123456789", 10},  // fits exactly
        InsertCase{nullptr, 0, "1234567890", "1234567890", (30 + 30) / 2 + 2}));

TEST(String, InsertingIntoItselfDuplicatesTheOldBytes)
{
    String text("ab");
    // The argument is the very string being changed, so its bytes must be read before they are
    // shifted or the old buffer is given up: a, then ab, then b.
    text.Insert(1, text);
    EXPECT_STREQ(text.CStr(), "aabb");
}

TEST(String, SpareRoomIsUsedBeforeGrowing)
{
    String text(nullptr);
    // Capacity 10 leaves 9 free bytes besides the terminator, and 6 after this insert, enough for
    // the next three.
    text.Insert(0, String("abc"));
    text.Insert(3, String("def"));
    EXPECT_EQ(text.Capacity(), 10);
    EXPECT_STREQ(text.CStr(), "abcdef");
}

TEST(String, AtReadsBytesInside)
{
    const String text("xyz");
    EXPECT_EQ(text.At(0), 'x');
    EXPECT_EQ(text.At(2), 'z');
}

TEST(StringDeathTest, AtAtOrBeyondTheLengthEndsTheProcess)
{
    const String text("xyz");
    // The statement runs in a child process, and the text is matched against what that process
    // writes to standard error.
    EXPECT_DEATH(text.At(3), "index outside the string");
    EXPECT_DEATH(text.At(-1), "index outside the string");
}

TEST(String, BytesAfterAZeroAreKept)
{
    String text("a");
    String withZero(nullptr);
    withZero.Insert(0, String("b"));
    text.Insert(1, withZero);
    EXPECT_EQ(text.Length(), 2);
    EXPECT_EQ(text.At(1), 'b');
}
