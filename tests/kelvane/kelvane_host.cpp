/*
 * Lets a test call Kelvane's effects inside its own process: a host object initialises the library
 * with a table of services and collects its log, and thin Call functions spread a struct of
 * integer words over the arguments of one effect. An event's state and slot live in the caller's
 * TrackEvent, so the same object has to go through the start, frame and end calls of that event.
 * The captured log, the resource registry and the text table are shared by the whole process, so
 * two hosts alive at once would disturb each other.
 */
#include "kelvane_host.h"

#include "group_node3d.h"
#include "kelvane_exports.h"
#include "render_visitor.h"
#include "resource_registry.h"
#include "resource_warning.h"
#include "text_table.h"

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

// The log callback is a plain function pointer with no context argument, so its text has to live
// in one process-wide string.
std::string& CapturedLog()
{
    static std::string text;
    return text;
}

void CaptureLog(const char* text)
{
    CapturedLog() += text;
}

}  // namespace

// The index is the count taken before the text goes in, which holds as long as AddText appends:
// with 7 texts present the new one gets 7.
int32_t AddName(const char* text)
{
    TextTable& table = TextTable::Instance();
    const int32_t index = table.Count();
    table.AddText(text);
    return index;
}

// Log and registry are cleared before Morvex_Init, so what init logs or registers is kept. The
// service table is a member because its address is handed out and has to stay valid while the host
// lives.
KelvaneHost::KelvaneHost(GLStateCache* cache)
{
    CapturedLog().clear();
    ResetResourceRegistryForTests();
    SetResourceWarningFunction(CaptureLog);
    services_.glState = cache;
    services_.log = CaptureLog;
    services_.acquire = AcquireResource;
    services_.release = ReleaseResource;
    services_.registerProducer = RegisterProducer;
    services_.textByIndex = GetText;
    initialised_ = Morvex_Init(nullptr, nullptr, &services_);
}

KelvaneHost::~KelvaneHost()
{
    // Quitting comes first, while warnings still reach the log and the registry is still filled.
    // The text itself stays readable until the next host clears it.
    Quit();
    SetResourceWarningFunction(nullptr);
    ResetResourceRegistryForTests();
}

// Resets the flag and the handle as it goes, so a second call, such as the destructor's, does
// nothing.
void KelvaneHost::Quit()
{
    if (initialised_) {
        Morvex_Quit();
    }
    initialised_ = false;
    if (companion_ != nullptr) {
        // The quit function is code inside the companion, so it has to run before dlclose. A
        // companion whose init failed keeps its handle and passes through here too.
        if (auto quit = reinterpret_cast<MorvexQuitFunction>(dlsym(companion_, "Morvex_Quit")))
            quit();
        dlclose(companion_);
        companion_ = nullptr;
    }
}

bool KelvaneHost::LoadCompanion(const std::string& path)
{
    // RTLD_NOW makes an unresolved symbol fail here and not at a later call; RTLD_LOCAL keeps the
    // companion's own Morvex_Init and Morvex_Quit out of the lookups of other libraries.
    companion_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (companion_ == nullptr) {
        CaptureLog(dlerror());
        return false;
    }
    auto init = reinterpret_cast<MorvexInitFunction>(dlsym(companion_, "Morvex_Init"));
    return init != nullptr && init(nullptr, nullptr, &services_);
}

void* KelvaneHost::CompanionSymbol(const char* name) const
{
    return companion_ != nullptr ? dlsym(companion_, name) : nullptr;
}

const std::string& KelvaneHost::Log()
{
    return CapturedLog();
}

// Returns a pointer into the event, so the event must outlive the call. The other fields of the
// state carry over from one phase to the next.
EventState* TrackEvent::Phase(int32_t phase)
{
    state.phase = phase;
    state.result = 0;
    return &state;
}

bool CallGroup(TrackEvent& event, int32_t phase, const GroupWords& w)
{
    return Make3DGroup(event.Phase(phase), &event.slot, w.name, w.x, w.y, w.z, w.qx, w.qy, w.qz,
                       w.qw, w.scale, w.parent, w.axes);
}

bool CallKaleido(TrackEvent& event, int32_t phase, const KaleidoWords& w)
{
    const GroupWords& g = w.group;
    const StepWords& s = w.step;
    return Make3DKaleido(event.Phase(phase), &event.slot, g.name, g.x, g.y, g.z, g.qx, g.qy, g.qz,
                         g.qw, g.scale, g.parent, g.axes, w.copies, w.offset, s.x, s.y, s.z, s.qx,
                         s.qy, s.qz, s.qw, s.scale);
}

