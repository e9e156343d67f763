// PostBlurPrecise: the world rendered into the render texture, box-blurred
// there along x and y, and drawn over the window re-centred.
#include "blurred_picture.h"
#include "kelvane_exports.h"
#include "kelvane_library.h"
#include "post_frame.h"
#include "render_texture.h"

#include <algorithm>

bool PostBlurPrecise(EventState* state, void**, int32_t widthX, int32_t widthY, int32_t step)
{
    const TextureEffectCall call = StartTextureEffect(state);
    if (call.textures == nullptr) {
        return true;
    }
    RenderTexture& textures = *call.textures;
    BlurredPicture picture{};
    {
        textures.BeginRenderToTexture(0, call.area.width, call.area.height);
        TextureDrawingScope drawing(textures);
        RenderWorldFlipped(*call.library);
        picture = BlurBothAxes(textures, call.area, AxisBlur{std::max(widthX, 1), step, 0},
                               AxisBlur{std::max(widthY, 1), step, 0});
    }
    // The window's own blending applies.
    DrawBlurredPicture(textures, call.area, picture, 0.0, false);
    return true;
}
