#include "held_frame.h"

#include <GL/glew.h>

#include <initializer_list>

namespace {

bool HasFramebuffers()
{
    return GLEW_ARB_framebuffer_object || GLEW_VERSION_3_0;
}

// Everything a demo's effects may have left set is saved and put back, so
// that the demo's next frame finds the context as its last frame left it.
class SavedGLState {
public:
    SavedGLState()
    {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
        glGetIntegerv(GL_MATRIX_MODE, &matrixMode_);
        if (HasFramebuffers()) {
            glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer_);
            glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer_);
        }
        glActiveTexture(GL_TEXTURE0);
        PushIdentity(GL_PROJECTION);
        PushIdentity(GL_TEXTURE);
        PushIdentity(GL_MODELVIEW);
    }
    ~SavedGLState()
    {
        PopMatrix(GL_MODELVIEW);
        PopMatrix(GL_TEXTURE);
        PopMatrix(GL_PROJECTION);
        glMatrixMode(static_cast<GLenum>(matrixMode_));
        if (HasFramebuffers()) {
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer_));
            glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer_));
        }
        if (GLEW_VERSION_2_0)
            glUseProgram(static_cast<GLuint>(program_));
        glPopAttrib();
    }
    SavedGLState(const SavedGLState&) = delete;
    SavedGLState& operator=(const SavedGLState&) = delete;

private:
    static void PushIdentity(GLenum mode)
    {
        glMatrixMode(mode);
        glPushMatrix();
        glLoadIdentity();
    }
    static void PopMatrix(GLenum mode)
    {
        glMatrixMode(mode);
        glPopMatrix();
    }

    GLint program_ = 0;
    GLint matrixMode_ = GL_MODELVIEW;
    GLint drawFramebuffer_ = 0;
    GLint readFramebuffer_ = 0;
};

// A plain textured quad: no lighting, fog, blending or tests of any kind.
void DisableEverythingThatColours()
{
    for (GLenum capability :
         {GL_BLEND, GL_DEPTH_TEST, GL_ALPHA_TEST, GL_STENCIL_TEST, GL_SCISSOR_TEST, GL_LIGHTING,
          GL_FOG, GL_CULL_FACE, GL_COLOR_LOGIC_OP, GL_CLIP_PLANE0, GL_CLIP_PLANE1,
          GL_CLIP_PLANE2, GL_CLIP_PLANE3, GL_CLIP_PLANE4, GL_CLIP_PLANE5, GL_TEXTURE_GEN_S,
          GL_TEXTURE_GEN_T, GL_TEXTURE_1D, GL_TEXTURE_3D, GL_TEXTURE_CUBE_MAP})
        glDisable(capability);
    if (GLEW_VERSION_2_0)
        glUseProgram(0);
    if (HasFramebuffers())
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

}  // namespace

HeldFrame::HeldFrame(int32_t width, int32_t height) : width_(width), height_(height) {}

HeldFrame::~HeldFrame()
{
    if (texture_ != 0)
        glDeleteTextures(1, &texture_);
}

void HeldFrame::Take()
{
    const SavedGLState saved;
    if (texture_ == 0) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (HasFramebuffers())
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width_, height_);
}

void HeldFrame::Draw() const
{
    if (texture_ == 0)
        return;
    const SavedGLState saved;
    DisableEverythingThatColours();
    glViewport(0, 0, width_, height_);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex2f(-1, -1);
    glTexCoord2f(1, 0), glVertex2f(1, -1);
    glTexCoord2f(1, 1), glVertex2f(1, 1);
    glTexCoord2f(0, 1), glVertex2f(-1, 1);
    glEnd();
}
