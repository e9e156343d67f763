// A producer of 'TXTR' textures of one colour, PALETTE_COLOR (0xRRGGBB),
// chosen at build time: two builds of it are two versions of one library,
// told apart by what a consumer (texture_reader) draws. Every texture name
// is answered with the same 4 x 4 texture, made at Morvex_Init and deleted
// at Morvex_Quit. With PALETTE_INIT_FAILS, Morvex_Init makes nothing and
// fails. Calls to the entry points are recorded as "palette NAME".
#include "effect_export.h"
#include "gl_state_cache.h"
#include "morvex_texture.h"
#include "recording.h"

#include <GL/gl.h>

#include <cstdint>

namespace {

constexpr int kSize = 4;

#ifdef PALETTE_INIT_FAILS
constexpr bool kInitFails = true;
#else
constexpr bool kInitFails = false;
#endif

TextureInfo swatch{};

void* ProduceSwatch(const char*, void*, bool& flag)
{
    flag = true;
    return swatch.texture != 0 ? &swatch : nullptr;
}

bool ReleaseSwatch(const char*, void*)
{
    return true;
}

void MakeSwatch()
{
    uint8_t pixels[kSize * kSize * 4];
    for (int i = 0; i < kSize * kSize; ++i) {
        pixels[4 * i] = (PALETTE_COLOR >> 16) & 0xFF;
        pixels[4 * i + 1] = (PALETTE_COLOR >> 8) & 0xFF;
        pixels[4 * i + 2] = PALETTE_COLOR & 0xFF;
        pixels[4 * i + 3] = 0xFF;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    PushBoundTexture(texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    PopBoundTexture();
    swatch = TextureInfo{texture, kSize, kSize, 1.0f, 1.0f};
}

}  // namespace

EFFECT_EXPORT bool Morvex_Init(SDL_Surface**, SDL_Surface**, HostServices* services)
{
    Record("palette Morvex_Init");
    if (kInitFails)
        return false;
    SetGLStatePointer(services->glState);
    MakeSwatch();
    services->registerProducer(MORVEX_KIND_TXTR, ProduceSwatch, ReleaseSwatch);
    return true;
}

EFFECT_EXPORT bool Morvex_BeginNewFrame(int32_t)
{
    return true;
}

EFFECT_EXPORT bool Morvex_Quit()
{
    Record("palette Morvex_Quit");
    if (swatch.texture != 0) {
        const GLuint texture = swatch.texture;
        glDeleteTextures(1, &texture);
    }
    swatch = TextureInfo{};
    SetGLStatePointer(nullptr);
    return true;
}
