/*
 * Empties the 3D world and sets up its camera. Both handlers act only in phase 1; they keep no
 * record, so phase 0 just nulls the slot. Clear3D takes every child out of the world and then
 * hangs the library's camera back in, and SetCamera3D changes that same camera object in place.
 */
#include "kelvane_exports.h"
#include "kelvane_library.h"
#include "placement.h"

namespace {

// glFrustum refuses these, and an aspect of 0 makes the frustum infinite.
bool IsValidFrustum(float aspect, float nearDistance, float farDistance)
{
    return aspect != 0.0f && nearDistance > 0.0f && farDistance > 0.0f &&
           nearDistance != farDistance;
}

}  // namespace

bool Clear3D(EventState* state, void** slot)
{
    state->result = 1;
    if (state->phase == 0) {
        *slot = nullptr;
    }
    if (state->phase != 1) {
        return true;
    }
    KelvaneLibrary& library = *Library();
    library.World().RemoveAllChildren();
    AttachOwned(library.World(), library.Camera());
    return true;
}

bool SetCamera3D(EventState* state, void** slot, int32_t x, int32_t y, int32_t z, int32_t qx,
                 int32_t qy, int32_t qz, int32_t qw, int32_t aspect, int32_t nearDistance,
                 int32_t farDistance)
{
    state->result = 1;
    if (state->phase == 0) {
        *slot = nullptr;
    }
    if (state->phase != 1) {
        return true;
    }
    KelvaneLibrary& library = *Library();
    Camera3D& camera = library.Camera();
    camera.transform.translation = PositionFromWords(x, y, z);
    camera.transform.rotation = RotationFromWords(qx, qy, qz, qw, kQuaternionWordScale);
    const float a = static_cast<float>(aspect) * kAspectWordScale;
    const float n = static_cast<float>(nearDistance);
    const float f = static_cast<float>(farDistance);
    // A refused frustum holds back only the projection: the new position and rotation are already
    // set and stay in force.
    if (!IsValidFrustum(a, n, f)) {
        library.WarnOnce(OnceWarning::InvalidFrustum,
                         "SetCamera3D: aspect %d, near %d and far %d make no frustum; the camera "
                         "keeps its previous one\n",
                         aspect, nearDistance, farDistance);
        return true;
    }
    // The width is fixed and the height follows from the aspect: a = 2 gives -0.5 to 0.5, a = 0.5
    // gives -2 to 2.
    camera.SetFrustum(-1.0f, 1.0f, -1.0f / a, 1.0f / a, n, f);
    return true;
}
