// A second effect library that draws another library's render texture:
// DrawTexture(name) asks the registry for the 'TXTR' resource called by the
// text at index name and draws its picture over the whole viewport, its
// t = 0 row at the top (a picture rendered mirrored shows upright). It
// adopts the player's GL state cache, as every effect library must.
#include "effect_export.h"
#include "gl_state_cache.h"
#include "morvex_texture.h"

#include <GL/gl.h>

namespace {

HostServices host{};

void DrawPicture(const TextureInfo& info)
{
    PushProjection(0.0, 1.0, 1.0, 0.0, -1.0, 1.0, true);
    PushTexture2D(true);
    PushBoundTexture(info.texture);
    PushGLState(GLStateId::Color, 0xFFFFFFFFu);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(info.uExtent, 0.0f);
    glVertex2f(1.0f, 0.0f);
    glTexCoord2f(info.uExtent, info.vExtent);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, info.vExtent);
    glVertex2f(0.0f, 1.0f);
    glEnd();
    PopGLState(GLStateId::Color);
    PopBoundTexture();
    PopTexture2D();
    PopProjection();
}

}  // namespace

EFFECT_EXPORT bool Morvex_Init(SDL_Surface**, SDL_Surface**, HostServices* services)
{
    host = *services;
    SetGLStatePointer(services->glState);
    return services->glState != nullptr;
}

EFFECT_EXPORT bool Morvex_BeginNewFrame(int32_t)
{
    return true;
}

EFFECT_EXPORT bool Morvex_Quit()
{
    SetGLStatePointer(nullptr);
    return true;
}

EFFECT_EXPORT bool DrawTexture(EventState* state, void**, int32_t name)
{
    if (state->phase != 1) {
        return true;
    }
    bool flag = false;
    auto* info = static_cast<TextureInfo*>(
        host.acquire(MORVEX_KIND_TXTR, name, nullptr, false, "DrawTexture", "texture", flag));
    if (info == nullptr) {
        return true;  // the registry has said why
    }
    DrawPicture(*info);
    host.release(MORVEX_KIND_TXTR, name, nullptr);
    return true;
}
