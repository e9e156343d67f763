/*
 * Draws the world in two steps through one visitor that the library keeps: Accept walks the node
 * tree to collect it, then RenderScene draws what was collected. The visitor also remembers what
 * it skipped, and the reports read that afterwards.
 */
#include "render_world.h"

#include "gl_state_cache.h"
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

}  // namespace

void RenderWorld(KelvaneLibrary& library, const RenderWorldOptions& options)
{
    // Pushed rather than set, so that the caller's depth test comes back at the pop; a return
    // between the two would leave the stack unbalanced.
    PushGLState(GLStateId::DepthTest, options.depthTest ? 1 : 0);
    RenderVisitor& visitor = library.Visitor();
    // The visitor is reused, so what the previous drawing collected has to go first.
    visitor.Restart();
    library.World().Accept(visitor);
    visitor.RenderScene(options.clear, options.flip, 0, options.red, options.green, options.blue);
    PopGLState(GLStateId::DepthTest);
    ReportLeftOut(library, visitor);
    ReportTraversalCaps(library, visitor);
}
