#include "kelvane_exports.h"
#include "kelvane_library.h"

#include <cstring>

namespace {

constexpr char kWorldName[] = "theWorld";

}  // namespace

bool Morvex_Init(SDL_Surface**, SDL_Surface**, HostServices* services)
{
    if (!StartLibrary(*services)) {
        return false;
    }
    services->registerProducer(MORVEX_KIND_3DWR, ProduceWorld, ReleaseWorld);
    services->registerProducer(MORVEX_KIND_TXTR, ProduceRenderTexture, ReleaseRenderTexture);
    // After the world, with the window's context current as in every call.
    Library()->MakeRenderTexture();
    return true;
}

// A new run of the demo: everything as after Morvex_Init, but the render
// texture keeps its pbuffer and GL context, cleared, since making a context
// costs more than the rest of a restart together.
bool Morvex_Reset(SDL_Surface**, SDL_Surface**, HostServices* services)
{
    std::unique_ptr<PbufferContext> pbuffer;
    if (KelvaneLibrary* library = Library()) {
        pbuffer = library->ReleasePbuffer();
    }
    StopLibrary();
    if (!StartLibrary(*services)) {
        return false;
    }
    Library()->ReuseRenderTexture(std::move(pbuffer));
    return true;
}

bool Morvex_BeginNewFrame(int32_t)
{
    if (KelvaneLibrary* library = Library()) {
        library->Copies().Clear();  // a copy lasts one frame
        library->ForgetSwarms();
    }
    return true;
}

bool Morvex_Quit()
{
    StopLibrary();
    return true;
}

void* ProduceWorld(const char* name, void*, bool& flag)
{
    KelvaneLibrary* library = Library();
    if (library == nullptr) {
        return nullptr;
    }
    GroupNode3D* found = std::strcmp(name, kWorldName) == 0
                             ? &library->World()
                             : library->Groups().Find(name);
    if (found != nullptr) {
        flag = true;
    }
    return found;
}

bool ReleaseWorld(const char* name, void*)
{
    KelvaneLibrary* library = Library();
    return library != nullptr &&
           (std::strcmp(name, kWorldName) == 0 || library->Groups().IndexOf(name) >= 0);
}
