// PostBlurUgly: two low-resolution renders of the world, the second seen
// through a frustum moved by about a pixel, magnified and added over the
// window at half intensity each.
#include "camera3d.h"
#include "gl_state_cache.h"
#include "kelvane_exports.h"
#include "kelvane_library.h"
#include "post_frame.h"
#include "render_texture.h"
#include "screen_quads.h"

#include <GL/glew.h>

#include <algorithm>

namespace {

// Moves the camera's frustum for one rendering and puts it back, however
// the rendering ends.
class MovedFrustum {
public:
    // Keeps the camera by reference, so the camera must outlive this object. Both edges of an axis
    // move by the same amount, which shifts the view sideways without changing its size.
    MovedFrustum(Camera3D& camera, float dx, float dy) : camera_(camera)
    {
        camera_.GetFrustum(left_, right_, bottom_, top_, near_, far_);
        camera_.SetFrustum(left_ + dx, right_ + dx, bottom_ + dy, top_ + dy, near_, far_);
    }
    // Puts back the saved numbers rather than subtracting the shift, so no rounding error builds
    // up from frame to frame.
    ~MovedFrustum() { camera_.SetFrustum(left_, right_, bottom_, top_, near_, far_); }
    MovedFrustum(const MovedFrustum&) = delete;
    MovedFrustum& operator=(const MovedFrustum&) = delete;

private:
    Camera3D& camera_;
    float left_, right_, bottom_, top_, near_, far_;
};

// Fills buffer 0 with the plain view and buffer 1 with the shifted one. Both divisors must be at
// least 1, which PostBlurUgly ensures.
void RenderBothPictures(KelvaneLibrary& library, RenderTexture& textures, const ScreenArea& area,
                        int32_t divX, int32_t divY)
{
    // The fractional size is kept for the shift, while the rendered size is cut to whole pixels:
    // 642 / 4 gives ws = 160.5 but w = 160, and a shift of 1 / 160.5.
    const float ws = static_cast<float>(area.width) / static_cast<float>(divX);
    const float hs = static_cast<float>(area.height) / static_cast<float>(divY);
    const int32_t w = area.width / divX;
    const int32_t h = area.height / divY;
    textures.BeginRenderToTexture(0, w, h);
    TextureDrawingScope drawing(textures);
    RenderWorldFlipped(library);
    textures.BeginRenderToTexture(1, w, h);
    Camera3D* camera = library.World().GetCamera();
    // Made only after the first rendering, so that one keeps the camera's own frustum. It is
    // destroyed before the drawing scope, as locals go in reverse order.
    MovedFrustum moved(*camera, 1.0f / ws, 1.0f / hs);
    RenderWorldFlipped(library);
}

// Runs after RenderBothPictures has returned and its drawing scope has ended, since these quads
// are meant for the window.
void AddBothPictures(RenderTexture& textures, const ScreenArea& area)
{
    PushScreenProjection(0.0, area.width, area.height);
    PushTexture2D(true);
    const TextureInfo& front = *textures.BindRenderTexture(0);
    PushBoundTexture(front.texture);
    // With both factors at one, each quad is added to what is there; the two halves together add
    // up to one full picture.
    PushBlending(GL_ONE, GL_ONE);
    const QuadColor half{0.5f, 0.5f, 0.5f, 0.5f};
    DrawQuad(half,
             PictureOnWindow(front.uExtent, front.vExtent, area.width, area.height, 0.0f, 0.0f));
    const TextureInfo& back = *textures.BindRenderTexture(1);
    SetBoundTexture(back.texture);
    // Sends no colour, so it relies on half still being current from the quad before. A colour
    // change between the two would alter the second picture's weight.
    DrawQuad(PictureOnWindow(back.uExtent, back.vExtent, area.width, area.height, 0.0f, 0.0f));
    RestoreCacheColor(half);
    PopBlending();
    PopBoundTexture();
    PopTexture2D();
    PopProjection();
}

}  // namespace

bool PostBlurUgly(EventState* state, void**, int32_t divX, int32_t divY)
{
    const TextureEffectCall call = StartTextureEffect(state);
    if (call.textures == nullptr) {
        return true;
    }
    RenderBothPictures(*call.library, *call.textures, call.area, std::max(divX, 1),
                       std::max(divY, 1));
    AddBothPictures(*call.textures, call.area);
    return true;
}
