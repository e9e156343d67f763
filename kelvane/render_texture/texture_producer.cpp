// 'TXTR' resources: the two buffers of the render texture, by name.
#include "kelvane_exports.h"
#include "kelvane_library.h"
#include "render_texture.h"
#include "texture_names.h"

void* ProduceRenderTexture(const char* name, void*, bool& flag)
{
    flag = false;
    KelvaneLibrary* library = Library();
    const int32_t buffer = BufferNamed(name);
    if (library == nullptr || library->Textures() == nullptr || buffer < 0) {
        return nullptr;
    }
    return library->Textures()->BindRenderTexture(buffer);
}

bool ReleaseRenderTexture(const char* name, void*)
{
    return BufferNamed(name) >= 0;
}
