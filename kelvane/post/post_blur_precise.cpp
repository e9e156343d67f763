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
    if (!IsPostFrame(state)) {
        return true;
    }
    KelvaneLibrary& library = *Library();
    RenderTexture* textures = PostTarget(library, state);
    if (textures == nullptr) {
        return true;
    }
    const ScreenArea area = WindowArea(*textures);
    BlurredPicture picture{};
    {
        textures->BeginRenderToTexture(0, area.width, area.height);
        TextureDrawingScope drawing(*textures);
        RenderWorldFlipped(library);
        picture = BlurBothAxes(*textures, area, AxisBlur{std::max(widthX, 1), step, 0},
                               AxisBlur{std::max(widthY, 1), step, 0});
    }
    // The window's own blending applies.
    DrawBlurredPicture(*textures, area, picture, 0.0, false);
    return true;
}
