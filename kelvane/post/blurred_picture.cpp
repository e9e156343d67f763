#include "blurred_picture.h"

#include "blur_pass.h"
#include "gl_state_cache.h"
#include "render_texture.h"
#include "screen_quads.h"

#include <GL/glew.h>

BlurredPicture BlurBothAxes(RenderTexture& textures, const ScreenArea& area, const AxisBlur& x,
                            const AxisBlur& y)
{
    PushBlending(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
    PushScreenProjection(0.0, area.width, area.height);
    PushTexture2D(true);
    // BlurPass reads buffer 1 - current, so 1 makes it start from the picture in buffer 0. The
    // second call carries on from the updated value; if both sizes are below 2, the result is
    // still buffer 0.
    int32_t current = 1;
    BlurredPicture picture{};
    BlurPass(textures, current, x.size, x.step, true, area.width, area.height, x.additive,
             picture.offsetX);
    BlurPass(textures, current, y.size, y.step, false, area.width, area.height, y.additive,
             picture.offsetY);
    picture.buffer = 1 - current;
    PopTexture2D();
    PopProjection();
    PopBlending();
    return picture;
}

namespace {

// The picture, moved to re-centre it, leaves strips of the area uncovered
// that would otherwise keep whatever the window showed frames before. They
// take what lies beyond the picture's edges, transparent black, under the
// window's own blending like the picture.
void DrawBesidePicture(const ScreenArea& area, const BlurredPicture& picture)
{
    PushTexture2D(false);
    for (const PlainQuad& strip :
         BesidePicture(area.width, area.height, picture.offsetX, picture.offsetY)) {
        DrawQuad(kTransparentBlack, strip);
    }
    PopTexture2D();
}

}  // namespace

void DrawBlurredPicture(RenderTexture& textures, const ScreenArea& area,
                        const BlurredPicture& picture, double left, bool add)
{
    PushScreenProjection(left, area.width, area.height);
    if (!add) {
        DrawBesidePicture(area, picture);
    }
    PushTexture2D(true);
    const TextureInfo& info = *textures.BindRenderTexture(picture.buffer);
    PushBoundTexture(info.texture);
    if (add) {
        PushBlending(GL_ONE, GL_ONE);
    }
    DrawQuad(kOpaqueWhite, PictureOnWindow(info.uExtent, info.vExtent, area.width, area.height,
                                           picture.offsetX, picture.offsetY));
    RestoreCacheColor(kOpaqueWhite);
    if (add) {
        PopBlending();
    }
    PopBoundTexture();
    PopTexture2D();
    PopProjection();
}
