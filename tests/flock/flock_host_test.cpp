// Flock.so loaded by the player's real host, initialised with the player's
// services, its events played by the player's timeline, its resources
// found through the player's registry, and its swarms read back through
// SwarmData by swarm_reader.so, a reader written in C against include/
// alone.
#include "effect_library_support.h"
#include "library_host.h"
#include "param_evaluation.h"
#include "resource_registry.h"
#include "resource_warning.h"
#include "text_table.h"
#include "timeline.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Both paths are macros set by the build, and they serve twice: to load the modules and as the
// library name each event is matched by.
const std::string kFlock = FLOCK_MODULE;
const std::string kReader = SWARM_READER_MODULE;

// The count is read before the text goes in, so it is the index the new entry gets. The table is
// process-wide and FlockDemo does not empty it, which is why each test brings names of its own.
int32_t AddName(const char* text)
{
    TextTable& table = TextTable::Instance();
    const int32_t index = table.Count();
    table.AddText(text);
    return index;
}

// The log service is a plain function with no context argument, so its text has to live in
// process-wide state. FlockDemo empties it when it is made.
std::string& Captured()
{
    static std::string log;
    return log;
}

void CaptureLog(const char* text)
{
    Captured() += text;
}

// The words of one MakeSwarm event, with defaults that give a valid flock, so a test changes just
// what it is about. Lengths are in thousandths: size 3000 is a radius of 3.0 and z -10000 lies at
// -10.
struct SwarmEventWords {
    int32_t name;
    int32_t count = 500;
    int32_t seed = 42;
    int32_t size = 3000;
    int32_t spacing = 250;
    int32_t speed = 2000;
    int32_t separation = 1000, alignment = 1000, cohesion = 1000;
    int32_t x = 0, y = 0, z = -10000;
    int32_t colours = 1;
    int32_t trail = 1;

    std::vector<int32_t> Words() const
    {
        // The order is that of MakeSwarm's parameters. The event passes them by position, so two
        // swapped words would still compile and only give a strange flock.
        return {name,      count,    seed, size, spacing, speed,   separation,
                alignment, cohesion, x,    y,    z,       colours, trail};
    }
};

// The words of one MakeBeat event. The tempo is in hundredths of a beat per minute, so 12000 is
// 120 BPM or a beat every 500 ms, and the accents take turns: full, half, full, half.
struct BeatEventWords {
    int32_t name;
    int32_t firstBeat = 1000;
    int32_t length = 0;
    int32_t bpm = 12000;
    std::vector<int32_t> accents{1000, 500};
    int32_t smooth = 0;

    std::vector<int32_t> Words() const
    {
        std::vector<int32_t> words{name, firstBeat, length, bpm,
                                   static_cast<int32_t>(accents.size())};
        // The accents take 16 words however many are given, so smooth is always word 21, counting
        // from 0. The default gives 2, 1000, 500 and then 14 zeros. Keep to 16 accents or fewer,
        // as the count before them is written unclamped.
        for (size_t k = 0; k < 16; ++k)
            words.push_back(k < accents.size() ? accents[k] : 0);
        words.push_back(smooth);
        return words;
    }
};

// What swarm_reader.so saw at its last reading.
struct ReaderCopy {
    // Stays -1 if the reader's function isn't found, which tells that apart from a swarm read with
    // no particles.
    int32_t count = -1;
    bool stable = false;
    bool colours = false;
    uint8_t defaultColour[4] = {};
    std::vector<float> positions;
    std::vector<uint8_t> argb;
};

// A demo of Flock.so and the reader, loaded, matched and initialised as the
// player does it; tracks are added before Start().
class FlockDemo {
public:
    // The log and registry are process-wide, so what an earlier test left is cleared first. Flock
    // must stay library 0 and the reader library 1, because Read() picks the reader's module by
    // that index.
    FlockDemo()
    {
        Captured().clear();
        ResetResourceRegistryForTests();
        SetResourceWarningFunction(CaptureLog);
        demo_.libraries.push_back(MakeLibrary(kFlock, {"MakeSwarm", "MakeBeat"}));
        demo_.libraries.push_back(MakeLibrary(kReader, {"ReadSwarm"}));
    }

