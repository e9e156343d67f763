/*
 * Compares one fixed old description with variants of it, written to scratch files, and checks the
 * exact lines that DescriptionDifferences returns. Each description has two tracks with one
 * Make3DGroup event each, differing in name, second word, parent and times. Since the last track
 * runs first, the file's first group is event 1 in the messages. The remaining tests leave the
 * catalogue out, or pass a file whose name is not that of a catalogue.
 */
#include "description_diff.h"

#include "basic_exception.h"

#include <gtest/gtest.h>

#ifndef KELVANE_CATALOGUE
#error KELVANE_CATALOGUE must name the Kelvane effect catalogue
#endif

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A scratch description file, removed with the object.
class DescriptionFile {
public:
    explicit DescriptionFile(const std::string& body)
    {
        // mkstemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char name[] = "/tmp/description_diff_XXXXXX";
        const int descriptor = mkstemp(name);
        // The descriptor is not needed: the file now exists under a unique name and is opened
        // again by that name.
        close(descriptor);
        path_ = name;
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before anyone reads it.
        std::ofstream(path_) << body;
    }
    ~DescriptionFile() { std::remove(path_.c_str()); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The times are attributes of the event, while name, x and parent are whole param elements. They
// become words 1, 2 and 10: seven fixed words stand between x and parent, and one follows, which
// makes 11.
std::string Group(const char* times, const char* name, const char* x, const char* parent)
{
    return std::string("<Track><Event LibraryFileName=\"Kelvane.so\" FunctionName=\"Make3DGroup\" ") +
           times + ">" + name + x +
           "<param type=\"const\" val=\"0\"/><param type=\"const\" val=\"0\"/>"
           "<param type=\"const\" val=\"0\"/><param type=\"const\" val=\"0\"/>"
           "<param type=\"const\" val=\"0\"/><param type=\"const\" val=\"100000\"/>"
           "<param type=\"const\" val=\"100000\"/>" +
           parent + "<param type=\"const\" val=\"0\"/></Event></Track>";
}

// The settings are the same in every description, so no line about settings is expected in these
// tests.
std::string Description(const std::string& tracks, const char* texts)
{
    return "<Demo><Settings RunningTime=\"4000\" UseOpenGL=\"true\" "
           "NumberOfInputSurfaces=\"0\" InputMusicFile=\"m.ogg\" AspectRatioX=\"4\" "
           "AspectRatioY=\"3\"/>" +
           tracks + "<Texts>" + texts + "</Texts></Demo>";
}

constexpr const char* kTimes = "StartTime=\"0\" EndTime=\"2000\"";
// The indices count from 0: inner is 1 and outer is 2. The first text fills index 0, which as a
// parent means the world and not a text.
constexpr const char* kTexts = "<Text>unused</Text><Text>inner</Text><Text>outer</Text>";
// The file's first track runs last: outer runs first, then inner in it.
const std::string kOld = Description(
    Group(kTimes, "<param type=\"const\" val=\"1\"/>",
          "<param type=\"multi\" interpol=\"lin\" val=\"0\"><seg time=\"2000\" val=\"1000\"/></param>",
          "<param type=\"const\" val=\"2\"/>") +
        Group(kTimes, "<param type=\"const\" val=\"2\"/>", "<param type=\"const\" val=\"5\"/>",
              "<param type=\"const\" val=\"0\"/>"),
    kTexts);

// The expected lines must be in the order in which they are reported: by event, then by word.
struct Case {
    const char* what;
    std::string description;
    std::vector<std::string> differences;
};

TEST(DescriptionDiff, FindsWhatChangesTheDemoAndOnlyThat)
{
    // Here outer is 1 and inner is 2, the reverse of kTexts, so a description using this list must
    // swap its name and parent numbers to stay the same demo.
    const char* reordered = "<Text>unused</Text><Text>outer</Text><Text>inner</Text>";
    const std::string word = "event 1 in run order (Make3DGroup of Kelvane.so), word ";
    // The ramps to 1000 and to 1001 over 2000 ms first differ at 1001 ms: 1001 * 1000 / 2000 is
    // 500.5, cut to 500, while 1001 * 1001 / 2000 is just over 501. At 1000 ms both still give
    // 500. A changed end time yields a single line, since the words are then not compared.
    const std::vector<Case> cases{
        {"the same demo, its texts in another order and its ramp as a segment curve",
         Description(Group(kTimes, "<param type=\"const\" val=\"2\"/>",
                           "<param start=\"0\" end=\"1000\"/>", "<param type=\"const\" val=\"1\"/>") +
                         Group(kTimes, "<param type=\"const\" val=\"1\"/>",
                               "<param type=\"const\" val=\"5\"/>",
                               "<param type=\"const\" val=\"0\"/>"),
                     reordered),
         {}},
        {"a value one word off at one time",
         Description(Group(kTimes, "<param type=\"const\" val=\"1\"/>",
                           "<param type=\"multi\" interpol=\"lin\" val=\"0\"><seg time=\"2000\" "
                           "val=\"1001\"/></param>",
                           "<param type=\"const\" val=\"2\"/>") +
                         Group(kTimes, "<param type=\"const\" val=\"2\"/>",
                               "<param type=\"const\" val=\"5\"/>",
                               "<param type=\"const\" val=\"0\"/>"),
                     kTexts),
         {word + "2: 500 in the old, 501 in the new at 1001 ms"}},
        {"another parent",
         Description(Group(kTimes, "<param type=\"const\" val=\"1\"/>",
                           "<param start=\"0\" end=\"1000\"/>", "<param type=\"const\" val=\"0\"/>") +
                         Group(kTimes, "<param type=\"const\" val=\"2\"/>",
                               "<param type=\"const\" val=\"5\"/>",
                               "<param type=\"const\" val=\"0\"/>"),
                     kTexts),
         {word + "10: \"outer\" in the old, (the world) in the new"}},
        {"another time",
         Description(Group("StartTime=\"0\" EndTime=\"2010\"", "<param type=\"const\" val=\"1\"/>",
                           "<param start=\"0\" end=\"1000\"/>", "<param type=\"const\" val=\"2\"/>") +
                         Group(kTimes, "<param type=\"const\" val=\"2\"/>",
                               "<param type=\"const\" val=\"5\"/>",
                               "<param type=\"const\" val=\"0\"/>"),
                     kTexts),
         {"event 1 in run order (Make3DGroup of Kelvane.so): 0 to 2000 ms in the old, 0 to "
          "2010 ms in the new"}},
        {"the tracks the other way round",
         Description(Group(kTimes, "<param type=\"const\" val=\"2\"/>",
                           "<param type=\"const\" val=\"5\"/>", "<param type=\"const\" val=\"0\"/>") +
                         Group(kTimes, "<param type=\"const\" val=\"1\"/>",
                               "<param start=\"0\" end=\"1000\"/>",
                               "<param type=\"const\" val=\"2\"/>"),
                     kTexts),
         {"event 0 in run order (Make3DGroup of Kelvane.so), word 1: \"outer\" in the old, "
          "\"inner\" in the new",
          "event 0 in run order (Make3DGroup of Kelvane.so), word 2: 5 in the old, 0 in the "
          "new at 0 ms",
          "event 0 in run order (Make3DGroup of Kelvane.so), word 10: (the world) in the old, "
          "\"outer\" in the new",
          word + "1: \"inner\" in the old, \"outer\" in the new",
          word + "2: 0 in the old, 5 in the new at 0 ms",
          word + "10: \"outer\" in the old, (the world) in the new"}},
    };
    const DescriptionFile before(kOld);
    for (const Case& c : cases) {
        // Each case gets a new file, which is removed at the end of its turn; the old description
        // stays for all of them.
        const DescriptionFile after(c.description);
        EXPECT_EQ(DescriptionDifferences(before.Path(), after.Path(), {KELVANE_CATALOGUE}),
                  c.differences)
            << c.what;
    }
}

TEST(DescriptionDiff, WithoutCataloguesNamesAreComparedByIndex)
{
    const DescriptionFile before(kOld);
    // This is the same demo with its texts reordered, as in the first case above, but now there is
    // no catalogue to say which words are names.
    const DescriptionFile after(Description(
        Group(kTimes, "<param type=\"const\" val=\"2\"/>", "<param start=\"0\" end=\"1000\"/>",
              "<param type=\"const\" val=\"1\"/>") +
            Group(kTimes, "<param type=\"const\" val=\"1\"/>", "<param type=\"const\" val=\"5\"/>",
                  "<param type=\"const\" val=\"0\"/>"),
        "<Text>unused</Text><Text>outer</Text><Text>inner</Text>"));
    const std::vector<std::string> differences =
        DescriptionDifferences(before.Path(), after.Path(), {});
    // The three are word 1 of both events and the parent of event 1. The parent of event 0 is 0 in
    // both descriptions. A wrong count ends the test before the first line is read.
    ASSERT_EQ(differences.size(), 3u);
    EXPECT_EQ(differences[0],
              "event 0 in run order (Make3DGroup of Kelvane.so), word 1: 2 in the old, 1 in the "
              "new at 0 ms");
}

TEST(DescriptionDiff, ACatalogueOfAnotherNameIsAnError)
{
    const DescriptionFile description(kOld);
    // The same valid description is given as old and new, so the exception comes from the third
    // argument: its name does not end in .effects.xml. Catalogues are read before the demos.
    EXPECT_THROW(DescriptionDifferences(description.Path(), description.Path(),
                                        {description.Path()}),
                 BasicException);
}

}  // namespace
