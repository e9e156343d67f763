/*
 * Tests the life of effect libraries and surfaces in a Demo: loading modules and binding their
 * functions, matching events to declarations, creating surfaces, then initialising, quitting and
 * unloading. Most tests build a Demo by hand, call one or two of these steps and compare exact
 * messages, pointers or recorded calls. The order matters in use: functions are bound by loading
 * before events can be matched to them, and libraries are initialised after loading. Small guard
 * classes restore the working directory and the environment, which the whole test process shares.
 */
#include "library_host.h"

#include "basic_exception.h"
#include "effect_library_support.h"
#include "log.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <utility>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Turns the outcome into a string, so that a test compares one value whether loading throws or
// not. The text in brackets stands for success and makes an expected failure that doesn't happen
// show up as a mismatch. Exceptions of other types pass through to GoogleTest.
std::string LoadFailure(Demo& demo)
{
    try {
        LoadLibraries(demo);
    } catch (const BasicException& e) {
        return e.Message();
    }
    return "(loaded)";
}

// The counterpart of LoadFailure for matching, which works on declarations and so can also run on
// a Demo whose libraries were never loaded.
std::string MatchFailure(Demo& demo)
{
    try {
        MatchEvents(demo);
    } catch (const BasicException& e) {
        return e.Message();
    }
    return "(matched)";
}

bool IsLoaded(const std::string& path)
{
    // RTLD_NOLOAD makes dlopen return a handle just when the module is already in the process, and
    // never load it.
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    // A successful dlopen adds a reference even with RTLD_NOLOAD. Without this dlclose the
    // question itself would keep the module loaded and a later check would fail.
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

struct LoadFailureCase {
    const char* library;  // test library name, or a path that does not exist
    const char* declared;  // one declared function
    // Doubles as the switch between the two kinds of failure: with a name the file opens but lacks
    // that function, with null the file can't be opened.
    const char* missingName;  // the name in the message; null: the file itself
};

void PrintTo(const LoadFailureCase& c, std::ostream* out)
{
    *out << c.library << " declaring " << c.declared;
}

class LoadFailureTest : public testing::TestWithParam<LoadFailureCase> {};

TEST_P(LoadFailureTest, NamesWhatIsMissingAndKeepsEarlierLibrariesBound)
{
    const LoadFailureCase& c = GetParam();
    // A leading slash marks a complete path that is used as it stands; other names are resolved in
    // the folder of the test libraries.
    const std::string path = c.library[0] == '/' ? c.library : EffectLibPath(c.library);
    Demo demo;
    demo.libraries.push_back(MakeLibrary(EffectLibPath("recorder"), {"Effect1"}));
    demo.libraries.push_back(MakeLibrary(path, {c.declared}));

    const std::string expected =
        c.missingName ? "Couldn't load function '" + std::string(c.missingName) +
                            "' from library '" + path + "'!\n"
                      : "Couldn't load library '" + path + "'!\n";
    EXPECT_EQ(LoadFailure(demo), expected);
    // The first library was bound before the second one failed, and the exception must not undo
    // that.
    EXPECT_NE(demo.libraries[0].module, nullptr);
    EXPECT_NE(demo.libraries[0].functions[0].function, nullptr);
    EXPECT_NE(demo.libraries[0].beginNewFrame, nullptr);
    // A missing function is noticed after the file has been opened, so the module stays set in
    // that case. It is null when the file itself couldn't be loaded.
    EXPECT_EQ(demo.libraries[1].module != nullptr, c.missingName != nullptr);
}

// The three entry points are each missing once, from a library that stands for that case. The last
// case has the entry points but lacks the declared function.
INSTANTIATE_TEST_SUITE_P(
    Host, LoadFailureTest,
    testing::Values(LoadFailureCase{"/nonexistent/missing.so", "Present", nullptr},
                    LoadFailureCase{"noinit", "Present", "Morvex_Init"},
                    LoadFailureCase{"noquit", "Present", "Morvex_Quit"},
                    LoadFailureCase{"nobegin", "Present", "Morvex_BeginNewFrame"},
                    LoadFailureCase{"recorder", "NotExported", "NotExported"}));

// Restores the working directory at the end of a test that changes it.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& path)
    {
        // An empty saved_ records that the old directory is unknown, and the destructor then
        // leaves the working directory alone.
        if (!getcwd(saved_, sizeof saved_))
            saved_[0] = '\0';
        changed_ = chdir(path.c_str()) == 0;
    }
    ~WorkingDirectory()
    {
        // A destructor can't report through an exception, so a failed return is printed instead.
        if (saved_[0] && chdir(saved_) != 0)
            std::perror("chdir");
    }
    // The constructor doesn't throw when chdir fails. Tests assert this first, since relative
    // names would otherwise be looked up in the wrong folder.
    bool Changed() const { return changed_; }

private:
    char saved_[PATH_MAX];
    bool changed_ = false;
};