    // Quitting runs code inside the modules, so it has to come before they are unloaded. It is
    // left out when Start() was not called or its initialisation failed.
    ~FlockDemo()
    {
        if (initialised_)
            QuitLibraries(demo_, [] { ADD_FAILURE() << "no quit throws"; });
        UnloadLibraries(demo_);
        SetResourceWarningFunction(nullptr);
        ResetResourceRegistryForTests();
    }

    // Grows the track list as needed, so a skipped track number leaves an empty track. Call it
    // before Start(), which makes one runtime for each track there is by then.
    void Add(size_t track, const std::string& library, const char* function, uint32_t start,
             uint32_t end, const std::vector<int32_t>& words)
    {
        if (demo_.tracks.size() <= track)
            demo_.tracks.resize(track + 1);
        demo_.tracks[track].events.push_back(
            MakeEvent(demo_.paramArena, library, function, start, end, words));
    }

    void AddSwarm(size_t track, uint32_t start, uint32_t end, const SwarmEventWords& words)
    {
        Add(track, kFlock, "MakeSwarm", start, end, words.Words());
    }

    void AddBeat(size_t track, uint32_t start, uint32_t end, const BeatEventWords& words)
    {
        Add(track, kFlock, "MakeBeat", start, end, words.Words());
    }

    // The event lasts to 1000000 ms, beyond the latest frame in these tests (60000), so the reader
    // is active in each frame played.
    void AddReader(size_t track, int32_t name)
    {
        Add(track, kReader, "ReadSwarm", 0, 1000000, {name});
    }

    // The functions are found in the loaded modules, so loading comes before matching, and the
    // service table is filled before InitLibraries hands it over. A failed ASSERT returns from
    // this method only; initialised_ then stays false and the destructor skips the quit.
    void Start()
    {
        LoadLibraries(demo_);
        MatchEvents(demo_);
        services_.log = CaptureLog;
        services_.acquire = AcquireResource;
        services_.release = ReleaseResource;
        services_.registerProducer = RegisterProducer;
        services_.textByIndex = GetText;
        ASSERT_EQ(InitLibraries(demo_, &services_, false), 0);
        initialised_ = true;
        runtimes_.assign(demo_.tracks.size(), TrackRuntime{});
    }

    // The result is false when an effect function of the frame fails, which the tests of bad words
    // rely on.
    bool Frame(uint32_t t) { return PlayFrame(demo_, t, runtimes_.data()); }

    // Ends every active event at t, as a run that begins again elsewhere does.
    void EndAll(uint32_t t) { EndActiveEvents(demo_, t, runtimes_.data()); }

    // Begins the run again at t, as a player working on the demo does: the
    // events end, the libraries are reset, and the tracks play from t.
    void BeginAgainAt(uint32_t t)
    {
        EndAll(t);
        ResourceRegistry::Instance().ForgetPrivateUses();
        ASSERT_EQ(ResetLibraries(demo_, &services_), 0);
        runtimes_.assign(demo_.tracks.size(), TrackRuntime{});
    }

    // Frames every frameMs from first while before last, then one at last.
    void Play(uint32_t first, uint32_t last, uint32_t frameMs)
    {
        // The loop stops short of last, so the final frame lands exactly on it whatever the step:
        // 0 to 5000 by 16 plays 0, 16, up to 4992 and then 5000. frameMs must not be 0.
        for (uint32_t t = first; t < last; t += frameMs)
            Frame(t);
        Frame(last);
    }

