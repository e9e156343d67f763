/*
 * Checks a store of named tracks, each a list of keys sorted by row, first in memory and then
 * through the XML files that a sync editor shares with it. The memory tests compare values at a
 * row with formulas written out separately in Expected, or with a second store holding the same
 * keys. The file tests run in a temporary directory of their own: they write a file, read it into
 * a store whose tracks are matched by name, and compare keys bit for bit. Saves over an existing
 * file are also compared as DOM trees, with the store's own keys taken out of both sides. Several
 * tests count the directory's entries afterwards to show that a save left nothing beside its
 * target.
 */
#include "sync_tracks.h"

#include "hardened_dom_parser.h"
#include "xml_dom_helpers.h"
#include "xml_platform_session.h"

#include <gtest/gtest.h>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The editor's formulas, written out here from their definitions: a value
// between keys a (at row ra) and b (at row rb), t the fraction of the way.
double Expected(SyncInterpolation how, double a, double b, double ra, double rb, double row)
{
    // The two rows must differ, or this divides by zero. Row 12.5 between keys at 10 and 30 gives
    // t = 2.5 / 20 = 0.125.
    const double t = (row - ra) / (rb - ra);
    switch (how) {
    case SyncInterpolation::kStep:
        return a;
    case SyncInterpolation::kLinear:
        return a * (1 - t) + b * t;
    case SyncInterpolation::kSmooth:
        return a * (1 - (3 * t * t - 2 * t * t * t)) + b * (3 * t * t - 2 * t * t * t);
    case SyncInterpolation::kRamp:
        return a * (1 - t * t) + b * t * t;
    }
    // Reached only by a value that none of the four cases names.
    return 0;
}

const char* NameOf(SyncInterpolation how)
{
    // The enumerator's number is the index, so the order here must follow the enumeration: step 0,
    // linear 1, smooth 2, ramp 3. A further enumerator needs a name here, or the lookup runs past
    // the end.
    const char* names[] = {"step", "linear", "smooth", "ramp"};
    return names[static_cast<int>(how)];
}

// The value at a row given in thousandths, as the store takes a time: a
// fraction of whole numbers.
double ValueAt(const SyncTracks& tracks, int32_t track, double row)
{
    // Rounding rather than truncating matters: 9.999 * 1000 may land just below 9999 in floating
    // point, and a plain cast would then ask for 9.998. The numerator is 64 bits wide because row
    // 1e9 becomes 1e12 thousandths. Rows must not be negative, as the result is cast to unsigned.
    return tracks.Value(track, static_cast<uint64_t>(std::llround(row * 1000)), 1000);
}

constexpr SyncInterpolation kAll[] = {SyncInterpolation::kStep, SyncInterpolation::kLinear,
                                      SyncInterpolation::kSmooth, SyncInterpolation::kRamp};

TEST(SyncTracks, EachInterpolationAtTheKeysBetweenThemBeforeAndAfter)
{
    // Both values are exact in binary, so widening them to double adds no error and the tolerance
    // of 1e-12 below has to cover only the arithmetic of the formulas.
    const float a = -2.5f;
    const float b = 6.0f;
    for (SyncInterpolation how : kAll) {
        SCOPED_TRACE(NameOf(how));
        SyncTracks tracks;
        const int32_t track = tracks.Add("x");
        // The later key is set first, so the expected values come out only if the store sorts by
        // row and does not rely on the order of insertion.
        tracks.SetKey(track, {30, b, SyncInterpolation::kLinear});
        tracks.SetKey(track, {10, a, how});
        struct Case {
            double row;
            double expected;
        };
        // The rows on and outside the keys expect the key's own value under each interpolation;
        // only the four rows strictly between them depend on it. At 12.5 linear gives -2.5 * 0.875
        // + 6 * 0.125 = -1.4375, while step stays at -2.5.
        const Case cases[] = {
            {0, a},      // before the first key
            {9.999, a},  // just before it
            {10, a},     // on the first key
            {12.5, Expected(how, a, b, 10, 30, 12.5)},
            {20, Expected(how, a, b, 10, 30, 20)},
            {27.25, Expected(how, a, b, 10, 30, 27.25)},
            {29.999, Expected(how, a, b, 10, 30, 29.999)},
            {30, b},     // on the last key
            {31, b},     // after it
            {1e9, b},
        };
        for (const Case& c : cases)
            EXPECT_NEAR(ValueAt(tracks, track, c.row), c.expected, 1e-12) << "row " << c.row;
    }
}

