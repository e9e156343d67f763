#pragma once

// Kelvane's code linked into a test and initialised as the player does it,
// with the player's real resource registry and text table; what it logs is
// captured. Effects are called directly, one TrackEvent per event.

#include "gl_state_cache.h"
#include "morvex.h"

#include <GL/glew.h>

#include <cstdint>
#include <string>
#include <vector>

class Drawable3D;
class GroupNode3D;

// The text table is process-wide and never emptied: every test adds the
// names it needs and uses the indices they get.
int32_t AddName(const char* text);

// Calls Morvex_Init with services whose log (and the registry's warnings)
// go to Log(); the registry is emptied before and after. A null cache is a
// demo that does not use OpenGL.
class KelvaneHost {
public:
    explicit KelvaneHost(GLStateCache* cache);
    ~KelvaneHost();
    KelvaneHost(const KelvaneHost&) = delete;
    KelvaneHost& operator=(const KelvaneHost&) = delete;

    bool Initialised() const { return initialised_; }
    // Morvex_Quit; the destructor does it when the test has not. A companion
    // library is quit after Kelvane and unloaded.
    void Quit();

    // Loads another effect library, as the player does, and initialises it
    // with the same services, as if the description listed it after
    // Kelvane. False (with dlerror's text in Log()) when it cannot.
    bool LoadCompanion(const std::string& path);
    // A function the companion exports, or null.
    void* CompanionSymbol(const char* name) const;

    // Everything logged since the host was made.
    static const std::string& Log();

private:
    HostServices services_{};
    bool initialised_ = false;
    void* companion_ = nullptr;
};

// One event of a track: its state and its user-data slot.
struct TrackEvent {
    EventState state{};
    void* slot = nullptr;

    // The state for a call of phase (-1, 0 or 1), result cleared.
    EventState* Phase(int32_t phase);
};

struct GroupWords {
    int32_t name;
    int32_t parent = 0;  // the world
    int32_t x = 0, y = 0, z = 0;
    int32_t qx = 0, qy = 0, qz = 0, qw = 0;
    int32_t scale = 100000;
    int32_t axes = 0;
};

struct RectWords {
    int32_t group;
    int32_t width = 2, height = 2;
    int32_t red = 255, green = 0, blue = 0, alpha = 255;
    int32_t x = 0, y = 0, z = -10000;
    int32_t qx = 0, qy = 0, qz = 0, qw = 0;
    int32_t blendSrc = GL_ONE, blendDst = GL_ZERO;
    int32_t scale = 100000;
    int32_t axes = 0;
};

struct CameraWords {
    int32_t x = 0, y = 0, z = 0;
    int32_t qx = 0, qy = 0, qz = 0, qw = 0;
    int32_t aspect = 13333;
    int32_t nearDistance = 5, farDistance = 10000;
};

// The step of a kaleidoscope or a swarm group: identity by default.
struct StepWords {
    int32_t x = 0, y = 0, z = 0;
    int32_t qx = 0, qy = 0, qz = 0, qw = 0;
    int32_t scale = 100000;
};

struct KaleidoWords {
    GroupWords group;
    int32_t copies = 1;
    int32_t offset = 0;
    StepWords step{};
};

struct SwarmGroupWords {
    GroupWords group;
    int32_t swarm;
    int32_t copyCount = 1;
    int32_t firstParticle = 0;
    StepWords step{};
};

struct RibbonWords {
    int32_t swarm;
    int32_t group;
    int32_t width = 10, segment = 3;
    int32_t x = 0, y = 0, z = -10000;
    int32_t qx = 0, qy = 0, qz = 0, qw = 0;  // x 0.0001
    int32_t alpha = 255;
    int32_t blendSrc = GL_ONE, blendDst = GL_ZERO;
    int32_t scale = 100000;
    int32_t axes = 0;
};

bool CallGroup(TrackEvent& event, int32_t phase, const GroupWords& words);
bool CallKaleido(TrackEvent& event, int32_t phase, const KaleidoWords& words);
bool CallSwarmGroup(TrackEvent& event, int32_t phase, const SwarmGroupWords& words);
// Destinations after the given ones are 0.
bool CallCopy(TrackEvent& event, int32_t phase, int32_t source,
              const std::vector<int32_t>& destinations);
bool CallRibbons(TrackEvent& event, int32_t phase, const RibbonWords& words);
bool CallRect(TrackEvent& event, int32_t phase, const RectWords& words);
bool CallCamera(TrackEvent& event, int32_t phase, const CameraWords& words);
bool CallClear(TrackEvent& event, int32_t phase);
bool CallShow(TrackEvent& event, int32_t phase, int32_t clear = 1, int32_t red = 0,
              int32_t green = 0, int32_t blue = 0, int32_t texture = 0, int32_t textureName = 0);

// The GL state cache that is current in the library's code.
GLStateCache* CurrentCache();

// Show3D into a render texture: the texture named by the text at
// textureName, over its lower-left width x height pixels.
bool CallShowIntoTexture(TrackEvent& event, int32_t phase, int32_t textureName, int32_t width,
                         int32_t height, int32_t clear = 1, int32_t red = 0, int32_t green = 0,
                         int32_t blue = 0);

// The 'SWRM' producer of the test effect libraries (swarms.so), loaded as a
// companion of the host. Its record of acquisitions and releases goes to a
// scratch file of its own while it lives, unless record is false (for
// measurements: a record line costs a file write).
class TestSwarms {
public:
    explicit TestSwarms(KelvaneHost& host, bool record = true);
    ~TestSwarms();
    TestSwarms(const TestSwarms&) = delete;
    TestSwarms& operator=(const TestSwarms&) = delete;

    bool Loaded() const { return reshape_ != nullptr && move_ != nullptr; }
    // The producer's own effects, called in phase 1.
    void Reshape(int32_t name, int32_t count, bool positions, bool colors, bool stable);
    void Move(int32_t name, int32_t x, int32_t y, int32_t z, int32_t turn);
    // How many lines of the record are exactly line ("swarms acquire line10").
    int RecordedLines(const std::string& line) const;

private:
    using ReshapeFunction = bool (*)(EventState*, void**, int32_t, int32_t, int32_t, int32_t,
                                     int32_t);
    using MoveFunction = bool (*)(EventState*, void**, int32_t, int32_t, int32_t, int32_t,
                                  int32_t);

    std::string recordFile_;
    ReshapeFunction reshape_ = nullptr;
    MoveFunction move_ = nullptr;
};

// What a traversal from root collects, in collection order.
std::vector<Drawable3D*> DrawablesUnder(GroupNode3D& root);

// A scene of groups under the world, each holding the same number of
// rectangles (every blendedEvery-th one blended, 0 for none), with names of
// its own, driven the way the player drives its events: started on
// construction, one frame per Frame() in track order (Clear3D, the groups,
// the rectangles), ended on destruction or by End().
class GroupedRectangles {
public:
    GroupedRectangles(int groups, int perGroup, int blendedEvery);
    ~GroupedRectangles();
    GroupedRectangles(const GroupedRectangles&) = delete;
    GroupedRectangles& operator=(const GroupedRectangles&) = delete;

    // The start calls (phase 0) of every event; the end calls (phase -1).
    void Start();
    void End();
    void Frame();
    // Show3D into the window, clearing to black.
    bool Show();

private:
    bool started_ = false;
    TrackEvent clear_;
    TrackEvent show_;
    std::vector<GroupWords> groupWords_;
    std::vector<TrackEvent> groups_;
    std::vector<RectWords> rectWords_;
    std::vector<TrackEvent> rects_;
};
