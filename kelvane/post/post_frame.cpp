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

RenderTexture* PostTarget(KelvaneLibrary& library, EventState* state)
{
    RenderTexture* textures = library.Textures();
    if (textures == nullptr) {
        MarkFailed(state);
    }
    return textures;
}

ScreenArea WindowArea(const RenderTexture& textures)
{
    return {std::clamp(GetScreenWidth(), 0, textures.Size()),
            std::clamp(GetScreenHeight(), 0, textures.Size())};
}

void RenderWorldFlipped(KelvaneLibrary& library)
{
    RenderWorld(library, false, true, true, 0, 0, 0);
}