    // Calls the reader's C function by name, so the signature written here has to be kept equal to
    // the one in the reader by hand. It needs the module that Start() loads.
    ReaderCopy Read() const
    {
        using Copy = int32_t (*)(float*, uint8_t*, int32_t, bool*, bool*, uint8_t*);
        auto copy = reinterpret_cast<Copy>(
            SDL_LoadFunction(demo_.libraries[1].module, "SwarmReaderCopy"));
        ReaderCopy read;
        if (copy == nullptr) {
            ADD_FAILURE() << "no SwarmReaderCopy";
            return read;
        }
        // Room for 20000 points, the most a swarm has. The vectors are cut down to the count
        // afterwards, a negative count gives empty ones, and the colours are also emptied when the
        // swarm has none.
        read.positions.resize(3 * 20000);
        read.argb.resize(4 * 20000);
        read.count = copy(read.positions.data(), read.argb.data(), 20000, &read.stable,
                          &read.colours, read.defaultColour);
        read.positions.resize(3 * static_cast<size_t>(std::max(read.count, 0)));
        read.argb.resize(read.colours ? 4 * static_cast<size_t>(std::max(read.count, 0)) : 0);
        return read;
    }

    static const std::string& Log() { return Captured(); }

private:
    Demo demo_;
    // InitLibraries gets the address of this table, so it is a member that lives as long as the
    // demo rather than a local of Start().
    HostServices services_{};
    std::vector<TrackRuntime> runtimes_;
    bool initialised_ = false;
};

// Asks the registry as an effect would. In these tests the flag comes back false while the swarm's
// event is running and true once it has ended; a name with no swarm gives null and a line in the
// log.
const SwarmData* Acquire(int32_t name, bool& flag)
{
    return static_cast<const SwarmData*>(
        AcquireResource(MORVEX_KIND_SWRM, name, nullptr, false, "test", "swarm", flag));
}

TEST(FlockHost, RegistersItsProducersAndHandsOutItsSwarmsThroughTheRegistry)
{
    const int32_t flock = AddName("registry-flock");
    FlockDemo demo;
    SwarmEventWords words{flock};
    // The reader is on a lower track than the swarm. The logs expected further down show that
    // higher tracks are called first, so the reader sees the flock of the same frame.
    demo.AddReader(0, flock);
    demo.AddSwarm(1, 1000, 20000, words);
    demo.Start();
    ResourceRegistry& registry = ResourceRegistry::Instance();
    // The producers are there as soon as the library is initialised, but a swarm exists only once
    // its event has had its first frame. That is why the lookup below fails before Frame(1000) and
    // succeeds after it.
    ASSERT_EQ(registry.Count(), 2);
    EXPECT_EQ(registry.Producer(0).kind, MORVEX_KIND_SWRM);
    EXPECT_EQ(registry.Producer(1).kind, MORVEX_KIND_BEAT);

    // Starts as true, so that the check for false after the second lookup proves the call wrote
    // it.
    bool flag = true;
    EXPECT_EQ(Acquire(flock, flag), nullptr);
    EXPECT_EQ(FlockDemo::Log(), "test could not find the swarm named registry-flock");
    EXPECT_TRUE(demo.Frame(1000));
    const SwarmData* swarm = Acquire(flock, flag);
    ASSERT_NE(swarm, nullptr);
    EXPECT_FALSE(flag);
    EXPECT_EQ(swarm->particleCount, 500);
    const ReaderCopy read = demo.Read();
    EXPECT_EQ(read.count, 500);
    EXPECT_FALSE(read.stable);
    EXPECT_TRUE(read.colours);
    EXPECT_EQ(std::memcmp(read.positions.data(), swarm->positions, 500 * 3 * sizeof(float)), 0);
    // The flock starts in the ball of its size around its attractor.
    for (int32_t i = 0; i < 500; ++i) {
        // The attractor is at (0, 0, -10), so adding 10 to z moves the ball's centre to the origin
        // and the length can be held against the radius, 3.0.
        const float* p = &read.positions[3 * i];
        EXPECT_LE(std::hypot(p[0], p[1], p[2] + 10), 3.0f) << i;
    }
}