bool CallSwarmGroup(TrackEvent& event, int32_t phase, const SwarmGroupWords& w)
{
    const GroupWords& g = w.group;
    const StepWords& s = w.step;
    return MakeSwarmGroup(event.Phase(phase), &event.slot, g.name, w.swarm, g.x, g.y, g.z, g.qx,
                          g.qy, g.qz, g.qw, g.scale, g.parent, g.axes, w.copyCount,
                          w.firstParticle, s.x, s.y, s.z, s.qx, s.qy, s.qz, s.qw, s.scale);
}

bool CallCopy(TrackEvent& event, int32_t phase, int32_t source,
              const std::vector<int32_t>& destinations)
{
    // CopyGroupToGroups takes exactly twelve destinations: {5, 9} goes out as 5, 9 and ten zeros,
    // and a thirteenth entry is dropped.
    int32_t d[12] = {};
    for (size_t i = 0; i < destinations.size() && i < 12; ++i)
        d[i] = destinations[i];
    return CopyGroupToGroups(event.Phase(phase), &event.slot, source, d[0], d[1], d[2], d[3],
                             d[4], d[5], d[6], d[7], d[8], d[9], d[10], d[11]);
}

bool CallRibbons(TrackEvent& event, int32_t phase, const RibbonWords& w)
{
    return ShowRibbons3D(event.Phase(phase), &event.slot, w.swarm, w.width, w.segment, w.x, w.y,
                         w.z, w.qx, w.qy, w.qz, w.qw, w.alpha, w.blendSrc, w.blendDst, w.scale,
                         w.group, w.axes);
}

bool CallRect(TrackEvent& event, int32_t phase, const RectWords& w)
{
    return Rectangle3D(event.Phase(phase), &event.slot, w.width, w.height, w.red, w.green,
                       w.blue, w.x, w.y, w.z, w.qx, w.qy, w.qz, w.qw, w.alpha, w.blendSrc,
                       w.blendDst, w.scale, w.group, w.axes);
}

bool CallCamera(TrackEvent& event, int32_t phase, const CameraWords& w)
{
    return SetCamera3D(event.Phase(phase), &event.slot, w.x, w.y, w.z, w.qx, w.qy, w.qz, w.qw,
                       w.aspect, w.nearDistance, w.farDistance);
}

bool CallClear(TrackEvent& event, int32_t phase)
{
    return Clear3D(event.Phase(phase), &event.slot);
}

bool CallShow(TrackEvent& event, int32_t phase, int32_t clear, int32_t red, int32_t green,
              int32_t blue, int32_t texture, int32_t textureName)
{
    return Show3D(event.Phase(phase), &event.slot, texture, textureName, 0, 0, clear, red, green,
                  blue);
}

GLStateCache* CurrentCache()
{
    // Reads the pointer by swapping null in and putting the old one back. No GL work may come
    // between the two calls, as the current cache is null there.
    GLStateCache* current = SwapGLStatePointer(nullptr);
    SetGLStatePointer(current);
    return current;
}

bool CallShowIntoTexture(TrackEvent& event, int32_t phase, int32_t textureName, int32_t width,
                         int32_t height, int32_t clear, int32_t red, int32_t green, int32_t blue)
{
    return Show3D(event.Phase(phase), &event.slot, 1, textureName, width, height, clear, red,
                  green, blue);
}

TestSwarms::TestSwarms(KelvaneHost& host, bool record)
{
    if (record) {
        char path[] = "/tmp/kelvane-swarms-XXXXXX";
        // mkstemp writes the final name over the X's, hence the writable array. Only the name is
        // needed, so the descriptor is closed.
        const int file = mkstemp(path);
        if (file >= 0)
            close(file);
        recordFile_ = path;
        // Set before the companion is loaded, so that the variable is in place when the library's
        // init runs.
        setenv("MORVEX_RECORD_FILE", recordFile_.c_str(), 1);
    }
    // On failure both function pointers stay null and Loaded() is false; Reshape and Move may be
    // called only when it is true.
    if (!host.LoadCompanion(std::string(MORVEX_EFFECT_LIBS_DIR) + "/swarms.so"))
        return;
    reshape_ = reinterpret_cast<ReshapeFunction>(host.CompanionSymbol("ReshapeSwarm"));
    move_ = reinterpret_cast<MoveFunction>(host.CompanionSymbol("MoveSwarm"));
}

