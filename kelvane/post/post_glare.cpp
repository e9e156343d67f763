// PostGlare: what is brighter than the threshold, blurred, added to the
// world as a glow.
#include "blurred_picture.h"
#include "gl_state_cache.h"
#include "kelvane_exports.h"
#include "kelvane_library.h"
#include "post_frame.h"
#include "render_texture.h"
#include "screen_quads.h"

#include <GL/glew.h>

namespace {

// 1/256 per threshold word.
constexpr float kThresholdWordScale = 0.00390625f;

// Every channel of the picture being drawn, alpha included, drops by the
// threshold and stops at 0.
void SubtractThreshold(const ScreenArea& area, int32_t threshold)
{
    PushGLState(GLStateId::Blend, 1);
    PushGLState(GLStateId::BlendEquation, GL_FUNC_REVERSE_SUBTRACT);
    PushGLState(GLStateId::BlendSrc, GL_ONE);
    PushGLState(GLStateId::BlendDst, GL_ONE);
    PushScreenProjection(0.0, area.width, area.height);
    PushTexture2D(false);
    const float k = static_cast<float>(threshold) * kThresholdWordScale;
    const QuadColor dimming{k, k, k, k};
    DrawQuad(dimming, WholeArea(area.width, area.height));
    RestoreCacheColor(dimming);
    PopTexture2D();
    PopProjection();
    PopGLState(GLStateId::Blend);
    PopGLState(GLStateId::BlendEquation);
    PopGLState(GLStateId::BlendSrc);
    PopGLState(GLStateId::BlendDst);
}

}  // namespace

bool PostGlare(EventState* state, void**, int32_t threshold, int32_t width, int32_t additive)
{
    const TextureEffectCall call = StartTextureEffect(state);
    if (call.textures == nullptr) {
        return true;
    }
    RenderTexture& textures = *call.textures;
    const int32_t blurWidth = width == 0 ? 1 : width;
    BlurredPicture glow{};
    {
        textures.BeginRenderToTexture(0, call.area.width, call.area.height);
        TextureDrawingScope drawing(textures);
        RenderWorldFlipped(*call.library);
        SubtractThreshold(call.area, threshold);
        // The additive passes are split between the axes, x taking the
        // smaller half.
        glow = BlurBothAxes(textures, call.area, AxisBlur{blurWidth, 1, additive / 2},
                            AxisBlur{blurWidth, 1, additive - additive / 2});
    }
    // The window shows the world upright, cleared to transparent black, and
    // the glow added to it. The projection's left edge of 1 rather than 0
    // is the effect's own.
    RenderWorldUpright(*call.library);
    DrawBlurredPicture(textures, call.area, glow, 1.0, true);
    return true;
}