// The positions at a time depend on nothing but the time: the same at 60 and
// at 25 frames a second, when the demo starts at 4000 (three seconds into
// the swarm's event), and in another run.
TEST(FlockHost, PositionsAtATimeAreTheSameWhateverTheFramesBefore)
{
    const int32_t flock = AddName("determinism-flock");
    // Each call makes and destroys a demo of its own, so no flock or registry entry carries over.
    // The name and seed are the same each time, and only the frames played differ.
    const auto positionsAt = [flock](uint32_t first, uint32_t last, uint32_t frameMs) {
        FlockDemo demo;
        demo.AddReader(0, flock);
        demo.AddSwarm(1, 1000, 20000, SwarmEventWords{flock});
        demo.Start();
        demo.Play(first, last, frameMs);
        return demo.Read().positions;
    };
    const std::vector<float> sixty = positionsAt(0, 5000, 16);
    // Two empty vectors would compare equal, so the size is checked before the comparisons mean
    // anything.
    ASSERT_EQ(sixty.size(), 3 * 500u);
    // Steps of 40 ms hit the event's start at 1000 exactly, while steps of 16 pass from 992 to
    // 1008, so the flight may not depend on when the first frame came.
    EXPECT_EQ(positionsAt(0, 5000, 40), sixty);
    EXPECT_EQ(positionsAt(4000, 5000, 16), sixty);
    EXPECT_EQ(positionsAt(4000, 5000, 33), sixty);
    EXPECT_EQ(positionsAt(0, 5000, 16), sixty);
    // And the flock does fly.
    EXPECT_NE(positionsAt(0, 4990, 16), sixty);
}

TEST(FlockHost, TimeGoingBackRestartsFromTheEventsStart)
{
    const int32_t flock = AddName("rewind-flock");
    FlockDemo straight;
    straight.AddReader(0, flock);
    straight.AddSwarm(1, 1000, 20000, SwarmEventWords{flock});
    straight.Start();
    straight.Play(0, 3000, 20);
    // The positions are copied out before the second demo is made, because its constructor resets
    // the registry and the log that both demos share.
    const ReaderCopy at3000 = straight.Read();

    FlockDemo rewound;
    rewound.AddReader(0, flock);
    rewound.AddSwarm(1, 1000, 20000, SwarmEventWords{flock});
    rewound.Start();
    rewound.Play(0, 7000, 20);
    // From 7000 back to 3000 in one frame, still inside the event, so no new start call from the
    // timeline can be counted on to reset the flock.
    rewound.Frame(3000);
    EXPECT_EQ(rewound.Read().positions, at3000.positions);
    // Back before the event's start, then on to it again.
    rewound.Frame(500);
    rewound.Play(1000, 3000, 50);
    EXPECT_EQ(rewound.Read().positions, at3000.positions);
}

// After its event the swarm keeps its record, says that it stays put and
// holds the positions of the event's end, whenever the end call comes.
TEST(FlockHost, AfterItsEventTheSwarmStaysWhereItWasAtTheEnd)
{
    const int32_t flock = AddName("freeze-flock");
    FlockDemo reference;
    reference.AddReader(0, flock);
    reference.AddSwarm(1, 1000, 3000, SwarmEventWords{flock});
    reference.Start();
    // The last frame falls exactly on the event's end, and the event still plays there: the swarm
    // is not yet stable. These are the positions the other demo must end up with.
    reference.Play(0, 3000, 20);
    const ReaderCopy atEnd = reference.Read();
    EXPECT_FALSE(atEnd.stable);

    FlockDemo demo;
    demo.AddReader(0, flock);
    demo.AddSwarm(1, 1000, 3000, SwarmEventWords{flock});
    demo.Start();
    // The last frame inside the event is at 2990, 10 ms short of its end, and the next is at 3500.
    // The flock has to be flown on to 3000, neither left at 2990 nor taken to 3500.
    demo.Play(0, 2990, 23);
    bool flag = false;
    // Kept to check that the record stays at the same address after the event, as effects may hold
    // on to it.
    const SwarmData* during = Acquire(flock, flag);
    demo.Frame(3500);
    EXPECT_EQ(Acquire(flock, flag), during);
    EXPECT_TRUE(flag);
    const ReaderCopy after = demo.Read();
    EXPECT_TRUE(after.stable);
    EXPECT_EQ(after.positions, atEnd.positions);
    demo.Frame(60000);
    EXPECT_EQ(demo.Read().positions, atEnd.positions);
}

