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
    RenderWorldOptions options;
    options.depthTest = true;
    options.clear = clear != 0;
    options.red = red;
    options.green = green;
    options.blue = blue;
    if (texture == 0) {
        RenderWorld(library, options);
        return true;
    }
    // A target that cannot be drawn into marks only this call: a false
    // result would skip every lower track, the Show3D into the window too,
    // for the rest of the demo.
    const int32_t buffer = BufferNamed(target);
    if (buffer < 0) {
        library.WarnOnce(OnceWarning::TextureTarget,
                         "Show3D: there is no texture %s; the render textures are Render1 and "
                         "Render2\n",
                         target);
        MarkFailed(state);
        return true;
    }
    RenderTexture* textures = library.Textures();
    if (textures == nullptr) {
        // Init said why, once.
        MarkFailed(state);
        return true;
    }
    textures->BeginRenderToTexture(buffer, width, height);
    TextureDrawingScope drawing(*textures);
    options.flip = true;
    RenderWorld(library, options);
    return true;
}
