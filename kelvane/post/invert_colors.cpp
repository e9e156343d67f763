// InvertColors: every pixel of the window's viewport becomes 1 minus its
// colour. Needs no render texture.
#include "gl_state_cache.h"
#include "kelvane_exports.h"
#include "post_frame.h"
#include "screen_quads.h"

#include <GL/glew.h>

bool InvertColors(EventState* state, void**)
{
    if (!IsPostFrame(state)) {
        return true;
    }
    const int32_t width = GetScreenWidth();
    const int32_t height = GetScreenHeight();
    // The left edge of 1 stretches the quad a little past the viewport's
    // left side, which still covers every column.
    PushScreenProjection(1.0, width, height);
    PushTexture2D(false);
    PushBlending(GL_ONE_MINUS_DST_COLOR, GL_ZERO);
    DrawQuad(kOpaqueWhite, WholeArea(width, height));
    RestoreCacheColor(kOpaqueWhite);
    PopBlending();
    PopTexture2D();
    PopProjection();
    return true;
}
