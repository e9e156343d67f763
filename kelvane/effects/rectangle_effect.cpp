/*
 * Shows a coloured rectangle, with an axis cross on request, in a group of the world. Phase 0
 * builds both nodes into a record kept in the slot, phase -1 deletes it, and the calls between
 * update the nodes and attach them to the group. The result is 2 when the rectangle was built anew
 * and 1 otherwise.
 */
#include "axis_cross3d.h"
#include "flat_rect3d.h"
#include "kelvane_exports.h"
#include "kelvane_library.h"
#include "owned_node.h"
#include "placement.h"

#include <memory>

namespace {

// The rectangle of a Rectangle3D event and what it was made from.
class FlatRectState : public EventRecord {
public:
    explicit FlatRectState(KelvaneLibrary& library)
        : EventRecord(library.Records()), rect(library), axes(library)
    {
    }

    void Remake(int32_t newWidth, int32_t newHeight, uint32_t newColor)
    {
        rect.Reset(std::make_unique<FlatRect3D>(newWidth, newHeight, newColor));
        width = newWidth;
        height = newHeight;
        color = newColor;
    }

    // The words the present rectangle was built from; a difference from the event's words is what
    // triggers Remake.
    int32_t width = 0;
    int32_t height = 0;
    uint32_t color = 0;
    OwnedNode<FlatRect3D> rect;
    OwnedNode<AxisCross3D> axes;
};

// The low 8 bits of each word.
uint32_t PackColor(int32_t alpha, int32_t red, int32_t green, int32_t blue)
{
    // Words outside 0 to 255 wrap rather than clamp: 256 becomes 0 and -1 becomes 255.
    auto byte = [](int32_t word) { return static_cast<uint32_t>(word) & 0xFFu; };
    // Alpha 255, red 16, green 32 and blue 48 give 0xFF102030.
    return byte(alpha) << 24 | byte(red) << 16 | byte(green) << 8 | byte(blue);
}

}  // namespace

bool Rectangle3D(EventState* state, void** slot, int32_t width, int32_t height, int32_t red,
                 int32_t green, int32_t blue, int32_t x, int32_t y, int32_t z, int32_t qx,
                 int32_t qy, int32_t qz, int32_t qw, int32_t alpha, int32_t blendSrc,
                 int32_t blendDst, int32_t scale, int32_t group, int32_t axes)
{
    KelvaneLibrary& library = *Library();
    state->result = 1;
    const uint32_t color = PackColor(alpha, red, green, blue);
    if (state->phase == 0) {
        state->result = 2;
        auto* record = new FlatRectState(library);
        *slot = record;
        record->Remake(width, height, color);
        record->axes.Reset(std::make_unique<AxisCross3D>(kAxisXColor, kAxisYColor, kAxisZColor));
        return true;
    }
    auto* record = static_cast<FlatRectState*>(*slot);
    if (state->phase == -1) {
        delete record;
        *slot = nullptr;
        return true;
    }
    if (record == nullptr || !record->rect) {
        return true;
    }
    if (width != record->width || height != record->height || color != record->color) {
        state->result = 2;
        record->Remake(width, height, color);
    }
    // Taken only after a possible Remake, which replaces the node and would leave an earlier
    // reference dangling. A new node also lacks blending and placement, so these are set on every
    // call.
    FlatRect3D& rect = *record->rect;
    rect.SetBlendSrc(static_cast<uint32_t>(blendSrc));
    rect.SetBlendDst(static_cast<uint32_t>(blendDst));
    ApplyPlacement(rect, x, y, z, qx, qy, qz, qw, scale);
    // The cross copies the finished transform, so this must follow ApplyPlacement.
    if (axes != 0) {
        record->axes->transform = rect.transform;
    }
    GroupNode3D* target = library.AcquireGroup(group, "ShowFlatRect");
    if (target != nullptr) {
        AttachOwned(*target, rect);
        if (axes != 0) {
            AttachOwned(*target, *record->axes);
        }
    }
    return true;
}
