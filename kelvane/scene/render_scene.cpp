// Drawing what a RenderVisitor collected. Every state the GL state cache
// covers goes through it, so a state that does not change between drawables
// costs no GL call; matrices and client arrays go to OpenGL directly.
#include "render_visitor.h"

#include "camera3d.h"
#include "drawable3d.h"
#include "gl_state_cache.h"

#include <GL/glew.h>

namespace {

// Without the clamp a channel outside 0..255 would spill into its neighbours when ClearPicture
// packs the bytes: 300 becomes 255, -5 becomes 0.
uint32_t ClampChannel(int32_t value)
{
    return static_cast<uint32_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

void ClearPicture(int32_t alpha, int32_t red, int32_t green, int32_t blue)
{
    // The clear colour is changed for this one glClear; the pop puts the earlier value back.
    PushGLState(GLStateId::ClearColor, ClampChannel(alpha) << 24 | ClampChannel(red) << 16 |
                                           ClampChannel(green) << 8 | ClampChannel(blue));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    PopGLState(GLStateId::ClearColor);
}

void PushCameraProjection(const Camera3D& camera, bool flip)
{
    float left, right, bottom, top, nearDistance, farDistance;
    camera.GetFrustum(left, right, bottom, top, nearDistance, farDistance);
    // Swapping bottom and top negates the projection's vertical scale, so the picture is mirrored
    // without touching the view or any drawable.
    if (flip) {
        PushProjection(left, right, top, bottom, nearDistance, farDistance, false);
    } else {
        PushProjection(left, right, bottom, top, nearDistance, farDistance, false);
    }
}

// Reads the world placement that VisitCamera stored, so the traversal must come first. Model-view
// stays the current matrix mode, which PlaceDrawable counts on.
void LoadViewMatrix(const Camera3D& camera)
{
    Matrix3 rotation;
    Vector3 translation;
    ViewTransform(camera.worldRotation, camera.worldTranslation, rotation, translation);
    float matrix[16];
    ToGLMatrix(rotation, translation, matrix);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(matrix);
}

// Fills order with the drawables' indices: the opaque ones from the front in
// collection order, the blended ones from the back, so that they come after
// the opaque ones in reverse collection order. Returns the opaque count.
int32_t OrderDrawables(const RenderVisitor& visitor, int32_t* order)
{
    // The two ends close in on each other and meet when every index is placed. For drawables that
    // are blended, opaque, blended, opaque, order becomes 1, 3, 2, 0 and the result is 2.
    int32_t front = 0;
    int32_t back = visitor.DrawableCount();
    for (int32_t i = 0; i < visitor.DrawableCount(); ++i) {
        if (visitor.DrawableAt(i)->IsBlended()) {
            order[--back] = i;
        } else {
            order[front++] = i;
        }
    }
    return front;
}

void PlaceDrawable(const Transform3D& world)
{
    float matrix[16];
    ToGLMatrix(world.rotation, world.translation, matrix);
    // The push saves the view matrix for the next drawable; glPopMatrix at the end of
    // RenderDrawable brings it back.
    glPushMatrix();
    glMultMatrixf(matrix);
}

void BindVerticesAndColors(Drawable3D& drawable)
{
    if (const uint32_t buffer = drawable.GetVertexBuffer()) {
        // While a buffer is bound, OpenGL takes the array pointers set afterwards as byte offsets
        // into it, those for colours and texture coordinates included. RenderDrawable unbinds it
        // at the end, so the next drawable starts without one.
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
    }
    glVertexPointer(3, GL_FLOAT, drawable.GetVertexStride(), drawable.GetVertices());
    if (drawable.HasColors()) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, drawable.GetColorStride(), drawable.GetColors());
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
        SetGLState(GLStateId::Color, drawable.GetConstantColor());
    }
}

void BindTexture(const Drawable3D& drawable)
{
    const bool textured = drawable.IsTextured();
    if (textured) {
        PushTexture2D(true);
        PushBoundTexture(drawable.GetTexture());
    }
    // An array left enabled by the drawable before would still be read during this draw, so it is
    // switched off here.
    if (!textured || !drawable.HasTexCoords()) {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        return;
    }
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, drawable.GetTexCoordType(), 0, drawable.GetTexCoords());
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    // The texture matrix divides the coordinates by their scale: with a scale of 4, a stored 2 is
    // looked up at 0.5.
    const float scale = 1.0f / drawable.GetTexCoordScale();
    glScalef(scale, scale, scale);
    // RenderDrawable's closing glPopMatrix must act on the model-view stack, not on the texture
    // one.
    glMatrixMode(GL_MODELVIEW);
}

void PushBlend(const Drawable3D& drawable)
{
    PushGLState(GLStateId::Blend, 1);
    PushGLState(GLStateId::BlendEquation, drawable.GetBlendEquation());
    PushGLState(GLStateId::BlendSrc, drawable.GetBlendSrc());
    PushGLState(GLStateId::BlendDst, drawable.GetBlendDst());
}

// Has to pop the same four states that PushBlend pushed, or a value would stay behind for later
// drawables.
void PopBlend()
{
    PopGLState(GLStateId::Blend);
    PopGLState(GLStateId::BlendEquation);
    PopGLState(GLStateId::BlendSrc);
    PopGLState(GLStateId::BlendDst);
}

