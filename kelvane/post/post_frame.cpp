/*
 * Holds the steps that the post-processing effects share: deciding whether a call draws, finding
 * the render texture and the usable area, switching blending and rendering the world. An effect
 * calls StartTextureEffect first and stops if textures is null. PushBlending and PopBlending have
 * to be paired.
 */
#include "post_frame.h"

#include "gl_state_cache.h"
#include "kelvane_library.h"
#include "render_texture.h"
#include "render_world.h"

#include <algorithm>

bool IsPostFrame(EventState* state)
{
    state->result = 1;
    return state->phase == 1;
}

TextureEffectCall StartTextureEffect(EventState* state)
{
    TextureEffectCall call{Library(), nullptr, {0, 0}};
    if (!IsPostFrame(state)) {
        return call;
    }
    call.textures = call.library->Textures();
    // IsPostFrame has already set the result to 1, so the failure has to be marked after it. The
    // area stays 0 x 0.
    if (call.textures == nullptr) {
        MarkFailed(state);
        return call;
    }
    // A window 2560 wide with a texture of 2048 gives 2048.
    call.area = {std::clamp(GetScreenWidth(), 0, call.textures->Size()),
                 std::clamp(GetScreenHeight(), 0, call.textures->Size())};
    return call;
}

void PushBlending(uint32_t source, uint32_t destination)
{
    PushGLState(GLStateId::Blend, 1);
    PushGLState(GLStateId::BlendSrc, source);
    PushGLState(GLStateId::BlendDst, destination);
}

void PopBlending()
{
    // Popped in the order they were pushed, which works because each state has its own stack.
    PopGLState(GLStateId::Blend);
    PopGLState(GLStateId::BlendSrc);
    PopGLState(GLStateId::BlendDst);
}

namespace {

// Post-processing draws the world on transparent black, without depth
// testing.
RenderWorldOptions ClearedWithoutDepthTest()
{
    RenderWorldOptions options;
    options.clear = true;
    return options;
}

}  // namespace

void RenderWorldFlipped(KelvaneLibrary& library)
{
    RenderWorldOptions options = ClearedWithoutDepthTest();
    // PictureOnWindow draws upside down, which cancels this mirroring.
    options.flip = true;
    RenderWorld(library, options);
}

void RenderWorldUpright(KelvaneLibrary& library)
{
    RenderWorld(library, ClearedWithoutDepthTest());
}