// Sets MORVEX_LIBRARY_PATH for a test, or unsets it, and restores it after.
class LibraryPathVariable {
public:
    explicit LibraryPathVariable(const char* value)
    {
        // The value is copied into a string because the pointer from getenv may become invalid
        // once setenv or unsetenv changes the variable.
        if (const char* old = std::getenv(kName))
            saved_ = old;
        if (value)
            setenv(kName, value, 1);
        else
            unsetenv(kName);
    }
    // A variable that was unset is removed again rather than set to an empty text; the optional
    // keeps these two states apart.
    ~LibraryPathVariable()
    {
        if (saved_)
            setenv(kName, saved_->c_str(), 1);
        else
            unsetenv(kName);
    }

private:
    static constexpr const char* kName = "MORVEX_LIBRARY_PATH";
    std::optional<std::string> saved_;
};

// Every "{dir}" in text replaced by dir, "{beside}" by lib/morvex beside the
// folder of the running test program.
std::string Expand(std::string text, const std::string& dir)
{
    // On Linux this link leads to the running program. Taking the parent twice drops the file name
    // and its folder: /build/bin/tests gives /build/lib/morvex.
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe");
    const std::string beside = (program.parent_path().parent_path() / "lib/morvex").string();
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"{dir}", dir},
                                     std::pair<std::string, std::string>{"{beside}", beside}}) {
        // The search resumes at the start of the inserted text, so a value must not contain its
        // own key or the loop wouldn't end.
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at))
            text.replace(at, key.size(), value);
    }
    return text;
}

// One lookup and the log expected from it. The texts may hold the placeholders of Expand, since
// the folder is made at run time and its name isn't known when the table is written.
struct LoadReasonCase {
    const char* name;
    const char* fileName;     // as the description gives it
    const char* libraryPath;  // MORVEX_LIBRARY_PATH; null: unset
    const char* reason;       // the loader's reason as logged
    const char* places;       // the places tried as logged
};

void PrintTo(const LoadReasonCase& c, std::ostream* out)
{
    *out << c.name;
}

class LoadReasonTest : public testing::TestWithParam<LoadReasonCase> {};

// The loader's reason comes first in the log, then the places tried, then
// the host's own message.
TEST_P(LoadReasonTest, IsLoggedWithThePlacesTriedBeforeTheMessage)
{
    const LoadReasonCase& c = GetParam();
    // A demo's directory with a text file and a library whose dependency is
    // out of reach, and a library folder with another text file.
    char pattern[] = "/tmp/morvex_libs_XXXXXX";
    // mkdtemp replaces the six X in the array with a unique ending, which is why pattern is a
    // writable array and dir is copied from it afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    // At 201 bytes the file is longer than an ELF header, so the loader complains about an invalid
    // header and not about a file that is too short.
    std::ofstream(dir + "/not_elf.so") << std::string(200, '#') << "\n";
    ASSERT_EQ(mkdir((dir + "/extra").c_str(), 0700), 0);
    std::ofstream(dir + "/extra/broken.so") << std::string(200, '#') << "\n";
    // The link makes the library visible under a bare name in the demo's directory while the real
    // file stays where it is.
    ASSERT_EQ(symlink(EffectLibPath("needs_unfindable").c_str(),
                      (dir + "/needs_unfindable.so").c_str()),
              0);
    // The log lies outside dir, so it can still be read after dir has been removed.
    TempFile log;
    ASSERT_TRUE(OpenLog(log.Path().c_str()));
    std::string message;
    {
        // The string from Expand lives until the end of this declaration, long enough for the
        // constructor to hand it to setenv, which copies it.
        const LibraryPathVariable variable(
            c.libraryPath ? Expand(c.libraryPath, dir).c_str() : nullptr);
        // The inner block ends the change of directory and variable before the folder is removed,
        // so the process doesn't stand in a deleted directory.
        WorkingDirectory directory(dir);
        ASSERT_TRUE(directory.Changed());
        Demo demo;
        demo.libraries.push_back(MakeLibrary(c.fileName, {}));
        message = LoadFailure(demo);
    }
    CloseLog();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(message, "Couldn't load library '" + std::string(c.fileName) + "'!\n");
    // The whole log is compared, with the placeholders filled in after the parts are joined, so
    // that one call serves both the reason and the places.
    EXPECT_EQ(ReadFileText(log.Path()),
              Expand(std::string(c.reason) + "\nPlaces tried for '" + c.fileName +
                         "': " + c.places + "\n",
                     dir));
}