// The interpolation of the earlier key decides each stretch.
TEST(SyncTracks, TheEarlierKeyDecidesHowTheValueGoesOn)
{
    SyncTracks tracks;
    const int32_t track = tracks.Add("x");
    tracks.SetKey(track, {0, 0.0f, SyncInterpolation::kRamp});
    tracks.SetKey(track, {4, 1.0f, SyncInterpolation::kStep});
    tracks.SetKey(track, {8, 3.0f, SyncInterpolation::kSmooth});
    tracks.SetKey(track, {16, 5.0f, SyncInterpolation::kLinear});
    EXPECT_DOUBLE_EQ(ValueAt(tracks, track, 2), 0.25);         // ramp: t = 1/2
    EXPECT_DOUBLE_EQ(ValueAt(tracks, track, 6), 1.0);          // step
    // With t = 1/4 the smooth weight is 3/16 - 2/64 = 0.15625, so the value between 3 and 5 is
    // 3.3125. The key at row 8 supplies the formula, not the linear one at 16.
    EXPECT_DOUBLE_EQ(ValueAt(tracks, track, 10), 3 + 2 * 0.15625);  // smooth: t = 1/4
    EXPECT_DOUBLE_EQ(ValueAt(tracks, track, 16), 5.0);
}

TEST(SyncTracks, ATrackWithoutKeysIsZeroAndOneKeyHoldsEverywhere)
{
    SyncTracks tracks;
    const int32_t empty = tracks.Add("empty");
    const int32_t single = tracks.Add("single");
    tracks.SetKey(single, {100, 7.5f, SyncInterpolation::kLinear});
    // Rows far before, just before, on and after the single key. Nothing is interpolated and 7.5
    // is exact as a float, so the comparisons can be exact.
    for (double row : {0.0, 99.5, 100.0, 1000.0}) {
        EXPECT_EQ(ValueAt(tracks, empty, row), 0.0);
        EXPECT_EQ(ValueAt(tracks, single, row), 7.5);
    }
}

TEST(SyncTracks, NamesKeepTheirIndexAndKeysStaySortedByRow)
{
    SyncTracks tracks;
    EXPECT_EQ(tracks.Add("b"), 0);
    EXPECT_EQ(tracks.Add("a"), 1);
    // Adding a name a second time hands back its first index and creates no track, which is why
    // the count below is 2 after three calls.
    EXPECT_EQ(tracks.Add("b"), 0);
    EXPECT_EQ(tracks.Count(), 2);
    EXPECT_EQ(tracks.Find("a"), 1);
    // A name that was not added gives -1 instead of being created; StripOurKeys relies on this to
    // tell the store's tracks from others.
    EXPECT_EQ(tracks.Find("c"), -1);
    EXPECT_EQ(tracks.Name(1), "a");
    tracks.SetKey(0, {8, 1.0f, SyncInterpolation::kStep});
    tracks.SetKey(0, {2, 2.0f, SyncInterpolation::kStep});
    tracks.SetKey(0, {5, 3.0f, SyncInterpolation::kStep});
    tracks.SetKey(0, {5, 4.0f, SyncInterpolation::kRamp});  // replaces the key at row 5
    std::vector<uint32_t> rows;
    for (const SyncKey& key : tracks.Keys(0))
        rows.push_back(key.row);
    EXPECT_EQ(rows, (std::vector<uint32_t>{2, 5, 8}));
    EXPECT_EQ(tracks.Keys(0)[1].value, 4.0f);
    EXPECT_EQ(tracks.Keys(0)[1].interpolation, SyncInterpolation::kRamp);
    EXPECT_TRUE(tracks.DeleteKey(0, 5));
    // The key went with the call above, so a second delete at the same row finds nothing and
    // reports false.
    EXPECT_FALSE(tracks.DeleteKey(0, 5));
    EXPECT_EQ(tracks.Keys(0).size(), 2u);
    // Clearing takes the keys, not the track: index 0 can still be asked for its keys afterwards.
    tracks.ClearKeys(0);
    EXPECT_TRUE(tracks.Keys(0).empty());
    EXPECT_TRUE(tracks.Keys(1).empty());
}

