/*
 * Picks a square power-of-two size for the window and builds the render texture through a
 * replaceable maker, passing a failed maker's null on to the caller.
 */
#include "render_texture_maker.h"

#include "glx_pbuffer_context.h"

#include <algorithm>
#include <cstdint>

namespace {

PbufferContextMaker pbufferMaker = MakeGlxPbufferContext;

}  // namespace

void SetPbufferContextMaker(PbufferContextMaker maker)
{
    pbufferMaker = maker != nullptr ? maker : MakeGlxPbufferContext;
}

int32_t RenderTextureSize(int32_t windowWidth, int32_t windowHeight)
{
    const int32_t side = std::max({windowWidth, windowHeight, 1});
    int32_t size = 1;
    // 800 x 600 gives 1024, and 1024 stays 1024. Doubling ends at 2^30, since one more shift would
    // overflow.
    while (size < side && size <= (INT32_MAX >> 1)) {
        size <<= 1;
    }
    return size;
}

std::unique_ptr<RenderTexture> MakeRenderTexture(int32_t windowWidth, int32_t windowHeight,
                                                 std::string& error)
{
    std::unique_ptr<PbufferContext> context =
        pbufferMaker(RenderTextureSize(windowWidth, windowHeight), error);
    if (context == nullptr) {
        return nullptr;
    }
    return std::make_unique<RenderTexture>(std::move(context));
}