// Several strips go out in one multi-draw call.
void DrawStripsAtOnce(const Drawable3D& drawable, uint32_t mode)
{
    const int32_t strips = drawable.GetStripCount();
    if (strips > 1) {
        if (drawable.IsIndexed()) {
            glMultiDrawElements(mode, drawable.GetStripCounts(), drawable.GetIndexType(),
                                drawable.GetIndices(), strips);
        } else {
            glMultiDrawArrays(mode, drawable.GetStripFirsts(), drawable.GetStripCounts(), strips);
        }
    } else if (strips == 1) {
        if (drawable.IsIndexed()) {
            glDrawElements(mode, drawable.GetStripCounts()[0], drawable.GetIndexType(),
                           drawable.GetIndices()[0]);
        } else {
            glDrawArrays(mode, drawable.GetStripFirsts()[0], drawable.GetStripCounts()[0]);
        }
    }
}

// The cached colour is sent again after every drawable, whatever the
// drawable left in OpenGL's current colour (a colour array changes it).
void RestoreColor(uint32_t saved)
{
    // The cache skips a value it already holds, so a different one goes first: 1 when saved is 0,
    // otherwise 0. The second call then really reaches OpenGL.
    SetGLState(GLStateId::Color, saved == 0 ? 1u : 0u);
    SetGLState(GLStateId::Color, saved);
}

void ResetAfterScene()
{
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    PopProjection();
}

}  // namespace

void RenderVisitor::SetupPointSprites(Drawable3D& drawable, int32_t strip)
{
    const float size = drawable.GetPointSize(strip);
    const float width = static_cast<float>(GetViewportWidth());
    glPointSize(64.0f);
    // OpenGL divides the point size by the square root of this factor times the squared distance,
    // so sprites shrink in proportion to distance. For width 800, size 1 and distance 10 the
    // factor is 625 / 640000, and 64 / sqrt(0.09765625) gives 204.8 pixels.
    const float attenuation[3] = {0.0f, 0.0f, (625.0f / (width * width)) / (size * size)};
    glPointParameterfvARB(GL_POINT_DISTANCE_ATTENUATION_ARB, attenuation);
    glPointParameterfARB(GL_POINT_SIZE_MIN_ARB, 1.0f);
    glTexEnvf(GL_POINT_SPRITE_ARB, GL_COORD_REPLACE_ARB, 1.0f);
}

namespace {

void Draw(RenderVisitor& visitor, Drawable3D& drawable)
{
    const uint32_t mode = drawable.GetPrimitiveMode();
    if (drawable.IsPointSprites()) {
        glEnable(GL_POINT_SPRITE_ARB);
        // Each strip has its own point size, which is OpenGL state and cannot change inside a
        // multi-draw call, so the strips are drawn one by one.
        for (int32_t strip = 0; strip < drawable.GetStripCount(); ++strip) {
            visitor.SetupPointSprites(drawable, strip);
            glDrawArrays(mode, drawable.GetStripFirsts()[strip], drawable.GetStripCounts()[strip]);
        }
        return;
    }
    if (mode == GL_POINTS) {
        glEnable(GL_POINT_SPRITE_ARB);
        // Plain points take the size of strip 0 for all their strips, which lets them go out
        // together.
        visitor.SetupPointSprites(drawable, 0);
    }
    DrawStripsAtOnce(drawable, mode);
}

void RenderDrawable(RenderVisitor& visitor, Drawable3D& drawable, const Transform3D& world,
                    uint32_t savedColor)
{
    PlaceDrawable(world);
    BindVerticesAndColors(drawable);
    BindTexture(drawable);
    const bool blended = drawable.IsBlended();
    if (blended) {
        PushBlend(drawable);
    }
    Draw(visitor, drawable);
    if (drawable.GetPrimitiveMode() == GL_POINTS) {
        glDisable(GL_POINT_SPRITE_ARB);
        glPointSize(1.0f);
    }
    RestoreColor(savedColor);
    if (drawable.IsTextured()) {
        PopTexture2D();
        PopBoundTexture();
    }
    if (blended) {
        PopBlend();
    }
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    glPopMatrix();
}

}  // namespace

void RenderVisitor::RenderScene(bool clear, bool flip, int32_t alpha, int32_t red, int32_t green,
                                int32_t blue)
{
    if (clear) {
        ClearPicture(alpha, red, green, blue);
    }
    if (camera_ == nullptr) {
        return;
    }
    // Read once before the loop, since drawables with a constant colour overwrite the cached
    // value.
    const uint32_t savedColor = GetGLState(GLStateId::Color);
    glEnableClientState(GL_VERTEX_ARRAY);
    PushCameraProjection(*camera_, flip);
    LoadViewMatrix(*camera_);
    order_.Resize(static_cast<size_t>(count_));
    const int32_t opaque = OrderDrawables(*this, order_.Data());
    for (int32_t position = 0; position < count_; ++position) {
        // Reached once if there is any blended drawable, at position 0 when all are blended. With
        // none, position never equals opaque, and the test after the loop skips the pop as well.
        if (position == opaque) {
            // Blended drawables are seen through each other: no depth writes.
            PushGLState(GLStateId::DepthMask, 0);
        }
        const int32_t index = order_[static_cast<size_t>(position)];
        RenderDrawable(*this, *drawables_[index], worldTransforms_[index], savedColor);
    }
    if (opaque < count_) {
        PopGLState(GLStateId::DepthMask);
    }
    // Also pops the projection that PushCameraProjection pushed, so no return may slip in between
    // the two.
    ResetAfterScene();
}
