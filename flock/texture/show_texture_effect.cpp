// ShowTexture: a render texture of another library (Kelvane's Render1 and
// Render2) drawn on the screen, found through the registry by name.
#include "flock_exports.h"
#include "flock_library.h"
#include "picture_quad.h"

namespace {

constexpr char kEffect[] = "ShowTexture";

// The texture's record for this call, let go of when the call is done.
class AcquiredTexture {
public:
    AcquiredTexture(const HostServices& services, int32_t name) : services_(services), name_(name)
    {
        bool flag = false;
        if (services_.acquire != nullptr)
            info_ = static_cast<const TextureInfo*>(services_.acquire(
                MORVEX_KIND_TXTR, name_, nullptr, false, kEffect, "texture", flag));
    }
    ~AcquiredTexture()
    {
        if (info_ != nullptr && services_.release != nullptr)
            services_.release(MORVEX_KIND_TXTR, name_, nullptr);
    }
    AcquiredTexture(const AcquiredTexture&) = delete;
    AcquiredTexture& operator=(const AcquiredTexture&) = delete;

    const TextureInfo* Info() const { return info_; }

private:
    const HostServices& services_;
    int32_t name_;
    const TextureInfo* info_ = nullptr;
};

}  // namespace

bool ShowTexture(EventState* state, void**, int32_t name, int32_t left, int32_t top,
                 int32_t width, int32_t height, int32_t red, int32_t green, int32_t blue,
                 int32_t alpha, int32_t blendSrc, int32_t blendDst)
{
    FlockLibrary* library = Library();
    if (library == nullptr)
        return false;
    state->result = 1;
    // A missing picture must not stop the tracks below: the result says
    // so, and the call is still true.
    if (library->Services().glState == nullptr) {
        if (state->phase == 0)
            library->Log("%s draws with OpenGL, but this demo does not use it: set "
                         "UseOpenGL=\"true\" in the Settings of its description.\n",
                         kEffect);
        state->result = -1;
        return true;
    }
    // Only the frame calls draw: a start call is followed by a frame call
    // in the same frame, and an end call comes after the event.
    if (state->phase != 1)
        return true;
    const AcquiredTexture texture(library->Services(), name);
    if (texture.Info() == nullptr) {
        state->result = -1;  // the registry has said why
        return true;
    }
    DrawPicture(*texture.Info(),
                PicturePlacement{left, top, width, height, PictureColor(red, green, blue, alpha),
                                 static_cast<uint32_t>(blendSrc),
                                 static_cast<uint32_t>(blendDst)});
    return true;
}