// An event ended before its end, as when the run of the demo begins again
// elsewhere, leaves its flock where it is: flying on to the end would cost a
// flight's worth of time for nothing.
TEST(FlockHost, AnEventEndedEarlyLeavesTheSwarmWhereItIs)
{
    const int32_t flock = AddName("early-end-flock");
    FlockDemo demo;
    demo.AddSwarm(0, 1000, 30000, SwarmEventWords{flock});
    demo.Start();
    demo.Play(0, 2000, 20);
    bool flag = false;
    const SwarmData* swarm = Acquire(flock, flag);
    ASSERT_NE(swarm, nullptr);
    ASSERT_GT(swarm->particleCount, 0);
    // A copy, since the record's own array is what the end call might change.
    const std::vector<float> at2000(swarm->positions,
                                    swarm->positions + 3 * swarm->particleCount);
    // The event has 28000 ms left here. The swarm must be marked as staying put all the same, with
    // the positions of 2000.
    demo.EndAll(2000);
    swarm = Acquire(flock, flag);
    ASSERT_NE(swarm, nullptr);
    EXPECT_TRUE(flag);
    // The count is checked before the array is read again, so the read below stays within it.
    ASSERT_EQ(swarm->particleCount * 3, static_cast<int32_t>(at2000.size()));
    EXPECT_EQ(std::vector<float>(swarm->positions, swarm->positions + at2000.size()), at2000);
}

// The positions of a swarm as the registry hands them out.
std::vector<float> SwarmPositions(int32_t name)
{
    bool flag = false;
    const SwarmData* swarm = Acquire(name, flag);
    if (swarm == nullptr)
        return {};
    return std::vector<float>(swarm->positions, swarm->positions + 3 * swarm->particleCount);
}

// A run begun again finds a flock of the same words where a fresh start
// finds it, before and after the time the last run reached (Flock keeps
// that flight to get there sooner).
TEST(FlockHost, AFlockOfARunBegunAgainIsWhereAFreshStartFindsIt)
{
    const int32_t flock = AddName("begun-again-flock");
    const auto freshAt = [flock](uint32_t t) {
        FlockDemo fresh;
        fresh.AddSwarm(0, 1000, 20000, SwarmEventWords{flock});
        fresh.Start();
        fresh.Frame(t);
        return SwarmPositions(flock);
    };
    // Each demo has the registry to itself: the fresh ones come first.
    const uint32_t times[] = {2500, 9000, 4321};
    std::vector<std::vector<float>> fresh;
    for (const uint32_t t : times)
        fresh.push_back(freshAt(t));
    FlockDemo demo;
    demo.AddSwarm(0, 1000, 20000, SwarmEventWords{flock});
    demo.Start();
    demo.Play(0, 6000, 20);
    for (size_t i = 0; i < std::size(times); ++i) {
        demo.BeginAgainAt(times[i]);
        demo.Frame(times[i]);
        const std::vector<float> begunAgain = SwarmPositions(flock);
        ASSERT_FALSE(begunAgain.empty());
        EXPECT_EQ(begunAgain, fresh[i]) << "at " << times[i];
    }
}