// Values are the same whatever was asked before, and keys changed between
// two questions count at once.
TEST(SyncTracks, ValuesDoNotDependOnWhatWasAskedBefore)
{
    SyncTracks played;
    const int32_t track = played.Add("x");
    // Sixteen keys at rows 0, 4, ... 60 with values row % 7. The ones used at the end are 4 at row
    // 32, 1 at row 36 and 5 at row 40.
    for (uint32_t row = 0; row < 64; row += 4)
        played.SetKey(track, {row, static_cast<float>(row % 7), SyncInterpolation::kSmooth});
    // The order is what is tested: steps within one stretch, steps ahead, short and long jumps
    // back, a row on the last key, rows past it, and finally row 0. A search that resumes from the
    // last position must cope with each of these.
    const std::vector<double> rows{0.5, 1.5, 5, 9, 13, 12, 3, 60, 61, 2, 33.3, 34, 70, 0};
    for (double row : rows) {
        // A new store for each row gets exactly one question, so its answer cannot be influenced
        // by an earlier one. The same keys and the same row must then give the same double, hence
        // the exact comparison.
        SyncTracks fresh;
        fresh.Add("x");
        for (const SyncKey& key : played.Keys(track))
            fresh.SetKey(0, key);
        EXPECT_EQ(ValueAt(played, track, row), ValueAt(fresh, 0, row)) << "row " << row;
    }
    // Row 34 lies halfway from 32 to 36, where the smooth weight is 1/2: the value is (4 + 1) / 2
    // = 2.5. Asking here also puts the store in the stretch that the deletion below removes.
    EXPECT_NEAR(ValueAt(played, track, 34), Expected(SyncInterpolation::kSmooth, 4, 1, 32, 36, 34),
                1e-12);
    // Without the key at 36 the stretch runs from 32 to 40. Row 34 is now t = 1/4 with weight
    // 0.15625, so the value becomes 4 + 1 * 0.15625 = 4.15625. A position or stretch remembered
    // from the question above would give a wrong answer.
    played.DeleteKey(track, 36);
    EXPECT_NEAR(ValueAt(played, track, 34), Expected(SyncInterpolation::kSmooth, 4, 5, 32, 40, 34),
                1e-12);
}

// Gives each test a new directory of its own, so that counting its entries shows exactly what the
// test and the save have put there.
class SyncFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so it needs a writable string, and the
        // directory's real name is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "sync_file_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
    }
    void TearDown() override { fs::remove_all(directory_); }

    // Creates or overwrites a file and returns its path. The stream is a temporary, so the file is
    // flushed and closed before the return. A name may contain a subdirectory, which must exist
    // already.
    std::string Write(const std::string& content, const std::string& name = "demo.rocket")
    {
        const fs::path path = directory_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    std::string Path(const std::string& name = "demo.rocket") const
    {
        return (directory_ / name).string();
    }

    fs::path directory_;
};

// Unlike ==, this tells -0.0 from 0.0, so a sign lost on the way through a file is noticed.
bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSameKeys(const std::vector<SyncKey>& read, const std::vector<SyncKey>& written)
{
    // The sizes must agree before the loop may index both lists. A failure here leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].row, written[i].row);
        EXPECT_TRUE(SameBits(read[i].value, written[i].value))
            << read[i].value << " read for " << written[i].value;
        EXPECT_EQ(read[i].interpolation, written[i].interpolation);
    }
}