// The order of places is the working directory, the system's path, the folders of the variable,
// then the folder beside the program. A reason from a file that exists wins over later places that
// merely lack it, as with not_elf.so. In /nonexistent/a::/nonexistent/b/ the empty entry is
// skipped and the final slash isn't doubled. A name that contains a slash is tried at that one
// place.
INSTANTIATE_TEST_SUITE_P(
    Host, LoadReasonTest,
    testing::Values(
        LoadReasonCase{"NotAnElfFile", "not_elf.so", nullptr,
                       "Failed loading ./not_elf.so: ./not_elf.so: invalid ELF header",
                       "./not_elf.so, the system's library path, {beside}/not_elf.so"},
        LoadReasonCase{"MissingDependency", "needs_unfindable.so", "{dir}/extra",
                       "Failed loading ./needs_unfindable.so: libunfindable.so: cannot "
                       "open shared object file: No such file or directory",
                       "./needs_unfindable.so, the system's library path, "
                       "{dir}/extra/needs_unfindable.so, {beside}/needs_unfindable.so"},
        LoadReasonCase{"NowhereToBeFound", "nowhere.so", "/nonexistent/a::/nonexistent/b/",
                       "Failed loading nowhere.so: nowhere.so: cannot open shared "
                       "object file: No such file or directory",
                       "./nowhere.so, the system's library path, /nonexistent/a/nowhere.so, "
                       "/nonexistent/b/nowhere.so, {beside}/nowhere.so"},
        LoadReasonCase{"NotAnElfFileInALibraryFolder", "broken.so", "/nonexistent:{dir}/extra",
                       "Failed loading {dir}/extra/broken.so: {dir}/extra/broken.so: invalid "
                       "ELF header",
                       "./broken.so, the system's library path, /nonexistent/broken.so, "
                       "{dir}/extra/broken.so, {beside}/broken.so"},
        LoadReasonCase{"APathIsLookedForOnlyThere", "extra/nowhere.so", "{dir}/extra",
                       "Failed loading extra/nowhere.so: extra/nowhere.so: cannot open shared "
                       "object file: No such file or directory",
                       "extra/nowhere.so"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadLibrariesTest, FindsABareFileNameInTheFoldersOfTheLibraryPathVariable)
{
    char pattern[] = "/tmp/morvex_libs_XXXXXX";
    // The new folder is empty. Working from there rules out a find in the current directory and
    // leaves the variable to supply the library.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    {
        // The first folder doesn't exist, which shows that the search goes on to the next entry
        // instead of giving up.
        const LibraryPathVariable variable(
            (std::string("/nonexistent:") + MORVEX_EFFECT_LIBS_DIR).c_str());
        WorkingDirectory directory(pattern);
        ASSERT_TRUE(directory.Changed());
        Demo demo;
        demo.libraries.push_back(MakeLibrary("recorder.so", {"Effect1"}));
        LoadLibraries(demo);
        EXPECT_NE(demo.libraries[0].functions[0].function, nullptr);
        // Asking by the full path confirms that the module came from the folder named in the
        // variable.
        EXPECT_TRUE(IsLoaded(EffectLibPath("recorder")));
        UnloadLibraries(demo);
    }
    // rmdir removes empty folders only, which is enough because nothing was written here. It runs
    // after the guards have left the folder.
    rmdir(pattern);
}

TEST(LoadLibrariesTest, BindsEntryPointsAndDeclaredFunctionsToTheModuleExports)
{
    Demo demo;
    // The functions are declared in an order unlike that of their numbers, so a binding by
    // position would be noticed.
    demo.libraries.push_back(MakeLibrary(EffectLibPath("recorder"), {"Effect3", "Effect0"}));
    LoadLibraries(demo);

    const EffectLibrary& library = demo.libraries[0];
    ASSERT_NE(library.module, nullptr);
    // dlsym on the same handle gives the address the host should have stored. It returns an object
    // pointer, so the function pointers are cast for the comparison.
    EXPECT_EQ(reinterpret_cast<void*>(library.init), dlsym(library.module, "Morvex_Init"));
    EXPECT_EQ(reinterpret_cast<void*>(library.quit), dlsym(library.module, "Morvex_Quit"));
    EXPECT_EQ(reinterpret_cast<void*>(library.beginNewFrame),
              dlsym(library.module, "Morvex_BeginNewFrame"));
    EXPECT_EQ(reinterpret_cast<void*>(library.functions[0].function),
              dlsym(library.module, "Effect3"));
    EXPECT_EQ(reinterpret_cast<void*>(library.functions[1].function),
              dlsym(library.module, "Effect0"));
}

TEST(LoadLibrariesTest, FindsABareFileNameInTheWorkingDirectory)
{
    WorkingDirectory directory(MORVEX_EFFECT_LIBS_DIR);
    ASSERT_TRUE(directory.Changed());
    Demo demo;
    demo.libraries.push_back(MakeLibrary("recorder.so", {"Effect1"}));
    LoadLibraries(demo);
    EXPECT_NE(demo.libraries[0].functions[0].function, nullptr);
}

TEST(LoadLibrariesTest, FindsABareFileNameOnTheSystemSearchPathNext)
{
    // The C maths library is found, and then lacks the first entry point.
    Demo demo;
    // The message speaks of a function and not of the library, which proves that the file was
    // found. It also shows that Morvex_Init is looked up before the other entry points.
    demo.libraries.push_back(MakeLibrary("libm.so.6", {}));
    EXPECT_EQ(LoadFailure(demo), "Couldn't load function 'Morvex_Init' from library 'libm.so.6'!\n");
}

TEST(LoadLibrariesTest, ALongFileNameIsCutToTheMessageBuffer)
{
    const std::string path = "/nonexistent/" + std::string(600, 'x') + ".so";
    Demo demo;
    demo.libraries.push_back(MakeLibrary(path, {}));
    const std::string message = LoadFailure(demo);
    EXPECT_EQ(message.size(), BasicException::kMessageSize - 1);
    // The path has 13 + 600 + 3 = 616 characters and the text before it 23, so the cut falls
    // inside the path. Of 511 characters, 488 are left for it, and the closing quote and
    // exclamation mark are lost.
    EXPECT_EQ(message, ("Couldn't load library '" + path).substr(0, 511));
}

// The dynamic loader keeps one module for a file that is opened twice and counts the references.
// Each element therefore has to be closed for itself, or the module would stay in the process.
TEST(LoadLibrariesTest, AFileNamedTwiceIsLoadedAndUnloadedOncePerElement)
{
    const std::string path = EffectLibPath("recorder");
    Demo demo;
    demo.libraries.push_back(MakeLibrary(path, {"Effect1"}));
    demo.libraries.push_back(MakeLibrary(path, {"Effect2", "Effect1"}));
    demo.tracks.resize(1);
    demo.tracks[0].events.push_back(MakeEvent(demo.paramArena, path, "Effect2", 0, 10));
    demo.tracks[0].events.push_back(MakeEvent(demo.paramArena, path, "Effect1", 20, 30));
    LoadLibraries(demo);
    MatchEvents(demo);

    EXPECT_NE(demo.libraries[0].module, nullptr);
    EXPECT_NE(demo.libraries[1].module, nullptr);
    // The first element has the right file name but doesn't declare Effect2, so the search
    // continues to the second.
    EXPECT_EQ(demo.tracks[0].events[0].function, demo.libraries[1].functions[0].function);
    // Both elements declare Effect1 and hold the same address, as they share one module. Which of
    // them was chosen is shown with fake functions in MatchEventsTest.
    EXPECT_EQ(demo.tracks[0].events[1].function, demo.libraries[0].functions[0].function);

    UnloadLibraries(demo);
    EXPECT_EQ(demo.libraries[0].module, nullptr);
    EXPECT_EQ(demo.libraries[1].module, nullptr);
    // This fails if even one of the two references is still held.
    EXPECT_FALSE(IsLoaded(path));
}

TEST(UnloadLibrariesTest, UnloadsEveryModuleAndClearsItsHandle)
{
    Demo demo;
    demo.libraries.push_back(MakeLibrary(EffectLibPath("recorder"), {}));
    demo.libraries.push_back(MakeLibrary(EffectLibPath("plain"), {}));
    LoadLibraries(demo);
    // Without this check the two IsLoaded tests at the end would also pass if the module had never
    // been loaded.
    ASSERT_TRUE(IsLoaded(EffectLibPath("plain")));

    UnloadLibraries(demo);
    for (const EffectLibrary& library : demo.libraries)
        EXPECT_EQ(library.module, nullptr);
    EXPECT_FALSE(IsLoaded(EffectLibPath("recorder")));
    EXPECT_FALSE(IsLoaded(EffectLibPath("plain")));
}

// Matching works on the declarations alone; distinct fake functions show
// which declaration an event received.
bool FirstFunction(EventState*, void**) { return true; }
// Returns the same as the other two; the address is what tells them apart.
bool SecondFunction(EventState*, void**) { return true; }
bool ThirdFunction(EventState*, void**) { return true; }

// Builds a library with one declaration that is already bound to the given function. No module is
// opened, so file names such as a.so needn't exist.
EffectLibrary DeclaredLibrary(const std::string& fileName, const char* name,
                              EffectFunction function)
{
    EffectLibrary library = MakeLibrary(fileName, {name});
    library.functions[0].function = function;
    return library;
}

TEST(MatchEventsTest, TakesTheFirstLibraryWithTheFileNameThatDeclaresTheFunction)
{
    Demo demo;
    demo.libraries.push_back(DeclaredLibrary("a.so", "Other", FirstFunction));
    demo.libraries.push_back(DeclaredLibrary("b.so", "Effect", SecondFunction));
    demo.libraries.push_back(DeclaredLibrary("a.so", "Effect", ThirdFunction));
    demo.libraries.push_back(DeclaredLibrary("a.so", "Effect", FirstFunction));
    // Track 0 stays empty, so matching has to pass over it and reach the events of track 1.
    demo.tracks.resize(2);
    demo.tracks[1].events.push_back(MakeEvent(demo.paramArena, "a.so", "Effect", 0, 10));
    demo.tracks[1].events.push_back(MakeEvent(demo.paramArena, "b.so", "Effect", 20, 30));
    demo.tracks[1].events.push_back(MakeEvent(demo.paramArena, "a.so", "Other", 40, 50));

    MatchEvents(demo);
    // The library at index 0 has the right file but declares Other, and index 1 has the right
    // function in another file. Index 2 fits both and wins over index 3, which would fit as well.
    EXPECT_EQ(demo.tracks[1].events[0].function, &ThirdFunction);
    EXPECT_EQ(demo.tracks[1].events[1].function, &SecondFunction);
    EXPECT_EQ(demo.tracks[1].events[2].function, &FirstFunction);
}

struct MatchFailureCase {
    const char* eventLibrary;
    const char* eventFunction;
};

void PrintTo(const MatchFailureCase& c, std::ostream* out)
{
    *out << c.eventFunction << " in " << c.eventLibrary;
}

class MatchFailureTest : public testing::TestWithParam<MatchFailureCase> {};

TEST_P(MatchFailureTest, NamesTheEventItsTrackAndWhatItAskedFor)
{
    const MatchFailureCase& c = GetParam();
    Demo demo;
    demo.libraries.push_back(DeclaredLibrary("a.so", "Effect", FirstFunction));
    // Track 0 matches, track 1 is empty and track 2 fails at its second event. The message counts
    // from zero, so it has to say event 1 and track 2; different numbers reveal a mix-up of the
    // two.
    demo.tracks.resize(3);
    demo.tracks[0].events.push_back(MakeEvent(demo.paramArena, "a.so", "Effect", 0, 10));
    demo.tracks[2].events.push_back(MakeEvent(demo.paramArena, "a.so", "Effect", 0, 10));
    demo.tracks[2].events.push_back(
        MakeEvent(demo.paramArena, c.eventLibrary, c.eventFunction, 20, 30));

    EXPECT_EQ(MatchFailure(demo), "Couldn't match event 1's function '" +
                                      std::string(c.eventFunction) + "' for library '" +
                                      c.eventLibrary + "' to available libraries in track 2");
    // Events matched before the failure keep their function, as matching doesn't roll back.
    EXPECT_EQ(demo.tracks[2].events[0].function, &FirstFunction);
}

// Both names are compared exactly: a change of case, a trailing space or a leading ./ is enough to
// prevent a match, even where the file would be the same on disk.
INSTANTIATE_TEST_SUITE_P(Host, MatchFailureTest,
                         testing::Values(MatchFailureCase{"a.so", "Undeclared"},
                                         MatchFailureCase{"b.so", "Effect"},
                                         MatchFailureCase{"a.so", "effect"},
                                         MatchFailureCase{"A.so", "Effect"},
                                         MatchFailureCase{"a.so", "Effect "},
                                         MatchFailureCase{"./a.so", "Effect"}));

// An empty track gives no error of its own, so the message names track 1. Matching stops at the
// first failure and never reports track 2.
TEST(MatchEventsTest, WithoutLibrariesTheFirstEventOfTheFirstTrackWithEventsFails)
{
    Demo demo;
    demo.tracks.resize(3);
    demo.tracks[1].events.push_back(MakeEvent(demo.paramArena, "a.so", "Effect", 0, 10));
    demo.tracks[2].events.push_back(MakeEvent(demo.paramArena, "a.so", "Effect", 0, 10));
    EXPECT_EQ(MatchFailure(demo),
              "Couldn't match event 0's function 'Effect' for library 'a.so' to available "
              "libraries in track 1");
}

// The library exports Effect2, which another test loads by declaration. Here it isn't declared,
// and matching consults the declarations instead of the module.
TEST(MatchEventsTest, AFunctionExportedButNotDeclaredDoesNotMatch)
{
    const std::string path = EffectLibPath("recorder");
    Demo demo;
    demo.libraries.push_back(MakeLibrary(path, {"Effect1"}));
    demo.tracks.resize(1);
    demo.tracks[0].events.push_back(MakeEvent(demo.paramArena, path, "Effect2", 0, 10));
    LoadLibraries(demo);
    EXPECT_EQ(MatchFailure(demo), "Couldn't match event 0's function 'Effect2' for library '" +
                                      path + "' to available libraries in track 0");
}

struct SurfaceFormat {
    int bitsPerPixel;
    Uint32 red, green, blue, alpha;
};

void PrintTo(const SurfaceFormat& format, std::ostream* out)
{
    *out << format.bitsPerPixel << " bits per pixel";
}

class CreateSurfacesTest : public testing::TestWithParam<SurfaceFormat> {};

TEST_P(CreateSurfacesTest, MakesSoftwareSurfacesOfTheSizeInTheScreenFormat)
{
    const SurfaceFormat& f = GetParam();
    // The screen supplies the pixel format alone. Its size of 8 x 8 differs from the requested 40
    // x 30, so a size taken from the wrong source would show.
    SDL_Surface* screen =
        SDL_CreateRGBSurface(0, 8, 8, f.bitsPerPixel, f.red, f.green, f.blue, f.alpha);
    ASSERT_NE(screen, nullptr);
    Demo demo;
    demo.settings.inputSurfaceCount = 3;
    demo.outputSurfaceCount = 2;

    CreateSurfaces(demo, 40, 30, screen);
    ASSERT_EQ(demo.inputSurfaces.size(), 3u);
    ASSERT_EQ(demo.outputSurfaces.size(), 2u);
    // A copy of the pointers for one common loop. The demo still owns the surfaces, and
    // FreeSurfaces releases them.
    std::vector<SDL_Surface*> all = demo.inputSurfaces;
    all.insert(all.end(), demo.outputSurfaces.begin(), demo.outputSurfaces.end());
    for (SDL_Surface* surface : all) {
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->w, 40);
        EXPECT_EQ(surface->h, 30);
        EXPECT_EQ(surface->flags & SDL_HWSURFACE, 0u);
        EXPECT_EQ(surface->format->BitsPerPixel, f.bitsPerPixel);
        EXPECT_EQ(surface->format->Rmask, f.red);
        EXPECT_EQ(surface->format->Gmask, f.green);
        EXPECT_EQ(surface->format->Bmask, f.blue);
        EXPECT_EQ(surface->format->Amask, f.alpha);
    }
    FreeSurfaces(demo);
    EXPECT_TRUE(demo.inputSurfaces.empty());
    EXPECT_TRUE(demo.outputSurfaces.empty());
    SDL_FreeSurface(screen);
}