TEST(FlockHost, ColourSchemes)
{
    const int32_t white = AddName("white-flock"), rainbow = AddName("rainbow-flock"),
                  heading = AddName("heading-flock");
    FlockDemo demo;
    SwarmEventWords words{white};
    words.colours = 0;
    // Each flock has its own track, so that all three are active at once and differ only in name
    // and scheme.
    demo.AddSwarm(0, 0, 10000, words);
    words.name = rainbow;
    words.colours = 1;
    demo.AddSwarm(1, 0, 10000, words);
    words.name = heading;
    words.colours = 2;
    demo.AddSwarm(2, 0, 10000, words);
    demo.Start();
    demo.Frame(0);
    bool flag = false;
    const SwarmData* plain = Acquire(white, flag);
    ASSERT_NE(plain, nullptr);
    // Scheme 0 has no colour array at all; whoever draws the swarm falls back on the default
    // colour, which is opaque white.
    EXPECT_EQ(plain->colors, nullptr);
    EXPECT_EQ(std::memcmp(plain->defaultColor, "\xFF\xFF\xFF\xFF", 4), 0);
    const SwarmData* wheel = Acquire(rainbow, flag);
    ASSERT_NE(wheel->colors, nullptr);
    // Compares bird 0 with bird 250, halfway through the flock of 500, at 4 bytes a colour.
    EXPECT_NE(std::memcmp(wheel->colors, wheel->colors + 4 * 250, 4), 0);
    const SwarmData* flying = Acquire(heading, flag);
    ASSERT_NE(flying->colors, nullptr);
    // Scheme 2 follows the flight, so the colours are copied before the frame at 3000 and must
    // differ after it. The first byte of each colour is its alpha, which must stay 0xFF.
    const std::vector<uint8_t> before(flying->colors, flying->colors + 4 * 500);
    demo.Frame(3000);
    EXPECT_NE(std::vector<uint8_t>(flying->colors, flying->colors + 4 * 500), before);
    for (int32_t i = 0; i < 500; ++i)
        EXPECT_EQ(flying->colors[4 * i], 0xFF) << i;
}

// One row of the table below. The field defined is both the expected result of each frame and
// whether the swarm can be acquired; particles counts trail points too; NAME in log stands for the
// swarm's name.
struct BadSwarmCase {
    const char* name;
    SwarmEventWords words;
    bool defined;
    int32_t particles;
    const char* log;
};

// GoogleTest finds this by its name and prints the case with it; otherwise a failure would show
// the struct as raw bytes.
void PrintTo(const BadSwarmCase& c, std::ostream* out)
{
    *out << c.name;
}

// Changes one word of an otherwise valid event, chosen by member pointer. The name is left 0,
// which tells the test to put in its own, unless the name is the very word changed.
SwarmEventWords With(int32_t SwarmEventWords::*field, int32_t value)
{
    SwarmEventWords words{0};
    words.*field = value;
    return words;
}

class BadSwarmWords : public testing::TestWithParam<BadSwarmCase> {};

// Each gives a line in the log and a false result (which ends the frame's
// calls), or a line and a clamp; nothing crashes.
TEST_P(BadSwarmWords, GiveALineAndAFalseResultOrAClamp)
{
    const BadSwarmCase& c = GetParam();
    const int32_t flock = AddName(("bad-" + std::string(c.name)).c_str());
    SwarmEventWords words = c.words;
    if (words.name == 0)
        words.name = flock;
    FlockDemo demo;
    demo.AddSwarm(0, 0, 10000, words);
    demo.Start();
    EXPECT_EQ(demo.Frame(0), c.defined);
    // A second frame gives the same result but no second line: the log compared below holds the
    // message once.
    EXPECT_EQ(demo.Frame(100), c.defined);
    std::string expected = c.log;
    const std::string nameText = "bad-" + std::string(c.name);
    // The loop ends only because the text put in never contains NAME itself, so no case may have
    // those four capitals in its name.
    for (size_t at; (at = expected.find("NAME")) != std::string::npos;)
        expected.replace(at, 4, nameText);
    EXPECT_EQ(FlockDemo::Log(), expected);
    bool flag = false;
    const SwarmData* swarm = c.defined ? Acquire(flock, flag) : nullptr;
    if (c.defined) {
        ASSERT_NE(swarm, nullptr);
        EXPECT_EQ(swarm->particleCount, c.particles);
        // Extreme words such as a spacing of 0 or a size of INT_MIN must not lead to a division or
        // overflow that leaves infinities or NaNs in the positions.
        for (int32_t i = 0; i < 3 * swarm->particleCount; ++i)
            ASSERT_TRUE(std::isfinite(swarm->positions[i])) << i;
    }
}

