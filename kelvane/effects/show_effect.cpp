#include "gl_state_cache.h"
#include "kelvane_exports.h"
#include "kelvane_library.h"
#include "render_visitor.h"

namespace {

// What the traversal had to leave out, said once per run.
void ReportLeftOut(KelvaneLibrary& library, const RenderVisitor& visitor)
{
    if (visitor.VisitedCamera() == nullptr) {
        library.WarnOnce(OnceWarning::NoCamera,
                         "Show3D: the world holds no camera, so nothing is drawn: Clear3D must "
                         "run before Show3D (on a later track)\n");
    }
    if (visitor.LeftOutDeepGroups()) {
        library.WarnOnce(OnceWarning::DeepNesting,
                         "Show3D: groups nested deeper than %d levels are not drawn\n",
                         RenderVisitor::kMaxLevels);
    }
    if (visitor.LeftOutCycles()) {
        library.WarnOnce(OnceWarning::Cycle,
                         "Show3D: a group is listed inside itself; that inner listing is not "
                         "drawn\n");
    }
}

void RenderWorld(KelvaneLibrary& library, int32_t clear, int32_t red, int32_t green,
                 int32_t blue)
{
    PushGLState(GLStateId::DepthTest, 1);
    RenderVisitor visitor;
    library.World().Accept(visitor);
    visitor.RenderScene(clear != 0, false, 0, red, green, blue);
    PopGLState(GLStateId::DepthTest);
    ReportLeftOut(library, visitor);
    ReportTraversalCaps(library, visitor);
}

}  // namespace

bool Show3D(EventState* state, void**, int32_t texture, int32_t textureName, int32_t,
            int32_t, int32_t clear, int32_t red, int32_t green, int32_t blue)
{
    KelvaneLibrary& library = *Library();
    state->result = 1;
    const char* target = nullptr;
    if (texture != 0) {
        target = library.Text(textureName);
        if (target == nullptr) {
            library.Log("Show3D: Couldn't get the name for the texture nr %d", textureName);
            MarkFailed(state);
            return false;
        }
    }
    if (state->phase == 0 || state->phase == -1) {
        return true;
    }
    if (texture != 0) {
        library.WarnOnce(OnceWarning::TextureTarget,
                         "Show3D: cannot draw into the texture %s, this Kelvane draws only into "
                         "the window (texture flag 0)\n",
                         target);
        MarkFailed(state);
        return false;
    }
    RenderWorld(library, clear, red, green, blue);
    return true;
}
