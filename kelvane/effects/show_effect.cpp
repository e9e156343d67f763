#include "kelvane_exports.h"
#include "kelvane_library.h"
#include "render_texture.h"
#include "render_world.h"
#include "texture_names.h"

bool Show3D(EventState* state, void**, int32_t texture, int32_t textureName, int32_t width,
            int32_t height, int32_t clear, int32_t red, int32_t green, int32_t blue)
{
    KelvaneLibrary& library = *Library();
    state->result = 1;
    const char* target = nullptr;
    if (texture != 0) {
        target = library.Text(textureName);
        if (target == nullptr) {
            library.Log("Show3D: Couldn't get the name for the texture nr %d", textureName);
            MarkFailed(state);
            return false;
        }
    }
    if (state->phase == 0 || state->phase == -1) {
        return true;
    }
    if (texture == 0) {
        RenderWorld(library, true, clear != 0, false, red, green, blue);
        return true;
    }
    const int32_t buffer = BufferNamed(target);
    if (buffer < 0) {
        library.WarnOnce(OnceWarning::TextureTarget,
                         "Show3D: there is no texture %s; the render textures are Render1 and "
                         "Render2\n",
                         target);
        MarkFailed(state);
        return false;
    }
    RenderTexture* textures = library.Textures();
    if (textures == nullptr) {
        // Init said why, once.
        MarkFailed(state);
        return false;
    }
    // Mirrored, so that the picture lands upright when sampled.
    textures->BeginRenderToTexture(buffer, width, height);
    TextureDrawingScope drawing(*textures);
    RenderWorld(library, true, clear != 0, true, red, green, blue);
    return true;
}