TEST_F(SyncFileTest, WrittenTracksReadBackToTheSameKeysAndValues)
{
    SyncTracks live;
    const int32_t camera = live.Add("camera:x");
    // These characters have a meaning in XML, so the name survives only if the writer escapes it
    // and the reader resolves the escapes.
    const int32_t odd = live.Add("odd <&\"'> name");
    const int32_t empty = live.Add("empty");
    live.SetKey(camera, {0, 0.1f, SyncInterpolation::kSmooth});
    live.SetKey(camera, {17, -3.25f, SyncInterpolation::kRamp});
    // With six decimals, as older editor files print values, this would be written as 0.000000.
    // The writer therefore has to give enough significant digits to restore the exact float.
    live.SetKey(camera, {40, 1e-7f, SyncInterpolation::kLinear});
    live.SetKey(camera, {1000, 123456.789f, SyncInterpolation::kStep});
    // The float nearest to 16777217 (2^24 + 1) is 16777216, and that is what both the store and
    // the file hold. The comparison is between the floats, not with the literal.
    live.SetKey(odd, {3, 16777217.0f, SyncInterpolation::kLinear});
    live.SetKey(odd, {9, -0.0f, SyncInterpolation::kStep});
    std::string error;
    ASSERT_TRUE(WriteSyncFile(Path(), live, error)) << error;

    // Another description: its own order, a track the file lacks.
    SyncTracks played;
    // The indices differ from those in live: new is 0, odd 1, camera 2 and empty 3. Keys reach the
    // right track only if the reader matches by name.
    played.Add("new");
    played.Add("odd <&\"'> name");
    played.Add("camera:x");
    played.Add("empty");
    played.SetKey(3, {5, 9.0f, SyncInterpolation::kStep});  // the file's keys replace these
    std::vector<int32_t> absent;
    ASSERT_TRUE(ReadSyncFile(Path(), played, error, absent)) << error;
    ExpectSameKeys(played.Keys(2), live.Keys(camera));
    ExpectSameKeys(played.Keys(1), live.Keys(odd));
    EXPECT_TRUE(played.Keys(3).empty());
    // Only the track the file does not name is reported, by its index. The one called empty is
    // not, so the writer must also write tracks that have no keys.
    EXPECT_EQ(absent, std::vector<int32_t>{0});
    // One row in each stretch between the camera's keys, one on a key and one past the last key.
    // With equal keys the values must be exactly equal too.
    for (double row : {0.0, 8.5, 17.0, 25.0, 999.0, 1200.0})
        EXPECT_EQ(ValueAt(played, 2, row), ValueAt(live, camera, row)) << "row " << row;
    EXPECT_EQ(live.Keys(empty).size(), 0u);
}

// The editor saves <sync><tracks>...; its older versions saved the tracks
// under a root <tracks>, with values printed to six decimals, and it still
// opens those files.
TEST_F(SyncFileTest, ReadsTheEditorsFileAndIgnoresWhatTheDemoDoesNotName)
{
    struct Case {
        const char* form;
        const char* content;
    };
    const Case cases[] = {
        {"saved by the editor", R"(<?xml version="1.0" encoding="utf-8"?>
<sync rows="256">
<tracks>
<track name="other" folded="0" muteKeyCount="0" color="ffb27474">
<key row="0" value="5" interpolation="0"/>
</track>
<track name="camera:x" folded="0" muteKeyCount="0" color="ff7474b2">
<key row="4" value="2.500000" interpolation="1"/>
<key row="12" value="-1e1" interpolation="3"/>
</track>
</tracks>
</sync>
)"},
        {"saved by an older editor", R"(<tracks rows="128">
	<track name="other">
		<key row="0" value="5.000000" interpolation="0"/>
	</track>
	<track name="camera:x">
		<key row="4" value="2.500000" interpolation="1"/>
		<key row="12" value="-10.000000" interpolation="3"/>
	</track>
</tracks>
)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const std::string path = Write(c.content);
        SyncTracks tracks;
        tracks.Add("camera:x");
        std::string error;
        ASSERT_TRUE(ReadSyncFile(path, tracks, error)) << error;
        // The file's other track has not been added to the store: reading fills tracks that exist
        // and creates none.
        ASSERT_EQ(tracks.Count(), 1);
        ExpectSameKeys(tracks.Keys(0), {{4, 2.5f, SyncInterpolation::kLinear},
                                        {12, -10.0f, SyncInterpolation::kRamp}});
    }
}

