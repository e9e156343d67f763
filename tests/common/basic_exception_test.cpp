/*
 * Checks that a message is formatted printf-style and cut at a fixed length.
 */
#include "basic_exception.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(BasicException, FormatsItsMessage)
{
    BasicException failure("Couldn't load library '%s'!\n", "x.so");
    EXPECT_STREQ(failure.Message(), "Couldn't load library 'x.so'!\n");
}

TEST(BasicException, KeepsAtMost511Characters)
{
    // Uncut, the message would have 2000 + 6 = 2006 characters.
    const std::string longName(2000, 'n');
    BasicException failure("lib '%s'", longName.c_str());
    EXPECT_EQ(std::strlen(failure.Message()), 511u);
    EXPECT_EQ(std::string(failure.Message(), 5), "lib '");
}

TEST(BasicException, ArgumentsAreNeverTakenAsFormats)
{
    // Read as a format, %n would write through an argument that was not passed.
    BasicException failure("demo %s", "%s%n%d");
    EXPECT_STREQ(failure.Message(), "demo %s%n%d");
}
