/*
 * Holds the one KelvaneLibrary that effect calls reach through Library(), and does its logging,
 * its lookups through the host's services and the unlinking of nodes. StartLibrary sets the GL
 * state pointer before it builds the object; StopLibrary destroys the object first and clears the
 * pointer after. Child lists take plain pointers to nodes owned elsewhere, so a node has to pass
 * through UnlistEverywhere before it is deleted.
 */
#include "kelvane_library.h"

#include "format_message.h"
#include "gl_state_cache.h"
#include "render_texture_maker.h"
#include "swarm_group3d.h"

#include <cstdarg>
#include <string>

namespace {

constexpr size_t kMessageSize = 1024;
// The camera of a new library: aspect 4/3, near 5, far 10000, which gives
// the frustum left -1, right 1, bottom -0.75, top 0.75.
constexpr float kInitialAspect = 4.0f / 3.0f;
constexpr float kInitialNear = 5.0f;
constexpr float kInitialFar = 10000.0f;

std::unique_ptr<KelvaneLibrary> theLibrary;

}  // namespace

// world_ is given camera_.get(), so camera_ must stay declared before world_: members are
// initialised in the order of their declaration.
KelvaneLibrary::KelvaneLibrary(const HostServices& services)
    : services_(services),
      camera_(std::make_unique<Camera3D>(kInitialAspect, kInitialNear, kInitialFar)),
      world_(std::make_unique<WorldNode3D>(camera_.get()))
{
}

KelvaneLibrary::~KelvaneLibrary()
{
    // Done in the body, while every member is still alive: a record's OwnedNode calls
    // UnlistEverywhere as it goes, which walks world_ and groups_.
    records_.DeleteAll();
}

void KelvaneLibrary::LogV(const char* format, va_list args)
{
    char message[kMessageSize];
    FormatMessageV(message, sizeof message, format, args);
    services_.log(message);
}

void KelvaneLibrary::Log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogV(format, args);
    va_end(args);
}

void KelvaneLibrary::WarnOnce(OnceWarning which, const char* format, ...)
{
    // Each condition has its own flag. Count only sizes the array and must not be passed: as an
    // index it would be one past the end.
    bool& warned = warned_[static_cast<size_t>(which)];
    if (warned) {
        return;
    }
    warned = true;
    va_list args;
    va_start(args, format);
    LogV(format, args);
    va_end(args);
}

const char* KelvaneLibrary::Text(int32_t index) const
{
    return services_.textByIndex(index);
}

GroupNode3D* KelvaneLibrary::AcquireGroup(int32_t nameIndex, const char* requester)
{
    bool flag = false;
    return static_cast<GroupNode3D*>(services_.acquire(MORVEX_KIND_3DWR, nameIndex, nullptr,
                                                       false, requester, "3D group", flag));
}

void KelvaneLibrary::MakeRenderTexture()
{
    std::string error;
    // The :: picks the free function; without it the name would mean this member.
    renderTexture_ = ::MakeRenderTexture(GetScreenWidth(), GetScreenHeight(), error);
    if (renderTexture_ == nullptr) {
        Log("Kelvane: no render texture (%s), so Show3D into Render1 or Render2 and the "
            "post-processing effects draw nothing\n",
            error.c_str());
    }
}

void KelvaneLibrary::ReuseRenderTexture(std::unique_ptr<PbufferContext> pbuffer)
{
    if (pbuffer == nullptr) {
        MakeRenderTexture();
        return;
    }
    renderTexture_ = std::make_unique<RenderTexture>(std::move(pbuffer));
    renderTexture_->ClearBuffers();
}

std::unique_ptr<PbufferContext> KelvaneLibrary::ReleasePbuffer()
{
    if (renderTexture_ == nullptr) {
        return nullptr;
    }
    // Taken out before the reset, so that the pbuffer outlives the render texture that held it.
    std::unique_ptr<PbufferContext> pbuffer = renderTexture_->ReleaseContext();
    renderTexture_.reset();
    return pbuffer;
}

const SwarmData* KelvaneLibrary::AcquireSwarm(int32_t nameIndex, const char* requester,
                                              bool& stable)
{
    return static_cast<const SwarmData*>(services_.acquire(MORVEX_KIND_SWRM, nameIndex, nullptr,
                                                           false, requester, "swarm", stable));
}

void KelvaneLibrary::ReleaseSwarm(int32_t nameIndex)
{
    services_.release(MORVEX_KIND_SWRM, nameIndex, nullptr);
}

void KelvaneLibrary::UnlistEverywhere(const Node3D& node)
{
    if (node.ListingCount() == 0) {
        return;
    }
    world_->RemoveEveryEntry(&node);
    // Stops once the last listing is gone: for a node listed in the world and in group 3 only,
    // entries 0 to 3 are visited, however many groups there are.
    for (int32_t i = 0; i < groups_.Count() && node.ListingCount() > 0; ++i) {
        groups_.GroupAt(i)->RemoveEveryEntry(&node);
    }
}

void KelvaneLibrary::DeleteGroupAt(int32_t index)
{
    // The last entry moves into this index: with five groups, deleting index 1 puts entry 4 there,
    // so a loop that deletes must look at index 1 again. The local pointer keeps the group alive
    // until its listings and child links are undone.
    std::unique_ptr<GroupNode3D> group = groups_.Take(index);
    UnlistEverywhere(*group);
    copies_.Forget(*group);
    group->RemoveAllChildren();
}

void KelvaneLibrary::ForgetSwarms()
{
    for (int32_t i = 0; i < groups_.Count(); ++i) {
        GroupNode3D* group = groups_.GroupAt(i);
        if (group->NodeKind() == kSwarmGroupNodeKind) {
            static_cast<SwarmGroup3D*>(group)->SetSwarm(nullptr);
        }
    }
}

bool StartLibrary(const HostServices& services)
{
    if (services.glState == nullptr) {
        services.log("Kelvane draws with OpenGL, but this demo does not use it: set "
                     "UseOpenGL=\"true\" in the Settings of its description.\n");
        return false;
    }
    SetGLStatePointer(services.glState);
    theLibrary = std::make_unique<KelvaneLibrary>(services);
    return true;
}

void StopLibrary()
{
    theLibrary.reset();
    SetGLStatePointer(nullptr);
}

KelvaneLibrary* Library()
{
    return theLibrary.get();
}

void AttachOwned(GroupNode3D& parent, Node3D& node)
{
    if (!parent.HoldsOwned(&node)) {
        parent.AddChild(&node, true);
    }
}