TEST_F(SyncFileTest, AFileThatCannotBeReadSaysWhyAndChangesNothing)
{
    struct Case {
        const char* content;  // null: no file
        const char* errorPart;
    };
    // The failures come at different depths: no file, broken XML, a wrong root, and single
    // attributes. Interpolation 4 is the first number past the known 0 to 3, and an attribute that
    // is missing altogether is reported like an empty one.
    const Case cases[] = {
        {nullptr, "No such file or directory"},
        {"<sync><tracks><track name=\"x\"><key row=\"1\" value=\"2\"", "line 1"},
        {"<demo><tracks/></demo>", "its root is demo, neither sync nor tracks"},
        {R"(<sync><tracks><track name="x"><key row="1" value="2" interpolation="4"/></track>
            </tracks></sync>)",
         "track \"x\", key at row 1: interpolation 4 is none of"},
        {R"(<sync><tracks><track name="x"><key row="-1" value="2" interpolation="0"/></track>
            </tracks></sync>)",
         "track \"x\": row=\"-1\" is not a number"},
        {R"(<sync><tracks><track name="x"><key row="1" value="two" interpolation="0"/></track>
            </tracks></sync>)",
         "track \"x\", key at row 1: value=\"two\" is not a number"},
        {R"(<sync><tracks><track name="x"><key row="1" interpolation="0"/></track>
            </tracks></sync>)",
         "value=\"\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errorPart);
        // Clears away the preceding case's file, so that a case with null content really finds
        // none. Removing a file that does not exist is no error.
        fs::remove(Path());
        if (c.content)
            Write(c.content);
        SyncTracks tracks;
        tracks.Add("x");
        // The files name this same track, so a reader that cleared or filled it before meeting the
        // bad part would lose or change this key.
        tracks.SetKey(0, {7, 1.0f, SyncInterpolation::kStep});
        std::string error;
        EXPECT_FALSE(ReadSyncFile(Path(), tracks, error));
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the path.
        EXPECT_EQ(error.rfind(Path() + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        ExpectSameKeys(tracks.Keys(0), {{7, 1.0f, SyncInterpolation::kStep}});
    }
}

// A directory where the file should be cannot be replaced, even by root.
TEST_F(SyncFileTest, AFailedWriteLeavesWhatWasThereAndNoTemporaryBehind)
{
    fs::create_directory(Path());
    // Makes the directory non-empty, so it cannot be removed as an empty one either, and its
    // content can be checked afterwards.
    Write("kept", "demo.rocket/inside");
    SyncTracks tracks;
    tracks.Add("x");
    std::string error;
    EXPECT_FALSE(WriteSyncFile(Path(), tracks, error));
    EXPECT_EQ(error.rfind(Path() + ": ", 0), 0u) << error;
    EXPECT_EQ(std::distance(fs::directory_iterator(directory_), fs::directory_iterator()), 1);
    std::ifstream in(Path() + "/inside");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
}

