/*
 * Makes a group that draws its children repeatedly, each copy a step further on. MakeGroup does
 * the part common to all groups; the handler then finds the group again by name and writes the
 * copy count, offset and step to it on each call for which it exists.
 */
#include "kaleido_group3d.h"
#include "kelvane_exports.h"
#include "kelvane_library.h"
#include "make_group.h"
#include "placement.h"

bool Make3DKaleido(EventState* state, void** slot, int32_t name, int32_t x, int32_t y, int32_t z,
                   int32_t qx, int32_t qy, int32_t qz, int32_t qw, int32_t scale, int32_t parent,
                   int32_t axes, int32_t copies, int32_t offset, int32_t stepX, int32_t stepY,
                   int32_t stepZ, int32_t stepQx, int32_t stepQy, int32_t stepQz, int32_t stepQw,
                   int32_t stepScale)
{
    if (!MakeGroup(state, slot, name, x, y, z, qx, qy, qz, qw, scale, parent, axes,
                   GroupKind::Kaleido)) {
        return false;
    }
    // FindOfKind compares the node kind first, which is what makes the static_cast valid.
    KelvaneLibrary& library = *Library();
    // Gone at the end; of another kind when another event holds the name,
    // and then the step words are not this group's to set.
    auto* group = static_cast<KaleidoGroup3D*>(
        library.Groups().FindOfKind(library.Text(name), kKaleidoGroupNodeKind));
    if (group == nullptr) {
        return true;
    }
    // This only warns: both words go on to SetCopies unchanged.
    if (KaleidoGroup3D::ExceedsStepCap(copies, offset)) {
        library.WarnOnce(OnceWarning::KaleidoSteps,
                         "Make3DKaleido: offset %d with %d copies needs more than %d steps per "
                         "child; the copies past that are not drawn\n",
                         offset, copies, KaleidoGroup3D::kMaxStepsPerChild);
    }
    group->SetCopies(copies, offset);
    // The step's scale is folded into its rotation, so it has no argument of its own.
    group->SetStep(ScaledRotationFromWords(stepQx, stepQy, stepQz, stepQw, stepScale),
                   PositionFromWords(stepX, stepY, stepZ));
    return true;
}