// An empty log means the word is taken without a message, however odd. With 500 birds a trail of
// 40 is cut by the limit of 32, as 500 * 32 is 16000 points and fits in 20000.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSwarmWords,
    testing::Values(
        BadSwarmCase{"NoParticles", With(&SwarmEventWords::count, 0), false, 0,
                     "MakeSwarm: 0 particles for the swarm NAME; give 1 to 10000\n"},
        BadSwarmCase{"NegativeParticles", With(&SwarmEventWords::count, INT_MIN), false, 0,
                     "MakeSwarm: -2147483648 particles for the swarm NAME; give 1 to 10000\n"},
        BadSwarmCase{"TooManyParticles", With(&SwarmEventWords::count, 20000), true, 10000,
                     "MakeSwarm: 20000 particles for the swarm NAME; it gets the most, 10000\n"},
        BadSwarmCase{"LowestSeed", With(&SwarmEventWords::seed, INT_MIN), true, 500, ""},
        BadSwarmCase{"HighestSeed", With(&SwarmEventWords::seed, INT_MAX), true, 500, ""},
        BadSwarmCase{"UnknownColours", With(&SwarmEventWords::colours, 3), true, 500,
                     "MakeSwarm: unknown colour scheme 3 for the swarm NAME; it is drawn "
                     "white\n"},
        BadSwarmCase{"NegativeColours", With(&SwarmEventWords::colours, -1), true, 500,
                     "MakeSwarm: unknown colour scheme -1 for the swarm NAME; it is drawn "
                     "white\n"},
        BadSwarmCase{"NoSize", With(&SwarmEventWords::size, INT_MIN), true, 500, ""},
        BadSwarmCase{"NoSpacing", With(&SwarmEventWords::spacing, 0), true, 500, ""},
        BadSwarmCase{"BackwardsSpeed", With(&SwarmEventWords::speed, -5000), true, 500, ""},
        BadSwarmCase{"HugeWeights", With(&SwarmEventWords::separation, INT_MAX), true, 500, ""},
        BadSwarmCase{"NoTrail", With(&SwarmEventWords::trail, -3), true, 500, ""},
        BadSwarmCase{"LongTrail", With(&SwarmEventWords::trail, 40), true, 500 * 32,
                     "MakeSwarm: a trail of 40 points for the swarm NAME; it gets 32 (at most "
                     "32, and 20000 points in all)\n"},
        BadSwarmCase{"TrailOfTooManyPoints",
                     [] {
                         // Here the limit on points decides: 1000 birds with 30 each would be
                         // 30000, so each gets 20000 / 1000 = 20.
                         SwarmEventWords words = With(&SwarmEventWords::trail, 30);
                         words.count = 1000;
                         return words;
                     }(),
                     true, 1000 * 20,
                     "MakeSwarm: a trail of 30 points for the swarm NAME; it gets 20 (at most "
                     "32, and 20000 points in all)\n"},
        BadSwarmCase{"NoName", With(&SwarmEventWords::name, 999999), false, 0,
                     "MakeSwarm: Couldn't get the name for the swarm nr 999999\n"},
        BadSwarmCase{"NegativeName", With(&SwarmEventWords::name, -4), false, 0,
                     "MakeSwarm: Couldn't get the name for the swarm nr -4\n"}),
    [](const testing::TestParamInfo<BadSwarmCase>& info) {
        // GoogleTest wants these names unique and made of letters and digits, so the cases are
        // named without spaces or dashes.
        return std::string(info.param.name);
    });