// A file of many keys replaced by one of a few: nothing of the longer file
// is left at its end, and no temporary file is left beside it.
TEST_F(SyncFileTest, AWriteReplacesTheFileWhole)
{
    // The 5000 keys make well over 200,000 bytes, while one key fits easily in the 1000 allowed
    // below. Overwriting only the start of the old file would fail both the size check and the
    // reading back.
    std::string longFile = "<sync rows=\"100000\"><tracks><track name=\"x\">";
    for (int row = 0; row < 5000; ++row)
        longFile += "<key row=\"" + std::to_string(row) + "\" value=\"1\" interpolation=\"0\"/>";
    const std::string path = Write(longFile + "</track></tracks></sync>");
    SyncTracks tracks;
    tracks.Add("x");
    tracks.SetKey(0, {1, 2.0f, SyncInterpolation::kLinear});
    std::string error;
    ASSERT_TRUE(WriteSyncFile(path, tracks, error)) << error;
    EXPECT_LT(fs::file_size(path), 1000u);
    SyncTracks read;
    read.Add("x");
    ASSERT_TRUE(ReadSyncFile(path, read, error)) << error;
    ExpectSameKeys(read.Keys(0), tracks.Keys(0));
    EXPECT_EQ(std::distance(fs::directory_iterator(directory_), fs::directory_iterator()), 1);
}

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Comments and elements are not text nodes and so are kept for the comparison. An empty text node
// counts as white space.
bool IsWhiteSpaceText(const xercesc::DOMNode& node)
{
    if (node.getNodeType() != xercesc::DOMNode::TEXT_NODE)
        return false;
    const std::string text = ToUtf8(node.getNodeValue());
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// What a sync file means beyond the keys of the given tracks: the nodes
// under root without white space between elements, without the keys of
// those tracks, and without the tracks of those names that the other
// document lacks (the tracks a save adds).
void StripOurKeys(xercesc::DOMElement& root, const SyncTracks& ours,
                  const std::vector<std::string>& namesInOther)
{
    // Nodes are gathered first and removed after the walk, because removing one during it would
    // cut the sibling links the walk follows.
    std::vector<xercesc::DOMNode*> removed;
    ForEachElementInDocumentOrder(*root.getOwnerDocument(), [&](const xercesc::DOMElement& e) {
        for (xercesc::DOMNode* child = e.getFirstChild(); child; child = child->getNextSibling()) {
            if (IsWhiteSpaceText(*child))
                removed.push_back(child);
        }
        if (!xercesc::XMLString::equals(e.getTagName(), u"track"))
            return;
        const std::string name = ToUtf8(AttributeValue(e, u"name"));
        // A track the store does not have stays complete, keys included, so any change a save made
        // to it shows up.
        if (ours.Find(name) < 0)
            return;
        // A track of ours that both documents hold loses only its keys: its attributes, such as
        // colour, and its place among the others are still compared.
        if (std::find(namesInOther.begin(), namesInOther.end(), name) == namesInOther.end())
            removed.push_back(const_cast<xercesc::DOMElement*>(&e));
        else
            for (const xercesc::DOMElement* key : ElementChildren(e, u"key"))
                removed.push_back(const_cast<xercesc::DOMElement*>(key));
    });
    // Each node is listed once, so it still has a parent when its turn comes. That holds even
    // inside a track already taken out, since a detached track keeps its children.
    for (xercesc::DOMNode* node : removed)
        node->getParentNode()->removeChild(node);
}

std::vector<std::string> TrackNames(const xercesc::DOMDocument& document)
{
    std::vector<std::string> names;
    ForEachElementInDocumentOrder(document, [&](const xercesc::DOMElement& e) {
        if (xercesc::XMLString::equals(e.getTagName(), u"track"))
            names.push_back(ToUtf8(AttributeValue(e, u"name")));
    });
    return names;
}

// Whether the written file says what the original said, our tracks' keys
// aside, the root's rows taken as rows.
testing::AssertionResult SameBeyondOurKeys(const std::string& original,
                                           const std::string& written, const SyncTracks& ours,
                                           const std::string& rows)
{
    // Declared before the parsers so that it is destroyed after them: Xerces must stay initialised
    // as long as they and their documents exist.
    const XmlPlatformSession platform;
    HardenedDomParser before;
    HardenedDomParser after;
    before.Get().parse(xercesc::MemBufInputSource(
        reinterpret_cast<const XMLByte*>(original.data()), original.size(), "original"));
    after.Get().parse(xercesc::MemBufInputSource(
        reinterpret_cast<const XMLByte*>(written.data()), written.size(), "written"));
    if (before.Get().getErrorCount() > 0 || after.Get().getErrorCount() > 0)
        return testing::AssertionFailure() << "does not parse: " << after.FirstError().Text();
    xercesc::DOMElement* expected = before.Get().getDocument()->getDocumentElement();
    xercesc::DOMElement* got = after.Get().getDocument()->getDocumentElement();
    // Must be read before the next statement strips the original's document, since stripping can
    // remove whole tracks and their names with them.
    const std::vector<std::string> namesBefore = TrackNames(*before.Get().getDocument());
    StripOurKeys(*expected, ours, TrackNames(*after.Get().getDocument()));
    StripOurKeys(*got, ours, namesBefore);
    const xercesc::TranscodeFromStr wideRows(reinterpret_cast<const XMLByte*>(rows.c_str()),
                                             rows.size(), "UTF-8");
    // The original is given the expected row count, added if it had none. A save may therefore
    // change this attribute, but only to the value the case states.
    expected->setAttribute(u"rows", wideRows.str());
    // Compares names, attributes, and children in their order, comments included. The order of
    // attributes does not count, nor does what stands outside the root, such as the XML
    // declaration.
    if (expected->isEqualNode(got))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the file became\n" << written;
}

// The editor's file holds tracks the description does not use yet,
// bookmarks, its own attributes and its rows: a save changes only the keys
// of the demo's tracks, and adds the tracks the file lacks.
TEST_F(SyncFileTest, ASaveIntoTheEditorsFileKeepsWhatTheFileHoldsBeyondOurTracks)
{
    struct Case {
        const char* form;
        const char* content;
        const char* rowsAfter;
    };
    const Case cases[] = {
        {"saved by the editor", R"(<?xml version="1.0" encoding="utf-8"?>
<sync rows="2048" extra="kept">
<tracks>
<track name="other" folded="1" muteKeyCount="0" color="ffb27474">
<key row="0" value="5" interpolation="0"/>
<key row="1500" value="-2.75" interpolation="2"/>
</track>
<!-- the editor's note -->
<track name="camera:x" folded="0" muteKeyCount="0" color="ff7474b2">
<key row="4" value="2.500000" interpolation="1"/>
<key row="12" value="-1e1" interpolation="3"/>
</track>
</tracks>
<bookmarks>
<bookmark row="16"/>
<bookmark row="512"/>
</bookmarks>
</sync>
)",
         "2048"},
        {"saved by an older editor", R"(<tracks rows="2048">
	<track name="camera:x">
		<key row="4" value="2.500000" interpolation="1"/>
		<key row="12" value="-10.000000" interpolation="3"/>
	</track>
	<track name="other">
		<key row="0" value="5.000000" interpolation="0"/>
	</track>
</tracks>
)",
         "2048"},
        // The reader joins the keys of two tracks of one name: the keys go
        // to the first, and the second keeps none.
        {"a track twice, rows too few for the keys", R"(<sync rows="64">
<tracks><track name="camera:x"><key row="1" value="1" interpolation="0"/></track></tracks>
<tracks><track name="other"/><track name="camera:x"><key row="2" value="1" interpolation="0"/></track></tracks>
<bookmarks><bookmark row="3"/></bookmarks>
</sync>
)",
         "1001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const std::string path = Write(c.content);
        // Keeps the keys of the track the demo does not use, as they were before the save, to
        // compare with what is read after it.
        SyncTracks others;
        others.Add("other");
        std::string error;
        ASSERT_TRUE(ReadSyncFile(path, others, error)) << error;

        // The editor changed a key of the file's track; the demo has a track
        // the file lacks.
        SyncTracks live;
        live.Add("camera:x");
        live.Add("fade");
        // The file has no track called fade, yet the read succeeds and leaves that one without
        // keys.
        ASSERT_TRUE(ReadSyncFile(path, live, error)) << error;
        // Replaces the key at row 12 in the first two files. The third has camera keys at rows 1
        // and 2, joined from its two tracks, and gains this one as a third key.
        live.SetKey(0, {12, 0.1f, SyncInterpolation::kSmooth});
        // Row 1000 decides the rows needed: counted from 0, that is 1001. A file with 64 rows is
        // raised to 1001, and one with 2048 keeps its number.
        live.SetKey(1, {1000, 1e-7f, SyncInterpolation::kRamp});
        live.SetKey(1, {7, -16777217.0f, SyncInterpolation::kLinear});
        ASSERT_TRUE(WriteSyncFile(path, live, error)) << error;

        EXPECT_TRUE(SameBeyondOurKeys(c.content, Contents(path), live, c.rowsAfter));
        SyncTracks read;
        // A different order from live, so the keys below are compared crosswise: index 0 here is
        // fade, which is index 1 there.
        read.Add("fade");
        read.Add("camera:x");
        read.Add("other");
        std::vector<int32_t> absent;
        ASSERT_TRUE(ReadSyncFile(path, read, error, absent)) << error;
        EXPECT_TRUE(absent.empty());
        ExpectSameKeys(read.Keys(1), live.Keys(0));
        ExpectSameKeys(read.Keys(0), live.Keys(1));
        ExpectSameKeys(read.Keys(2), others.Keys(0));
        EXPECT_EQ(std::distance(fs::directory_iterator(directory_), fs::directory_iterator()), 1);
    }
}

