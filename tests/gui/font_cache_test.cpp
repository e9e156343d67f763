// The shared fonts: reference counts, the limit of 32, and the defaults.

#include "basic_exception.h"
#include "font_cache.h"
#include "freetype_library.h"
#include "gui_font.h"
#include "gui_recorded_fixture.h"
#include "gui_widgets.h"

namespace {

class FontCacheTest : public RecordedGUITest {
protected:
    // Makes the relative name below resolve for as long as the test runs.
    FontWorkingDirectory directory;
    const String serif{"FreeSerif.ttf"};
};

TEST_F(FontCacheTest, SameNameAndSizeShareOneFont)
{
    // Taken as a baseline, so the test checks that the atlas count comes back to it and does not
    // assume zero.
    const int32_t atlases = FreeTypeAtlasCount();
    GUIFont* first = Painter().AcquireFont(serif, 16);
    GUIFont* second = Painter().AcquireFont(serif, 16);
    EXPECT_EQ(first, second);
    // The second request adds a reference instead of a font, so it takes two releases to empty the
    // cache and free the atlas.
    EXPECT_EQ(CachedFontReferences(first), 2);
    EXPECT_EQ(CachedFontCount(), 1);
    Painter().ReleaseFont(first);
    EXPECT_EQ(CachedFontCount(), 1);
    Painter().ReleaseFont(first);
    EXPECT_EQ(CachedFontCount(), 0);
    EXPECT_EQ(FreeTypeAtlasCount(), atlases);
    Painter().ReleaseFont(first);  // no longer cached: ignored
    Painter().ReleaseFont(nullptr);
    EXPECT_EQ(CachedFontCount(), 0);
}

// The last entry fills the gap: a, b, c becomes c, b. Indices into the cache are therefore not
// stable across a release.
TEST_F(FontCacheTest, ReleasingTheFirstOfThreeMovesTheThirdIntoItsPlace)
{
    GUIFont* a = Painter().AcquireFont(serif, 10);
    GUIFont* b = Painter().AcquireFont(serif, 11);
    GUIFont* c = Painter().AcquireFont(serif, 12);
    Painter().ReleaseFont(a);
    EXPECT_EQ(CachedFontAt(0), c);
    EXPECT_EQ(CachedFontAt(1), b);
    EXPECT_EQ(CachedFontAt(2), nullptr);
    Painter().ReleaseFont(b);
    Painter().ReleaseFont(c);
}

TEST_F(FontCacheTest, ThirtyThirdFontIsRefused)
{
    std::vector<GUIFont*> fonts;
    // Each size is a different key, so these requests fill all 32 places.
    for (int size = 1; size <= 32; ++size) {
        fonts.push_back(Painter().AcquireFont(serif, size));
    }
    try {
        Painter().AcquireFont(serif, 33);
        ADD_FAILURE() << "a 33rd font was accepted";
    } catch (const BasicException& e) {
        EXPECT_STREQ(e.Message(), "Too much fonts used simultaneously!\n");
    }
    // A full cache still serves a font it already holds, as that needs no new place. Size 7 is at
    // index 6 because the sizes start at 1.
    EXPECT_EQ(Painter().AcquireFont(serif, 7), fonts[6]);
    EXPECT_EQ(CachedFontReferences(fonts[6]), 2);
    // Gives back the extra reference, so that the loop below brings each font to zero.
    Painter().ReleaseFont(fonts[6]);
    for (GUIFont* font : fonts) {
        Painter().ReleaseFont(font);
    }
    EXPECT_EQ(CachedFontCount(), 0);
}

TEST_F(FontCacheTest, FailedLoadLeavesTheCacheUnchanged)
{
    GUIFont* kept = Painter().AcquireFont(serif, 16);
    // A missing file and a size of zero both throw, and neither may leave a half-made entry
    // behind.
    EXPECT_THROW(Painter().AcquireFont(String("nothere.ttf"), 16), BasicException);
    EXPECT_THROW(Painter().AcquireFont(serif, 0), BasicException);
    EXPECT_EQ(CachedFontCount(), 1);
    EXPECT_EQ(CachedFontAt(0), kept);
    Painter().ReleaseFont(kept);
}

// Both names open the same file, but the cache compares the text and not the file, so it keeps two
// fonts.
TEST_F(FontCacheTest, NamesAreComparedByteForByte)
{
    GUIFont* plain = Painter().AcquireFont(serif, 16);
    GUIFont* viaPath = Painter().AcquireFont(String("./FreeSerif.ttf"), 16);
    EXPECT_NE(plain, viaPath);
    EXPECT_EQ(CachedFontCount(), 2);
    Painter().ReleaseFont(plain);
    Painter().ReleaseFont(viaPath);
}

TEST_F(FontCacheTest, PainterSetsTheDefaults)
{
    Painter().SetDefaultFontSize(16);
    EXPECT_EQ(Painter().GetDefaultFontSize(), 16);
    // The default size belongs to the painter: a new one starts at 14 again and the 16 set above
    // is gone.
    SetPainter(new GUIPainter());
    EXPECT_EQ(Painter().GetDefaultFontSize(), 14);
    EXPECT_TRUE(Painter().GetDefaultFontName() == String("FreeSerif.ttf"));
}

// The toolkit's first text widget is where a missing font shows.
TEST(MissingFontTest, FirstTextWidgetThrowsTheOpeningError)
{
    // This test has no fixture, so it installs the recorder, the state cache and the painter by
    // hand, and uninstalls the last two at the end.
    StartGLRecording();
    GLStateCache cache(320, 240);
    InstallGLState(&cache);
    SetPainter(new GUIPainter());
    {
        // With false the directory does not hold the font file.
        FontWorkingDirectory empty(false);
        try {
            GUILabel label(nullptr, 0, 0, 1, String("text"), 0xFFFFFFFF);
            ADD_FAILURE() << "the label was built without its font";
        } catch (const BasicException& e) {
            EXPECT_STREQ(e.Message(), "Error 1 during opening of font FreeSerif.ttf!\n");
        }
    }
    EXPECT_EQ(CachedFontCount(), 0);
    SetPainter(nullptr);
    // The cache is a local object, so it must be uninstalled before it goes out of scope.
    InstallGLState(nullptr);
}

}  // namespace
