/*
 * Tests event polling and the main loop of the timeline player on SDL's dummy video driver. The
 * polling tests queue hand-made events and compare the quit result and the activation stop flag
 * that PollQuitEvents leaves. The loop tests have Prepare build a demo with one library, one track
 * and one event, then call RunTimeline with a real or scripted clock and judge it by the recorded
 * effect calls or by the screen's pixels. The stop flag outlives a single run, so the base fixture
 * clears it at both ends of a test.
 */
#include "timeline.h"

#include "effect_library_support.h"
#include "library_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

SDL_Event MakeActivation(Uint8 state, Uint8 gain)
{
    // Zeroed first, so the fields that are not set here hold no leftover stack data when the event
    // is copied into the queue.
    SDL_Event event{};
    event.type = SDL_ACTIVEEVENT;
    event.active.state = state;
    event.active.gain = gain;
    return event;
}

SDL_Event MakeKey(Uint8 type, SDLKey key)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event MakeQuit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

SDL_Event MakeMotion()
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    return event;
}

// SDL's dummy video driver gives a real event queue and a software screen
// without a display.
class SdlVideoTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Has to be set before SDL_Init, which picks the video driver from it. The no-parachute
        // flag keeps SDL from catching fatal signals, so a crash shows up as one.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE), 0) << SDL_GetError();
        // At 32 bits a pixel takes four bytes, which the tests that read pixels directly depend
        // on.
        screen_ = SDL_SetVideoMode(32, 24, 32, SDL_SWSURFACE);
        ASSERT_NE(screen_, nullptr) << SDL_GetError();
        SetActivationStop(false);
    }

    void TearDown() override
    {
        // Must come before SDL_Quit, because the flag is cleared by way of the event queue.
        SetActivationStop(false);
        SDL_Quit();
        unsetenv("SDL_VIDEODRIVER");
    }

    static void Push(const SDL_Event& event)
    {
        // SDL_PushEvent takes a pointer to a non-const event, hence the copy.
        SDL_Event copy = event;
        ASSERT_EQ(SDL_PushEvent(&copy), 0);
    }

    // Leaves the queue empty and the flag as asked.
    static void SetActivationStop(bool stop)
    {
        // The flag is changed through an ordinary event: SDL_APPACTIVE alone with gain 1 sets it
        // and with gain 0 clears it. The poll then handles that event along with whatever else was
        // queued.
        Push(MakeActivation(SDL_APPACTIVE, stop ? 1 : 0));
        PollQuitEvents();
    }

    SDL_Surface* screen_ = nullptr;
};

struct QuitCase {
    const char* name;
    bool stopBefore;  // activation stop flag before the events
    std::vector<SDL_Event> events;
    bool quit;
    bool stopAfter;
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const QuitCase& c, std::ostream* out)
{
    *out << c.name;
}

class PollQuitEventsTest : public SdlVideoTest,
                           public testing::WithParamInterface<QuitCase> {};

TEST_P(PollQuitEventsTest, TakesEveryQueuedEvent)
{
    const QuitCase& c = GetParam();
    SetActivationStop(c.stopBefore);
    for (const SDL_Event& event : c.events)
        Push(event);

    EXPECT_EQ(PollQuitEvents(), c.quit);
    EXPECT_EQ(ActivationStopRequested(), c.stopAfter);
    SDL_Event left;
    // Polling must go on after a quit has been found. In "QuitAmongOthers" the quit comes second,
    // yet the activation behind it still sets the flag and nothing stays queued.
    EXPECT_EQ(SDL_PollEvent(&left), 0);
}

