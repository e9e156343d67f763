#include "glx_pbuffer_context.h"

#include <GL/glew.h>
#include <GL/glx.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Xlib's default error handler ends the process without a word; while the
// pbuffer is made, X errors are noted instead and turned into a reason.
class NotedXErrors {
public:
    explicit NotedXErrors(Display* display)
        : display_(display), previous_(XSetErrorHandler(Note))
    {
        noted = 0;
    }
    ~NotedXErrors()
    {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    NotedXErrors(const NotedXErrors&) = delete;
    NotedXErrors& operator=(const NotedXErrors&) = delete;

    // The first error code since construction, 0 for none.
    int32_t First()
    {
        XSync(display_, False);
        return noted;
    }

private:
    static int Note(Display*, XErrorEvent* event)
    {
        if (noted == 0) {
            noted = event->error_code;
        }
        return 0;
    }

    static inline int32_t noted = 0;
    Display* display_;
    XErrorHandler previous_;
};

// What makes the window's context current again.
struct WindowBinding {
    Display* display = nullptr;
    GLXContext context = nullptr;
    GLXDrawable draw = 0;
    GLXDrawable read = 0;
};

// A picture drawn in one context is complete for another only once the
// other has waited for it.
constexpr GLuint64 kSyncTimeoutNs = 10'000'000'000ull;

class GlxPbufferContext : public PbufferContext {
public:
    GlxPbufferContext(const WindowBinding& window, int32_t size)
        : window_(window), size_(size)
    {
    }
    ~GlxPbufferContext() override;

    // Made in steps so that the destructor undoes exactly what was made.
    bool Make(std::string& error);

    int32_t Size() const override { return size_; }
    uint32_t Texture(int32_t buffer) const override { return textures_[buffer == 0 ? 0 : 1]; }
    void MakePbufferCurrent() override;
    void MakeWindowCurrent() override;
    void SelectDrawBuffer(int32_t buffer) override;
    void BindTexImage(int32_t buffer) override;
    void ReleaseTexImage(int32_t) override {}
    void ClearBuffers() override { ClearBothBuffers(); }

private:
    bool MakePbuffer(std::string& error);
    bool MakeFramebuffer(std::string& error);
    void ClearBothBuffers();
    void WaitForPbufferDrawing();
    bool IsPbufferCurrent() const { return pbufferCurrent_; }

    WindowBinding window_;
    int32_t size_;
    GLXPbuffer pbuffer_ = 0;
    GLXContext context_ = nullptr;
    GLuint framebuffer_ = 0;
    GLuint depth_ = 0;
    GLuint textures_[2] = {0, 0};
    bool pbufferCurrent_ = false;
    bool drawn_ = false;
    GLsync drawingDone_ = nullptr;
};

GlxPbufferContext::~GlxPbufferContext()
{
    if (context_ != nullptr && glXMakeContextCurrent(window_.display, pbuffer_, pbuffer_, context_)) {
        if (drawingDone_ != nullptr) {
            glDeleteSync(drawingDone_);
        }
        if (framebuffer_ != 0) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &framebuffer_);
        }
        if (depth_ != 0) {
            glDeleteRenderbuffers(1, &depth_);
        }
        glDeleteTextures(2, textures_);
    }
    glXMakeContextCurrent(window_.display, window_.draw, window_.read, window_.context);
    if (context_ != nullptr) {
        glXDestroyContext(window_.display, context_);
    }
    if (pbuffer_ != 0) {
        glXDestroyPbuffer(window_.display, pbuffer_);
    }
}

