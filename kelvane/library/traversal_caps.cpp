/*
 * Turns a visitor's two left-out flags into log lines, through WarnOnce because a scene over a
 * limit tends to be so in every frame.
 */
#include "kelvane_library.h"
#include "render_visitor.h"

void ReportTraversalCaps(KelvaneLibrary& library, const RenderVisitor& visitor)
{
    if (visitor.LeftOutDrawables()) {
        library.WarnOnce(OnceWarning::TraversalDrawables,
                         "Show3D: the scene holds more than %d drawables (kaleidoscopes and "
                         "swarms count every copy); the rest are not drawn\n",
                         RenderVisitor::kMaxDrawables);
    }
    // Not an else: the limits are separate, and one drawing may report both, each under its own
    // OnceWarning.
    if (visitor.LeftOutWork()) {
        library.WarnOnce(OnceWarning::TraversalWork,
                         "Show3D: drawing the world takes more than %lld units of work (one for "
                         "each group entered or refused, kaleidoscope step, swarm copy and "
                         "level a drawable is placed through); the rest is not drawn\n",
                         static_cast<long long>(RenderVisitor::kWorkBudget));
    }
}