// The second event that defines a name while the first is active fails;
// once the first has ended, another event may take the name, and the record
// stays where it was.
TEST(FlockHost, TwoEventsCannotDefineOneSwarmAtOnce)
{
    const int32_t flock = AddName("twice-flock");
    FlockDemo demo;
    SwarmEventWords first{flock};
    demo.AddReader(0, flock);
    demo.AddSwarm(1, 0, 10000, first);
    SwarmEventWords second{flock};
    second.count = 800;
    // Track 2 is called before track 1, so this event takes the name with its 800 birds and the
    // one on track 1 fails, although it was added first.
    demo.AddSwarm(2, 0, 5000, second);
    demo.AddSwarm(2, 12000, 20000, second);
    demo.Start();
    EXPECT_FALSE(demo.Frame(0));
    EXPECT_EQ(FlockDemo::Log(), "MakeSwarm: the swarm twice-flock is already defined by another "
                                "event\n");
    bool flag = false;
    const SwarmData* swarm = Acquire(flock, flag);
    ASSERT_NE(swarm, nullptr);
    EXPECT_EQ(swarm->particleCount, 800);
    // The event that failed fails every frame until its end.
    EXPECT_FALSE(demo.Frame(6000));
    // Between the events nothing defines the swarm, so nothing fails. At 12000 the name is free
    // and the later event on track 2 takes it, in the same record.
    EXPECT_TRUE(demo.Frame(11000));
    EXPECT_TRUE(demo.Frame(12000));
    EXPECT_EQ(Acquire(flock, flag), swarm);
    EXPECT_EQ(swarm->particleCount, 800);
    EXPECT_EQ(demo.Read().count, 800);
}

// Evaluates a beat curve running from 0 to 1000, so the result is the beat's value in thousandths.
int32_t BeatValueAt(uint32_t t, int32_t name)
{
    bool constant = false;
    return EvaluateParam(t, 0, ParamKind::Beat, ParamCurve{BeatCurve{name, 0, 1000}}, constant);
}

// A beat typed in: the player's beat curves read it at the demo's time,
// from the event's start on and after its end.
TEST(FlockHost, BeatsByHandAreReadByTheBeatCurves)
{
    const int32_t kick = AddName("hand-kick");
    FlockDemo demo;
    demo.AddBeat(0, 0, 10000, BeatEventWords{kick});
    demo.Start();
    // No frame has been played, so the beat doesn't exist yet: the curve gives 0 and the log one
    // line.
    EXPECT_EQ(BeatValueAt(1000, kick), 0);
    EXPECT_EQ(FlockDemo::Log(), "MorvexEdit could not find the Beat named hand-kick");
    EXPECT_TRUE(demo.Frame(0));
    // Each beat starts at its accent and falls to 0 over 500 ms. At 1750 the half beat of 1500 is
    // halfway down, 250; at 9999 that of 9500 has 1 ms left, 500 * 1 / 500 = 1. With length 0 the
    // beat lasts to the event's end, 10000 included.
    const struct {
        uint32_t t;
        int32_t value;
    } values[] = {{999, 0},   {1000, 1000}, {1250, 500}, {1500, 500},
                  {1750, 250}, {2000, 1000}, {9999, 1},   {10000, 1000}, {10001, 0}};
    for (const auto& v : values)
        EXPECT_EQ(BeatValueAt(v.t, kick), v.value) << v.t;
    // The event is over, but its beat is kept and still answers for a time within it.
    demo.Frame(12000);
    EXPECT_EQ(BeatValueAt(2000, kick), 1000);
}

TEST(FlockHost, BadBeatWordsGiveALineAndNoBeat)
{
    const int32_t kick = AddName("bad-kick"), snare = AddName("taken-kick");
    FlockDemo demo;
    BeatEventWords noTempo{kick};
    noTempo.bpm = 0;
    demo.AddBeat(0, 0, 10000, noTempo);
    demo.AddBeat(1, 0, 10000, BeatEventWords{snare});
    demo.AddBeat(2, 0, 10000, BeatEventWords{snare});
    BeatEventWords noName{123456};
    demo.AddBeat(3, 0, 10000, noName);
    demo.Start();
    EXPECT_FALSE(demo.Frame(0));
    // The lines come from track 3 down to track 0. Track 2 is missing because it got the name
    // taken-kick, which then made track 1 fail.
    EXPECT_EQ(FlockDemo::Log(),
              "MakeBeat: Couldn't get the name for the beat nr 123456\n"
              "MakeBeat: the beat taken-kick is already defined by another event\n"
              "MakeBeat: 0 hundredths of a beat per minute for the beat bad-kick; give 1 to "
              "6000000\n");
    // The failures beside it leave the beat of track 2 in working order.
    EXPECT_EQ(BeatValueAt(1000, snare), 1000);
}

}  // namespace