// With the focus bit added the state no longer equals SDL_APPACTIVE, and the flag is expected to
// keep its value: false stays false on gain 1, true stays true on gain 0.
const Uint8 kActiveAndFocus = SDL_APPACTIVE | SDL_APPINPUTFOCUS;

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Timeline, PollQuitEventsTest,
    testing::Values(
        QuitCase{"Nothing", false, {}, false, false},
        QuitCase{"WindowClosed", false, {MakeQuit()}, true, false},
        QuitCase{"Escape", false, {MakeKey(SDL_KEYDOWN, SDLK_ESCAPE)}, true, false},
        QuitCase{"OtherKey", false, {MakeKey(SDL_KEYDOWN, SDLK_a)}, false, false},
        QuitCase{"EscapeReleased", false, {MakeKey(SDL_KEYUP, SDLK_ESCAPE)}, false, false},
        QuitCase{"Activated", false, {MakeActivation(SDL_APPACTIVE, 1)}, false, true},
        QuitCase{"Iconified", true, {MakeActivation(SDL_APPACTIVE, 0)}, false, false},
        QuitCase{"ActivatedWithFocus", false, {MakeActivation(kActiveAndFocus, 1)}, false, false},
        QuitCase{"IconifiedWithFocus", true, {MakeActivation(kActiveAndFocus, 0)}, false, true},
        QuitCase{"FocusOnly", false, {MakeActivation(SDL_APPINPUTFOCUS, 1)}, false, false},
        QuitCase{"LastActivationWins",
                 false,
                 {MakeActivation(SDL_APPACTIVE, 1), MakeMotion(), MakeActivation(SDL_APPACTIVE, 0)},
                 false,
                 false},
        QuitCase{"QuitAmongOthers",
                 false,
                 {MakeKey(SDL_KEYDOWN, SDLK_a), MakeQuit(), MakeActivation(SDL_APPACTIVE, 1)},
                 true,
                 true}),
    [](const testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

// The main loop against the real clock, with the recording library; only
// bounds that any machine meets are asserted.
class RunTimelineTest : public SdlVideoTest {
protected:
    void Prepare(const char* library, const char* function, std::vector<int32_t> params,
                 uint32_t runningTime)
    {
        const std::string path = EffectLibPath(library);
        demo_.libraries.push_back(MakeLibrary(path, {function}));
        demo_.tracks.resize(1);
        demo_.tracks[0].events.push_back(
            MakeEvent(demo_.paramArena, path, function, 0, 100000, params));
        demo_.settings.runningTime = runningTime;
        demo_.outputSurfaceCount = 2;
        // The order matters: libraries are loaded before events are matched to their functions,
        // and the surfaces exist before the libraries are initialised.
        LoadLibraries(demo_);
        MatchEvents(demo_);
        CreateSurfaces(demo_, screen_->w, screen_->h, screen_);
        ASSERT_EQ(InitLibraries(demo_, &services_, false), 0);
        // Reached only if the initialisation succeeded, since the assertion above returns early.
        // TearDown then knows whether there is anything to quit.
        initialised_ = true;
        // Discards what was recorded during setup, so a test that expects an empty record sees
        // just what RunTimeline caused.
        record_.Take();
    }

    void TearDown() override
    {
        // Undoes Prepare in reverse: the quit functions need their library still loaded, and SDL
        // goes last because the surfaces depend on it. The callback turns an exception from a quit
        // function into a test failure.
        if (initialised_)
            QuitLibraries(demo_, [] { ADD_FAILURE() << "no quit throws"; });
        FreeSurfaces(demo_);
        UnloadLibraries(demo_);
        SdlVideoTest::TearDown();
    }

    // The elapsed times of the recorded per-frame calls.
    std::vector<uint32_t> FrameTimes()
    {
        std::vector<uint32_t> times;
        for (const std::string& line : record_.Take()) {
            // Keeps the per-frame calls and skips the other phases.
            if (line.find(" phase=1 ") == std::string::npos)
                continue;
            // The 8 is the length of "elapsed=", so the number starts right there and stoul stops
            // at the first character that is no digit.
            const std::size_t at = line.find("elapsed=") + 8;
            times.push_back(static_cast<uint32_t>(std::stoul(line.substr(at))));
        }
        return times;
    }

    RecordFile record_;
    Demo demo_;
    HostServices services_{};
    bool initialised_ = false;
};

TEST_F(RunTimelineTest, PlaysFramesUntilTheRunningTimeIsOver)
{
    Prepare("recorder", "Effect1", {3}, 60);
    // Read before the clock is made, so the measured span covers at least the time the loop has
    // seen.
    const Uint32 before = SDL_GetTicks();
    EXPECT_EQ(RunTimeline(demo_, screen_, WallClock(0)), 0);
    EXPECT_GE(SDL_GetTicks() - before, 60u);

    const std::vector<uint32_t> times = FrameTimes();
    ASSERT_GE(times.size(), 2u);
    EXPECT_LE(times.front(), 30u);
    EXPECT_LE(times.back(), 60u);
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
}

// A clock that gives the listed times, one per reading.
DemoClock ScriptedClock(std::vector<uint32_t> times, std::size_t& readings)
{
    readings = 0;
    // The counter is held by reference and must outlive the clock. Reading past the end of the
    // list makes at() throw, so a loop that does not stop in time fails instead of running on.
    return [times, &readings] { return times.at(readings++); };
}

TEST_F(RunTimelineTest, AFrameAtExactlyTheRunningTimeIsStillPlayed)
{
    Prepare("recorder", "Effect1", {3}, 100);
    std::size_t readings = 0;
    // The frames at 0, 50, 99 and 100 are played, 101 exceeds the running time of 100 and ends the
    // loop, and 102 is never read. That makes five readings for four frames.
    EXPECT_EQ(RunTimeline(demo_, screen_, ScriptedClock({0, 50, 99, 100, 101, 102}, readings)),
              0);
    EXPECT_EQ(FrameTimes(), (std::vector<uint32_t>{0, 50, 99, 100}));
    EXPECT_EQ(readings, 5u) << "the clock is read once per frame and once more to stop";
}

TEST_F(RunTimelineTest, PlaysTheFramesTheClockGivesEvenWhenTimeStandsStill)
{
    Prepare("recorder", "Effect1", {3}, 1000);
    std::size_t readings = 0;
    EXPECT_EQ(RunTimeline(demo_, screen_, ScriptedClock({400, 400, 417, 1001}, readings)), 0);
    // The repeated 400 gives two frames, so equal times are neither merged nor skipped; 1001 is
    // past the running time of 1000 and ends the loop.
    EXPECT_EQ(FrameTimes(), (std::vector<uint32_t>{400, 400, 417}));
}

TEST_F(RunTimelineTest, TheObserverSeesEachFrameBeforeItIsShownAndCanEndTheLoop)
{
    Prepare("fill", "FillOutput", {static_cast<int32_t>(0xFF20C040)}, 1000);
    auto screenPixel = [this] {
        SDL_LockSurface(screen_);
        Uint32 pixel = 0;
        // Reads the pixel at the top left corner. The mask on return drops the top byte, which
        // carries no colour here.
        std::memcpy(&pixel, static_cast<const Uint8*>(screen_->pixels), 4);
        SDL_UnlockSurface(screen_);
        return pixel & 0xFFFFFF;
    };
    // Mapped through the screen's own format, so the comparison does not depend on its channel
    // order.
    const Uint32 shown = SDL_MapRGB(screen_->format, 0x20, 0xC0, 0x40) & 0xFFFFFF;
    std::size_t readings = 0;
    std::vector<uint32_t> seen;
    std::vector<bool> shownWhenSeen;
    const FrameObserver observer = [&](uint32_t t) {
        seen.push_back(t);
        shownWhenSeen.push_back(screenPixel() == shown);
        // True for the frames at 10 and 20 and false at 30, so the readings 40 and 50 are never
        // taken.
        return seen.size() < 3;
    };
    EXPECT_EQ(RunTimeline(demo_, screen_, ScriptedClock({10, 20, 30, 40, 50}, readings), observer),
              0);
    EXPECT_EQ(seen, (std::vector<uint32_t>{10, 20, 30}));
    EXPECT_EQ(readings, 3u) << "a false observer ends the loop without another reading";
    // The effect fills every frame with the same colour, so a true from the second frame on shows
    // that the frame before it was presented.
    EXPECT_EQ(shownWhenSeen, (std::vector<bool>{false, true, true}))
        << "the first frame is seen before it reaches the screen";
    EXPECT_EQ(screenPixel(), shown) << "the last frame is still presented";
}

TEST_F(RunTimelineTest, StartsAtTheOffsetAndReturnsTheLastFrameResult)
{
    Prepare("recorder", "Effect1", {-1}, 100000);
    // Queued before the loop starts, so the first frame's poll takes it. Otherwise the loop would
    // run until the clock passes 100000.
    Push(MakeKey(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_EQ(RunTimeline(demo_, screen_, WallClock(5000)), -1);

    const std::vector<uint32_t> times = FrameTimes();
    ASSERT_EQ(times.size(), 1u) << "Esc ends the loop after the frame that took it";
    EXPECT_GE(times[0], 5000u);
    // Ten seconds of slack above the offset, so a slow machine does not fail the test.
    EXPECT_LT(times[0], 15000u);
}

TEST_F(RunTimelineTest, AnOffsetBeyondTheRunningTimePlaysNothing)
{
    Prepare("recorder", "Effect1", {-1}, 1000);
    // The first reading is already past 1000, so no frame runs and the result is 0 rather than the
    // -1 a frame would have given.
    EXPECT_EQ(RunTimeline(demo_, screen_, WallClock(1001)), 0);
    EXPECT_TRUE(record_.Take().empty());
}

TEST_F(RunTimelineTest, AnActivationStopsTheLoopBeforeTheNextFrame)
{
    Prepare("recorder", "Effect1", {1}, 100000);
    Push(MakeActivation(SDL_APPACTIVE, 1));
    EXPECT_EQ(RunTimeline(demo_, screen_, WallClock(0)), 0);
    // The event is still in the queue when the loop starts, so one frame plays and polls it before
    // the flag can stop the loop. The second run finds the flag already set and plays none.
    EXPECT_EQ(FrameTimes().size(), 1u);

    EXPECT_EQ(RunTimeline(demo_, screen_, WallClock(0)), 0) << "the flag stays set";
    EXPECT_TRUE(FrameTimes().empty());
}

TEST_F(RunTimelineTest, WithoutOpenGLTheScreenShowsOutputSurfaceZero)
{
    Prepare("fill", "FillOutput", {static_cast<int32_t>(0xFF20C040)}, 100000);
    // Limits the run to a single frame, which must still reach the screen.
    Push(MakeQuit());
    EXPECT_EQ(RunTimeline(demo_, screen_, WallClock(0)), 0);

    ASSERT_EQ(SDL_LockSurface(screen_), 0);
    const auto* pixels = static_cast<const Uint8*>(screen_->pixels);
    // Two opposite corners of the 32 by 24 screen and a point inside, so a copy that covers just
    // part of the surface is noticed.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{31, 23}, std::pair{16, 5}}) {
        Uint32 pixel = 0;
        // Rows are pitch bytes apart, which may be more than 32 * 4. For (16, 5) the offset is 5 *
        // pitch + 64.
        std::memcpy(&pixel, pixels + y * screen_->pitch + x * 4, 4);
        Uint8 r, g, b;
        SDL_GetRGB(pixel, screen_->format, &r, &g, &b);
        EXPECT_EQ(r, 0x20);
        EXPECT_EQ(g, 0xC0);
        EXPECT_EQ(b, 0x40);
    }
    SDL_UnlockSurface(screen_);
}

}  // namespace