// The second format swaps red and blue and adds alpha, which catches fixed masks. The third packs
// 5, 6 and 5 bits into 16.
INSTANTIATE_TEST_SUITE_P(
    Host, CreateSurfacesTest,
    testing::Values(SurfaceFormat{32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0},
                    SurfaceFormat{32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},
                    SurfaceFormat{16, 0xF800, 0x07E0, 0x001F, 0}));

#if defined(__SANITIZE_ADDRESS__)
// By default the address sanitizer ends the program at an impossible allocation instead of letting
// it return null, so the failure path can't be reached there.
constexpr bool kHugeAllocationsAbort = true;
#else
constexpr bool kHugeAllocationsAbort = false;
#endif

// Real SDL, asked for an output surface it cannot make (the input surfaces,
// bounded by their budget, are refused before that).
TEST(CreateSurfacesTest, AnOutputSurfaceThatCannotBeCreatedIsNamed)
{
    if (kHugeAllocationsAbort)
        GTEST_SKIP() << "the address sanitizer stops at an impossible allocation";
    SDL_Surface* screen = SDL_CreateRGBSurface(0, 8, 8, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(screen, nullptr);
    Demo demo;
    demo.outputSurfaceCount = 2;
    std::string message;
    try {
        // At four bytes a pixel, a surface one pixel wide and INT_MAX high would need just under 8
        // GiB.
        CreateSurfaces(demo, 1, INT_MAX, screen);
    } catch (const BasicException& e) {
        message = e.Message();
    }
    EXPECT_EQ(message, "Couldn't create an output surface, probably out of memory");
    // The list stays empty after the exception, with no null entry for the surface that failed.
    EXPECT_TRUE(demo.outputSurfaces.empty());
    SDL_FreeSurface(screen);
}

struct SurfaceCountCase {
    const char* name;
    uint32_t count;
    int width, height, bitsPerPixel;
    const char* refusal;  // null: the surfaces are made
};

void PrintTo(const SurfaceCountCase& c, std::ostream* out)
{
    *out << c.name;
}

class InputSurfaceLimitTest : public testing::TestWithParam<SurfaceCountCase> {};

// The limit is checked before anything is allocated, so that a count far
// beyond memory fails at once instead of bringing the machine down.
TEST_P(InputSurfaceLimitTest, RefusesMoreThanTheMemoryBudgetHolds)
{
    const SurfaceCountCase& c = GetParam();
    // Zero masks let SDL pick its usual ones for the depth. The limit depends on the bits per
    // pixel, not on the channel layout.
    SDL_Surface* screen = SDL_CreateRGBSurface(0, 8, 8, c.bitsPerPixel, 0, 0, 0, 0);
    ASSERT_NE(screen, nullptr);
    Demo demo;
    demo.settings.inputSurfaceCount = c.count;
    demo.outputSurfaceCount = 2;
    std::string message;
    try {
        CreateSurfaces(demo, c.width, c.height, screen);
    } catch (const BasicException& e) {
        message = e.Message();
    }
    // An empty message means that nothing was thrown, which is the expectation when refusal is
    // null.
    EXPECT_EQ(message, c.refusal ? c.refusal : "");
    // A refusal leaves both lists empty: the outputs aren't made either, although their count is
    // small. Otherwise the full counts are expected.
    EXPECT_EQ(demo.inputSurfaces.size(), c.refusal ? 0u : c.count);
    EXPECT_EQ(demo.outputSurfaces.size(), c.refusal ? 0u : 2u);
    FreeSurfaces(demo);
    SDL_FreeSurface(screen);
}

// The budget is 1024 MiB = 1073741824 bytes. At 800 x 600 x 4 = 1920000 bytes a surface, 559 fit
// and 560 would need 1075200000. With 16 bits a surface takes 960000 bytes, so 1118 fit and 1119
// is refused. A count of -1 becomes 4294967295 in the unsigned field and has to be refused like
// other large counts.
INSTANTIATE_TEST_SUITE_P(
    Host, InputSurfaceLimitTest,
    testing::Values(
        SurfaceCountCase{"TwentyThousand", 20000, 800, 600, 32,
                         "Too many input surfaces: the demo asks for 20000, but at 800 x 600 "
                         "pixels of 32 bits at most 559 fit in the 1024 MiB allowed for them\n"},
        SurfaceCountCase{"MinusOne", static_cast<uint32_t>(-1), 800, 600, 32,
                         "Too many input surfaces: the demo asks for 4294967295, but at 800 x 600 "
                         "pixels of 32 bits at most 559 fit in the 1024 MiB allowed for them\n"},
        SurfaceCountCase{"OneMoreThanFits", 560, 800, 600, 32,
                         "Too many input surfaces: the demo asks for 560, but at 800 x 600 "
                         "pixels of 32 bits at most 559 fit in the 1024 MiB allowed for them\n"},
        SurfaceCountCase{"SmallerPixelsFitMore", 1119, 800, 600, 16,
                         "Too many input surfaces: the demo asks for 1119, but at 800 x 600 "
                         "pixels of 16 bits at most 1118 fit in the 1024 MiB allowed for them\n"},
        SurfaceCountCase{"AFew", 3, 320, 240, 32, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives a test an open log and a record file. The test libraries write their calls to the record
// file, whose path they get from an environment variable, so the member must exist before a
// library runs.
class InitLibrariesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(OpenLog(log_.Path().c_str())); }
    void TearDown() override { CloseLog(); }

    // The libraries declare no functions, so loading binds just the entry points. The Demo is
    // returned loaded but not initialised, which leaves that step to the test.
    Demo LoadedDemo(std::initializer_list<const char*> names)
    {
        Demo demo;
        for (const char* name : names)
            demo.libraries.push_back(MakeLibrary(EffectLibPath(name), {}));
        LoadLibraries(demo);
        return demo;
    }

    std::string LogText() const { return ReadFileText(log_.Path()); }

    TempFile log_;
    RecordFile record_;
    HostServices services_{};
};

TEST_F(InitLibrariesTest, InitialisesEveryLibraryInOrderAndQuitsThemInOrder)
{
    Demo demo = LoadedDemo({"plain", "recorder"});
    std::size_t initialised = 0;
    EXPECT_EQ(InitLibraries(demo, &services_, false, &initialised), 0);
    EXPECT_EQ(initialised, 2u);
    // The callback runs when a quit throws, so reaching it here is itself a failure. Without a
    // count as third argument all libraries are quit.
    QuitLibraries(demo, [] { ADD_FAILURE() << "no quit throws"; });
    // The surface arrays are null because no surfaces were created. The quits come in the same
    // order as the inits, not reversed.
    EXPECT_EQ(record_.Take(),
              (std::vector<std::string>{"plain Morvex_Init",
                                        "recorder Morvex_Init outputs=null inputs=null services=set",
                                        "plain Morvex_Quit", "recorder Morvex_Quit"}));
    EXPECT_EQ(LogText(), "");
}

TEST_F(InitLibrariesTest, HandsEveryLibraryTheSurfaceArraysAndTheServices)
{
    Demo demo = LoadedDemo({"recorder"});
    SDL_Surface* screen = SDL_CreateRGBSurface(0, 8, 8, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    demo.settings.inputSurfaceCount = 1;
    demo.outputSurfaceCount = 2;
    // Surfaces have to exist before InitLibraries runs, since the libraries receive the arrays
    // during their init; this is what turns null into set in the record.
    CreateSurfaces(demo, 8, 8, screen);
    EXPECT_EQ(InitLibraries(demo, &services_, false), 0);
    EXPECT_EQ(record_.Take(), (std::vector<std::string>{
                                  "recorder Morvex_Init outputs=set inputs=set services=set"}));
    FreeSurfaces(demo);
    SDL_FreeSurface(screen);
}

TEST_F(InitLibrariesTest, AFailedInitStopsBeforeTheLaterLibraries)
{
    for (bool logSwitch : {false, true}) {
        Demo demo = LoadedDemo({"plain", "failinit", "recorder"});
        // A value that no run can produce, so the check below proves that InitLibraries wrote the
        // count.
        std::size_t initialised = 99;
        EXPECT_EQ(InitLibraries(demo, &services_, logSwitch, &initialised), -1);
        EXPECT_EQ(initialised, 1u);
        // With a count of 1 just plain is quit. The library whose init failed doesn't count as
        // initialised and gets no quit, nor does the one never reached.
        QuitLibraries(demo, [] { ADD_FAILURE() << "no quit throws"; }, initialised);
        EXPECT_EQ(record_.Take(), (std::vector<std::string>{"plain Morvex_Init",
                                                            "failinit Morvex_Init",
                                                            "plain Morvex_Quit"}));
    }
    const std::string plain = EffectLibPath("plain");
    const std::string failing = EffectLibPath("failinit");
    // The log stays open over both rounds, yet the text holds one set of lines: the round without
    // the switch writes nothing, not even about the failure.
    EXPECT_EQ(LogText(), "Initializing lib " + plain + " ... \nInitializing lib " + failing +
                             " ... \n *** Library " + failing + " failed init! \n");
}

TEST_F(InitLibrariesTest, AnInitThatThrowsLeavesTheCountOfThoseBeforeIt)
{
    Demo demo = LoadedDemo({"plain", "throwinit", "recorder"});
    std::size_t initialised = 99;
    // The exception passes through InitLibraries, so there is no return value. The count reaches
    // the caller through the pointer and still says how many libraries need a quit.
    EXPECT_THROW(InitLibraries(demo, &services_, false, &initialised), std::runtime_error);
    EXPECT_EQ(initialised, 1u);
    EXPECT_EQ(record_.Take(),
              (std::vector<std::string>{"plain Morvex_Init", "throwinit Morvex_Init"}));
}

TEST_F(InitLibrariesTest, AQuitThatThrowsIsReportedAndTheLaterLibrariesStillQuit)
{
    Demo demo = LoadedDemo({"plain", "throwquit", "recorder"});
    ASSERT_EQ(InitLibraries(demo, &services_, false), 0);
    // Drops the lines of the inits, so that the comparison at the end sees the quits alone.
    record_.Take();
    std::vector<std::string> reported;
    QuitLibraries(demo, [&reported] {
        try {
            // The callback gets no argument. It is called while the exception is being handled,
            // and rethrowing here recovers the exception for inspection; outside a handler this
            // statement would end the program.
            throw;
        } catch (const std::exception& e) {
            reported.push_back(e.what());
        }
    });
    EXPECT_EQ(reported, std::vector<std::string>{"quit failed"});
    // The quit in the middle was recorded before it threw, and recorder is still called after it.
    // One failing library must not keep the others from cleaning up.
    EXPECT_EQ(record_.Take(), (std::vector<std::string>{"plain Morvex_Quit",
                                                        "throwquit Morvex_Quit",
                                                        "recorder Morvex_Quit"}));
}

TEST_F(InitLibrariesTest, WithTheLogSwitchEveryLibraryIsAnnounced)
{
    Demo demo = LoadedDemo({"plain", "recorder"});
    EXPECT_EQ(InitLibraries(demo, &services_, true), 0);
    // A successful init adds no line of its own, so two libraries give two lines.
    EXPECT_EQ(LogText(), "Initializing lib " + EffectLibPath("plain") +
                             " ... \nInitializing lib " + EffectLibPath("recorder") + " ... \n");
}

}  // namespace