TestSwarms::~TestSwarms()
{
    if (!recordFile_.empty()) {
        unsetenv("MORVEX_RECORD_FILE");
        unlink(recordFile_.c_str());
    }
}

// A fresh event for each call means the slot starts null and nothing is carried to the next call
// through it.
void TestSwarms::Reshape(int32_t name, int32_t count, bool positions, bool colors, bool stable)
{
    TrackEvent event;
    reshape_(event.Phase(1), &event.slot, name, count, positions, colors, stable);
}

void TestSwarms::Move(int32_t name, int32_t x, int32_t y, int32_t z, int32_t turn)
{
    TrackEvent event;
    move_(event.Phase(1), &event.slot, name, x, y, z, turn);
}

// Compares whole lines, without their newline. A record that cannot be opened, as when recording
// is off, counts as 0.
int TestSwarms::RecordedLines(const std::string& line) const
{
    std::ifstream in(recordFile_);
    int count = 0;
    for (std::string read; std::getline(in, read);)
        count += read == line ? 1 : 0;
    return count;
}

std::vector<Drawable3D*> DrawablesUnder(GroupNode3D& root)
{
    RenderVisitor visitor;
    root.Accept(visitor);
    std::vector<Drawable3D*> drawables;
    for (int32_t i = 0; i < visitor.DrawableCount(); ++i) {
        drawables.push_back(visitor.DrawableAt(i));
    }
    return drawables;
}

GroupedRectangles::GroupedRectangles(int groups, int perGroup, int blendedEvery)
{
    static int scenes = 0;
    // The counter gives each scene its own prefix, such as scene2-group0, so that scenes in one
    // process do not share group names.
    const std::string prefix = "scene" + std::to_string(++scenes) + "-group";
    for (int g = 0; g < groups; ++g) {
        GroupWords group{AddName((prefix + std::to_string(g)).c_str())};
        // Ten groups to a row: group 37 gets x = (7 - 5) * 1000 = 2000 and y = (3 - 5) * 1000 =
        // -2000.
        group.x = (g % 10 - 5) * 1000;
        group.y = (g / 10 - 5) * 1000;
        group.z = -30000;
        groupWords_.push_back(group);
        for (int r = 0; r < perGroup; ++r) {
            RectWords rect{group.name};
            rect.x = r * 100;
            rect.z = r * 10;
            rect.green = (r * 25) & 0xFF;
            // Counts through the whole scene, not per group: with 4 per group and every 3rd
            // blended, group 0 has rectangles 0 and 3, group 1 has its rectangle 2. The first test
            // also avoids a modulo by zero.
            if (blendedEvery > 0 && (g * perGroup + r) % blendedEvery == 0) {
                rect.alpha = 128;
                rect.blendSrc = GL_SRC_ALPHA;
                rect.blendDst = GL_ONE_MINUS_SRC_ALPHA;
            }
            rectWords_.push_back(rect);
        }
    }
    // Sized once, before the first call, so that event i pairs with words i and the slot addresses
    // stay put.
    groups_.resize(groupWords_.size());
    rects_.resize(rectWords_.size());
    Start();
}

GroupedRectangles::~GroupedRectangles()
{
    End();
}

void GroupedRectangles::Start()
{
    if (started_)
        return;
    started_ = true;
    CallClear(clear_, 0);
    for (size_t i = 0; i < groups_.size(); ++i)
        CallGroup(groups_[i], 0, groupWords_[i]);
    for (size_t i = 0; i < rects_.size(); ++i)
        CallRect(rects_[i], 0, rectWords_[i]);
    CallShow(show_, 0);
}

// Ends the show first, then the rectangles before the groups they name, and the clear last. Start
// may be called again afterwards.
void GroupedRectangles::End()
{
    if (!started_)
        return;
    started_ = false;
    CallShow(show_, -1);
    for (size_t i = 0; i < rects_.size(); ++i)
        CallRect(rects_[i], -1, rectWords_[i]);
    for (size_t i = 0; i < groups_.size(); ++i)
        CallGroup(groups_[i], -1, groupWords_[i]);
    CallClear(clear_, -1);
}

// Stops short of showing: the caller follows it with Show() to complete the frame.
void GroupedRectangles::Frame()
{
    CallClear(clear_, 1);
    for (size_t i = 0; i < groups_.size(); ++i)
        CallGroup(groups_[i], 1, groupWords_[i]);
    for (size_t i = 0; i < rects_.size(); ++i)
        CallRect(rects_[i], 1, rectWords_[i]);
}

bool GroupedRectangles::Show()
{
    return CallShow(show_, 1);
}
