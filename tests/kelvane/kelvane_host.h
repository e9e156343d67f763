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
    // Morvex_Quit; the destructor does it when the test has not.
    void Quit();

    // Everything logged since the host was made.
    static const std::string& Log();

private:
    HostServices services_{};
    bool initialised_ = false;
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

bool CallGroup(TrackEvent& event, int32_t phase, const GroupWords& words);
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
