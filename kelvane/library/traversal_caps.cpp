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
    if (visitor.LeftOutGroups()) {
        library.WarnOnce(OnceWarning::TraversalGroups,
                         "Show3D: the scene holds more than %d groups (kaleidoscopes and "
                         "swarms count every copy); the rest are not drawn\n",
                         RenderVisitor::kMaxGroupEntries);
    }
}
