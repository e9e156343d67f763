#include "overlay_gl_states.h"

#include "gl_state_cache.h"

namespace {

// Enables outside the cache that would change or hide what the overlay
// draws. glPushAttrib(GL_ENABLE_BIT) keeps them all, so switching them off
// costs one call each and the pop puts them back.
constexpr GLenum kSpoilingEnables[] = {
    GL_LIGHTING,      GL_FOG,          GL_CULL_FACE,     GL_ALPHA_TEST,
    GL_STENCIL_TEST,  GL_SCISSOR_TEST, GL_COLOR_LOGIC_OP, GL_POLYGON_STIPPLE,
    GL_TEXTURE_1D,    GL_TEXTURE_3D,   GL_TEXTURE_CUBE_MAP, GL_TEXTURE_GEN_S,
    GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q,
};

// RGB only: the overlay leaves the picture's alpha as the demo wrote it.
constexpr uint32_t kRGBMask = 0x7;

SavedMatrix SaveMatrix(GLenum matrix)
{
    SavedMatrix saved{};
    glGetFloatv(matrix, saved.values.data());
    saved.identity = true;
    for (int i = 0; i < 16; ++i)
        saved.identity = saved.identity && saved.values[i] == (i % 5 == 0 ? 1.0f : 0.0f);
    return saved;
}

// Loads the identity in place of a saved matrix, and back; a matrix that
// already is the identity is left alone, which is the usual case.
void LoadIdentityIn(GLenum mode, const SavedMatrix& saved)
{
    if (saved.identity)
        return;
    PushMatrixMode(mode);
    glLoadIdentity();
    PopMatrixMode();
}

void RestoreMatrixIn(GLenum mode, const SavedMatrix& saved)
{
    if (saved.identity)
        return;
    PushMatrixMode(mode);
    glLoadMatrixf(saved.values.data());
    PopMatrixMode();
}

}  // namespace

OverlayDrawingStates::OverlayDrawingStates(int32_t windowWidth, int32_t windowHeight)
{
    SetRawStates();
    PushCachedStates(windowWidth, windowHeight);
}

OverlayDrawingStates::~OverlayDrawingStates()
{
    PopCachedStates();
    RestoreRawStates();
}

// The current colour, normal and texture coordinates are part of
// GL_CURRENT_BIT: the glyphs send them behind the cache's back.
void OverlayDrawingStates::SetRawStates()
{
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT);
    for (GLenum state : kSpoilingEnables)
        glDisable(state);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    modelview_ = SaveMatrix(GL_MODELVIEW_MATRIX);
    texture_ = SaveMatrix(GL_TEXTURE_MATRIX);
    LoadIdentityIn(GL_MODELVIEW, modelview_);
    LoadIdentityIn(GL_TEXTURE, texture_);
    if (GLEW_VERSION_2_0) {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
        if (program_ != 0)
            glUseProgram(0);
    }
    // The glyphs' colour comes from modulating the white atlas.
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &textureEnvMode_);
    if (textureEnvMode_ != GL_MODULATE)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void OverlayDrawingStates::RestoreRawStates()
{
    if (textureEnvMode_ != GL_MODULATE)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, textureEnvMode_);
    if (program_ != 0)
        glUseProgram(static_cast<GLuint>(program_));
    RestoreMatrixIn(GL_TEXTURE, texture_);
    RestoreMatrixIn(GL_MODELVIEW, modelview_);
    glPopAttrib();
}

void OverlayDrawingStates::PushCachedStates(int32_t windowWidth, int32_t windowHeight)
{
    PushViewport(0, 0, windowWidth, windowHeight);
    PushProjection(0, windowWidth, windowHeight, 0, -1, 1, true);
    PushGLState(GLStateId::DepthTest, 0);
    PushGLState(GLStateId::DepthMask, 0);
    PushGLState(GLStateId::ColorMask, kRGBMask);
    PushGLState(GLStateId::ClipPlanes, 0);
    PushGLState(GLStateId::Blend, 1);
    PushGLState(GLStateId::BlendSrc, GL_SRC_ALPHA);
    PushGLState(GLStateId::BlendDst, GL_ONE_MINUS_SRC_ALPHA);
    PushGLState(GLStateId::BlendEquation, GL_FUNC_ADD);
    PushTexture2D(false);
}

void OverlayDrawingStates::PopCachedStates()
{
    PopTexture2D();
    PopGLState(GLStateId::BlendEquation);
    PopGLState(GLStateId::BlendDst);
    PopGLState(GLStateId::BlendSrc);
    PopGLState(GLStateId::Blend);
    PopGLState(GLStateId::ClipPlanes);
    PopGLState(GLStateId::ColorMask);
    PopGLState(GLStateId::DepthMask);
    PopGLState(GLStateId::DepthTest);
    PopProjection();
    PopViewport();
}

DefaultPixelUnpacking::DefaultPixelUnpacking()
{
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_IMAGES, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (GLEW_VERSION_2_1) {
        glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpackBuffer_);
        if (unpackBuffer_ != 0)
            glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    }
}

DefaultPixelUnpacking::~DefaultPixelUnpacking()
{
    if (unpackBuffer_ != 0)
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(unpackBuffer_));
    glPopClientAttrib();
}