// A file there that is no editor's file may be anything of the user's: it
// is not replaced, and the save says why.
TEST_F(SyncFileTest, ASaveLeavesAFileThatIsNoSyncFileAsItIs)
{
    struct Case {
        const char* content;
        const char* why;
    };
    // A named string, because the case stores only the pointer from c_str(), which must stay valid
    // throughout the loop.
    const std::string noXml(100000, 'x');
    // An empty file that exists is treated like any other unreadable one and left alone; only
    // where no file exists does a save start afresh.
    const Case cases[] = {
        {"<sync rows=\"2048\"><tracks><track name=\"x\"><key row=\"1\"", "line 1"},
        {"<demo><tracks/></demo>", "its root is demo, neither sync nor tracks"},
        {"", "line 1"},
        {noXml.c_str(), "line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string content = c.content;
        const std::string path = Write(content);
        SyncTracks tracks;
        tracks.Add("x");
        tracks.SetKey(0, {1, 2.0f, SyncInterpolation::kLinear});
        std::string error;
        EXPECT_FALSE(WriteSyncFile(path, tracks, error));
        EXPECT_EQ(error.rfind(path + ": left as it is, as it does not read as a sync editor's "
                                     "file: ",
                              0),
                  0u)
            << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(Contents(path), content);
        EXPECT_EQ(std::distance(fs::directory_iterator(directory_), fs::directory_iterator()), 1);
    }
}

// Without a file the save writes the editor's form, with the rows the
// editor shows or the more that the keys need.
TEST_F(SyncFileTest, ASaveWithoutAFileWritesTheEditorsForm)
{
    struct Case {
        uint32_t lastRow;
        const char* rows;
    };
    // Rows count from 0, so row 127 is the last that fits in 128 rows, and row 128 needs 129.
    for (const Case c : {Case{5, "128"}, Case{127, "128"}, Case{128, "129"}, Case{4000, "4001"}}) {
        SCOPED_TRACE(c.rows);
        // A file left by the preceding round would be merged into rather than written anew, and
        // its row count could carry over.
        fs::remove(Path());
        SyncTracks tracks;
        tracks.Add("x");
        tracks.SetKey(0, {c.lastRow, 2.0f, SyncInterpolation::kLinear});
        std::string error;
        ASSERT_TRUE(WriteSyncFile(Path(), tracks, error)) << error;
        // The comparison starts from a file without tracks. The written track x is missing there,
        // so it is stripped whole, which must leave an empty tracks element under sync with just
        // the rows attribute.
        const std::string empty = "<sync><tracks/></sync>";
        EXPECT_TRUE(SameBeyondOurKeys(empty, Contents(Path()), tracks, c.rows));
        SyncTracks read;
        read.Add("x");
        ASSERT_TRUE(ReadSyncFile(Path(), read, error)) << error;
        ExpectSameKeys(read.Keys(0), tracks.Keys(0));
    }
}

}  // namespace
