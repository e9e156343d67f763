// The overlay's words: the demo time's form and the rows a status makes.

#include "overlay_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Minutes are not carried into hours, and seconds and milliseconds keep their leading zeros. The
// largest time is 4294967295 ms: 71582 minutes take 4294920000 of it and leave 47.295 s.
TEST(FormatDemoTimeTest, MinutesSecondsAndMilliseconds)
{
    const struct {
        uint32_t ms;
        const char* text;
    } cases[] = {
        {0, "0:00.000"},
        {999, "0:00.999"},
        {1000, "0:01.000"},
        {61000, "1:01.000"},
        {599999, "9:59.999"},
        {600000, "10:00.000"},
        {3600001, "60:00.001"},
        {std::numeric_limits<uint32_t>::max(), "71582:47.295"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDemoTime(c.ms), c.text) << c.ms << " ms";
}

TEST(OverlayRowsTest, FirstRowHasTheTimeWithPauseAndLoopMarks)
{
    OverlayStatus status;
    status.demoTime = 1500;
    // With no loop end set and the loop off, the row says nothing about a loop.
    EXPECT_EQ(OverlayRows(status)[0].text, "0:01.500  playing");
    status.paused = true;
    status.looping = true;
    status.loopStart = 10000;
    status.loopEnd = 20000;
    EXPECT_EQ(OverlayRows(status)[0].text, "0:01.500  paused  loop on [0:10.000 .. 0:20.000]");
    // An end that is set shows while the loop is off, the other as unset.
    status.paused = false;
    status.looping = false;
    status.loopStart.reset();
    EXPECT_EQ(OverlayRows(status)[0].text, "0:01.500  playing  loop off [-:--.--- .. 0:20.000]");
}

TEST(OverlayRowsTest, SecondRowHasTheFrameCostAndTheKeyListHint)
{
    OverlayStatus status;
    status.frameMilliseconds = 16.66;
    status.framesPerSecond = 60.04;
    // Both numbers are rounded to one decimal, 16.66 up and 60.04 down.
    EXPECT_EQ(OverlayRows(status)[1].text, "16.7 ms  60.0 fps   F1: keys");
    status.showKeys = true;
    // The hint goes once the key list is shown.
    EXPECT_EQ(OverlayRows(status)[1].text, "16.7 ms  60.0 fps");
}

TEST(OverlayRowsTest, EachLineOfTheErrorIsARowOfItsOwn)
{
    OverlayStatus status;
    // Holds the awkward cases at once: a carriage return, an empty line, leading blanks and a
    // newline at the end. Only the leading blanks may be seen in the rows.
    status.lastError = "demo.xml:12:5: expected end of element\r\n\n  in <Event> of track 2\n";
    const std::vector<OverlayRow> rows = OverlayRows(status);
    // The two status rows and one for each line of the error that is not empty.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].text, "demo.xml:12:5: expected end of element");
    EXPECT_EQ(rows[3].text, "  in <Event> of track 2");
    EXPECT_EQ(rows[2].tone, OverlayTone::kError);
    EXPECT_EQ(rows[3].tone, OverlayTone::kError);
}

TEST(OverlayRowsTest, KeyListFollowsTheErrorInTheTablesOrder)
{
    OverlayStatus status;
    status.lastError = "broken";
    EXPECT_EQ(OverlayRows(status).size(), 3u);
    status.showKeys = true;
    const std::vector<OverlayRow> rows = OverlayRows(status);
    // Two status rows and one error row come before the keys, so key i is in row 3 + i.
    ASSERT_EQ(rows.size(), 3 + kToolKeyCount);
    EXPECT_EQ(rows[2].text, "broken");
    for (std::size_t i = 0; i < kToolKeyCount; ++i) {
        EXPECT_EQ(rows[3 + i].text, kToolKeys[i].keys);
        EXPECT_EQ(rows[3 + i].action, kToolKeys[i].action);
        EXPECT_EQ(rows[3 + i].tone, OverlayTone::kKey);
    }
}

// One pixel a character, so that widths are lengths.
int32_t Length(const std::string& text)
{
    return static_cast<int32_t>(text.size());
}

TEST(WrapTextTest, BreaksAtTheLastBlankThatFitsOrInsideALongWord)
{
    using Lines = std::vector<std::string>;
    // A blank where a line breaks belongs to neither line, while blanks at the start of a text are
    // kept and are no place to break. A width of 0 still puts one character on each line, so the
    // wrapping always moves on.
    const struct {
        const char* text;
        int32_t maxWidth;
        Lines lines;
    } cases[] = {
        {"short", 10, {"short"}},
        {"exactly ten", 11, {"exactly ten"}},
        {"demo.xml:12:5: expected end of element", 16,
         {"demo.xml:12:5:", "expected end of", "element"}},
        // The blank just past the width ends a word that fits.
        {"abcd efgh", 4, {"abcd", "efgh"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"  indented_path_name", 8, {"  indent", "ed_path_", "name"}},
        {"wide", 0, {"w", "i", "d", "e"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapText(c.text, c.maxWidth, Length), c.lines) << c.text;
}

TEST(WrapTextTest, WrapRowsKeepsKeyRowsAndTheTonesOfWrappedRows)
{
    const std::vector<OverlayRow> rows = {
        {"an error too long", "", OverlayTone::kError},
        {"Shift + Left / Right", "back / forward 10 s", OverlayTone::kKey},
    };
    // At width 8 the error makes two rows, and both keep its tone. The key row is 20 characters
    // long and still stays whole, so its text and action remain side by side.
    const std::vector<OverlayRow> wrapped = WrapRows(rows, 8, Length);
    ASSERT_EQ(wrapped.size(), 3u);
    EXPECT_EQ(wrapped[0].text, "an error");
    EXPECT_EQ(wrapped[1].text, "too long");
    EXPECT_EQ(wrapped[1].tone, OverlayTone::kError);
    EXPECT_EQ(wrapped[2].text, rows[1].text);
    EXPECT_EQ(wrapped[2].action, rows[1].action);
}

}  // namespace