bool GlxPbufferContext::MakePbuffer(std::string& error)
{
    int major = 0, minor = 0;
    if (!glXQueryVersion(window_.display, &major, &minor) || major < 1 ||
        (major == 1 && minor < 3)) {
        error = "GLX 1.3 is needed for pbuffers";
        return false;
    }
    int screen = 0;
    glXQueryContext(window_.display, window_.context, GLX_SCREEN, &screen);
    const int configWords[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                               GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                               GLX_ALPHA_SIZE, 8, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(window_.display, screen, configWords, &count);
    if (configs == nullptr || count == 0) {
        if (configs != nullptr) {
            XFree(configs);
        }
        error = "no GLX frame buffer configuration has RGBA pbuffers";
        return false;
    }
    const GLXFBConfig config = configs[0];
    XFree(configs);
    // Everything is drawn into the framebuffer object: the pbuffer only
    // gives its context a drawable to be current on, so it takes one pixel
    // (at full size it would hold 16 MB more at 2048 x 2048).
    const int pbufferWords[] = {GLX_PBUFFER_WIDTH, 1, GLX_PBUFFER_HEIGHT, 1,
                                GLX_PRESERVED_CONTENTS, True, None};
    pbuffer_ = glXCreatePbuffer(window_.display, config, pbufferWords);
    if (pbuffer_ == 0) {
        error = "the pbuffer could not be made";
        return false;
    }
    context_ = glXCreateNewContext(window_.display, config, GLX_RGBA_TYPE, window_.context,
                                   glXIsDirect(window_.display, window_.context));
    if (context_ == nullptr) {
        error = "no GL context sharing the window's could be made for the pbuffer";
        return false;
    }
    return true;
}

bool GlxPbufferContext::MakeFramebuffer(std::string& error)
{
    if (glGenFramebuffers == nullptr || glGenRenderbuffers == nullptr) {
        error = "OpenGL has no framebuffer objects";
        return false;
    }
    glGenTextures(2, textures_);
    for (GLuint texture : textures_) {
        // The default minification filter wants mipmaps that a one-level
        // texture lacks: it would sample black.
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_, size_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_, size_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[0], 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, textures_[1], 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the framebuffer object of two RGBA8 textures and a 24-bit depth buffer is "
                "incomplete";
        return false;
    }
    ClearBothBuffers();
    return true;
}

// A library that reads a buffer before anything was drawn sees transparent
// black, not what the memory held. The context's clear colour is still its
// initial transparent black.
void GlxPbufferContext::ClearBothBuffers()
{
    for (GLenum attachment : {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1}) {
        glDrawBuffer(attachment);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glFinish();
}

bool GlxPbufferContext::Make(std::string& error)
{
    if (!MakePbuffer(error)) {
        return false;
    }
    if (!glXMakeContextCurrent(window_.display, pbuffer_, pbuffer_, context_)) {
        error = "the pbuffer's context could not be made current";
        return false;
    }
    pbufferCurrent_ = true;
    const bool made = MakeFramebuffer(error);
    MakeWindowCurrent();
    return made;
}

void GlxPbufferContext::MakePbufferCurrent()
{
    glXMakeContextCurrent(window_.display, pbuffer_, pbuffer_, context_);
    pbufferCurrent_ = true;
}

void GlxPbufferContext::MakeWindowCurrent()
{
    if (pbufferCurrent_ && drawn_) {
        // Making another context current flushes this one, fence included.
        if (drawingDone_ != nullptr) {
            glDeleteSync(drawingDone_);
        }
        if (glFenceSync != nullptr) {
            drawingDone_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        } else {
            glFinish();
        }
        drawn_ = false;
    }
    glXMakeContextCurrent(window_.display, window_.draw, window_.read, window_.context);
    pbufferCurrent_ = false;
}

void GlxPbufferContext::SelectDrawBuffer(int32_t buffer)
{
    // With a framebuffer object bound, GL_FRONT and GL_BACK are invalid:
    // the buffers are its colour attachments.
    glDrawBuffer(buffer == 0 ? GL_COLOR_ATTACHMENT0 : GL_COLOR_ATTACHMENT1);
    drawn_ = true;
}

void GlxPbufferContext::WaitForPbufferDrawing()
{
    if (drawingDone_ == nullptr) {
        return;
    }
    glClientWaitSync(drawingDone_, GL_SYNC_FLUSH_COMMANDS_BIT, kSyncTimeoutNs);
    glDeleteSync(drawingDone_);
    drawingDone_ = nullptr;
}

void GlxPbufferContext::BindTexImage(int32_t buffer)
{
    // The pbuffer's own context sees its own drawing into the texture as it
    // is: binding it again there would only repeat what the cache bound.
    if (IsPbufferCurrent()) {
        return;
    }
    WaitForPbufferDrawing();
    // Another context's changes to a texture are seen once it is bound
    // again, after they have finished, and the cache skips a bind of the
    // name it already holds.
    glBindTexture(GL_TEXTURE_2D, Texture(buffer));
}

}  // namespace

std::unique_ptr<PbufferContext> MakeGlxPbufferContext(int32_t size, std::string& error)
{
    WindowBinding window;
    window.display = glXGetCurrentDisplay();
    window.context = glXGetCurrentContext();
    window.draw = glXGetCurrentDrawable();
    window.read = glXGetCurrentReadDrawable();
    if (window.display == nullptr || window.context == nullptr) {
        error = "no GLX context is current";
        return nullptr;
    }
    // Undoing a half-made pbuffer can raise X errors too.
    NotedXErrors errors(window.display);
    auto context = std::make_unique<GlxPbufferContext>(window, size);
    bool made = context->Make(error);
    if (made && errors.First() != 0) {
        char reason[64];
        std::snprintf(reason, sizeof reason, "the X server refused a request (error code %d)",
                      errors.First());
        error = reason;
        made = false;
    }
    if (!made) {
        context.reset();
        return nullptr;
    }
    return context;
}
