#pragma once

#include "camera3d.h"
#include "event_record.h"
#include "frame_copies.h"
#include "group_table.h"
#include "morvex.h"
#include "pbuffer_context.h"
#include "render_visitor.h"
#include "world_node3d.h"

#include <array>
#include <cstdarg>
#include <cstdint>
#include <memory>


// Conditions that are reported once per run: they tend to repeat in every
// frame, and one line says what to mend.
enum class OnceWarning : int32_t {
    DeepNesting,
    Cycle,
    NoCamera,
    InvalidFrustum,
    TextureTarget,
    KaleidoSteps,
    TraversalDrawables,
    TraversalWork,
    Count,
};

// The state of the loaded library, from Morvex_Init to Morvex_Quit: the
// player's services, the camera, the world and the named groups, and the
// records of the events that are active.

class RenderTexture;

class KelvaneLibrary {
public:
    explicit KelvaneLibrary(const HostServices& services);
    // Frees everything still alive: event records first (their drawables
    // leave the lists), then the groups, the world and the camera.
    ~KelvaneLibrary();
    KelvaneLibrary(const KelvaneLibrary&) = delete;
    KelvaneLibrary& operator=(const KelvaneLibrary&) = delete;

    // Formats into 1024 bytes (longer text is cut) and writes it to the
    // player's log as it is.
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The same, but only the first time in the run.
    void WarnOnce(OnceWarning which, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    // The text at index of the demo's text table, or null.
    const char* Text(int32_t index) const;
    // The world or the named group that the text at nameIndex names, as the
    // registry finds it; null (which the registry has logged) otherwise.
    GroupNode3D* AcquireGroup(int32_t nameIndex, const char* requester);
    // The 'SWRM' swarm that the text at nameIndex names, shared; stable is
    // the producer's flag. Null (which the registry has logged) when there
    // is none.
    const SwarmData* AcquireSwarm(int32_t nameIndex, const char* requester, bool& stable);
    void ReleaseSwarm(int32_t nameIndex);

    Camera3D& Camera() { return *camera_; }
    WorldNode3D& World() { return *world_; }
    GroupTable& Groups() { return groups_; }
    EventRecordList& Records() { return records_; }
    // The copies CopyGroupToGroups made in this frame.
    FrameCopies& Copies() { return copies_; }
    // The visitor that draws the world, kept from one drawing to the next
    // so that a scene that does not change allocates nothing.
    RenderVisitor& Visitor() { return visitor_; }
    // The render texture, or null when it could not be made.
    RenderTexture* Textures() { return renderTexture_.get(); }
    // Makes the render texture for the window's size (the current GL state
    // cache's screen), with the window's context current; when it cannot be
    // made, one log line says why and what then draws nothing.
    void MakeRenderTexture();
    // The same with a pbuffer of the right size that an earlier render
    // texture gave up (see ReleasePbuffer), cleared as new.
    void ReuseRenderTexture(std::unique_ptr<PbufferContext> pbuffer);
    // The render texture's pbuffer, for the next run of the demo to reuse;
    // the library then has no render texture. Null when there is none.
    std::unique_ptr<PbufferContext> ReleasePbuffer();

    // Removes every entry of node from the world and from every group, so
    // that no list keeps it once it is deleted.
    void UnlistEverywhere(const Node3D& node);
    // Deletes the group of table entry index: out of every list first, its
    // children let go of (their parent links cleared), then out of the table.
    void DeleteGroupAt(int32_t index);
    // Makes every swarm group draw nothing until its event acquires its
    // swarm again: a swarm is valid only in the frame in which it was
    // acquired, since another reader's release may free it (an unstable
    // swarm's snapshot), and a Show3D on an earlier track would otherwise
    // draw last frame's.
    void ForgetSwarms();

private:
    void LogV(const char* format, va_list args);

    HostServices services_;
    std::unique_ptr<Camera3D> camera_;
    std::unique_ptr<WorldNode3D> world_;
    GroupTable groups_;
    EventRecordList records_;
    FrameCopies copies_;
    RenderVisitor visitor_;
    std::array<bool, static_cast<size_t>(OnceWarning::Count)> warned_{};
    std::unique_ptr<RenderTexture> renderTexture_;
};

// Makes the library's state for services; false (with a log line) when the
// demo gives no GL state cache, that is, does not use OpenGL.
bool StartLibrary(const HostServices& services);
void StopLibrary();
// The state between StartLibrary and StopLibrary, null outside.
KelvaneLibrary* Library();

// Says once per run which of a traversal's limits left something out.
void ReportTraversalCaps(KelvaneLibrary& library, const RenderVisitor& visitor);

// Adds node to parent as an owned child, unless parent already holds it as
// one: a parent that is not emptied every frame (the world without Clear3D)
// would otherwise gain the same child again in every frame.
void AttachOwned(GroupNode3D& parent, Node3D& node);

// Marks the effect's call as failed in its status word.
inline void MarkFailed(EventState* state)
{
    state->result = -1;
}
