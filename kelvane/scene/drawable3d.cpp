/*
 * Supplies the defaults of a drawable: opaque, plain white, untextured, with client-side arrays.
 * Subclasses override the getters that differ, and some defaults depend on others, so one override
 * can change several answers.
 */
#include "drawable3d.h"

#include "node_visitor3d.h"

#include <GL/glew.h>

// One and zero replace the picture underneath, which IsBlended reports as opaque.
Drawable3D::Drawable3D() : srcFactor_(GL_ONE), dstFactor_(GL_ZERO), equation_(GL_FUNC_ADD) {}

int32_t Drawable3D::NodeKind() const
{
    return kDrawableNodeKind;
}

void Drawable3D::Accept(NodeVisitor3D& visitor)
{
    visitor.AddChild(*this);
}

int32_t Drawable3D::GetVertexStride() const
{
    return 0;
}

uint32_t Drawable3D::GetVertexBuffer() const
{
    return 0;
}

bool Drawable3D::HasColors() const
{
    return false;
}

const uint8_t* Drawable3D::GetColors() const
{
    return nullptr;
}

uint32_t Drawable3D::GetConstantColor() const
{
    return 0xFFFFFFFFu;
}

int32_t Drawable3D::GetColorStride() const
{
    return 0;
}

bool Drawable3D::IsTextured() const
{
    return false;
}

bool Drawable3D::HasTexCoords() const
{
    // Follows the virtual IsTextured, so a subclass that turns texturing on also promises
    // coordinates and must override GetTexCoords, which returns null here.
    return IsTextured();
}

const void* Drawable3D::GetTexCoords() const
{
    return nullptr;
}

uint32_t Drawable3D::GetTexture() const
{
    return 0;
}

uint32_t Drawable3D::GetTexCoordType() const
{
    return GL_SHORT;
}

float Drawable3D::GetTexCoordScale() const
{
    // With the default of 2048, a coordinate of 1024 means 0.5.
    return texCoordScale_;
}

bool Drawable3D::IsPointSprites() const
{
    return false;
}

float Drawable3D::GetPointSize(int32_t) const
{
    return 10.0f;
}

bool Drawable3D::IsBlended() const
{
    // A source factor that reads the destination blends even when the
    // destination factor is GL_ZERO.
    switch (srcFactor_) {
    // GL_DST_COLOR with GL_ZERO multiplies the new colour by the old one, so it depends on what
    // was drawn before. GL_SRC_ALPHA with GL_ZERO does not and counts as opaque.
    case GL_DST_ALPHA:
    case GL_ONE_MINUS_DST_ALPHA:
    case GL_DST_COLOR:
    case GL_ONE_MINUS_DST_COLOR:
        return true;
    default:
        return dstFactor_ != GL_ZERO;
    }
}

uint32_t Drawable3D::GetBlendEquation() const
{
    return equation_;
}

uint32_t Drawable3D::GetBlendSrc() const
{
    return srcFactor_;
}

uint32_t Drawable3D::GetBlendDst() const
{
    return dstFactor_;
}

void Drawable3D::SetAlpha(int32_t alpha)
{
    // -5 becomes 0 and 300 becomes 255. GetConstantColor above ignores the value, so a subclass
    // has to apply alpha_ itself.
    alpha_ = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
}

void Drawable3D::SetBlendEquation(uint32_t equation)
{
    equation_ = equation;
}

void Drawable3D::SetBlendSrc(uint32_t factor)
{
    srcFactor_ = factor;
}

void Drawable3D::SetBlendDst(uint32_t factor)
{
    dstFactor_ = factor;
}
