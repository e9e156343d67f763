#pragma once

#include "node3d.h"

#include <cstdint>

// Something the renderer draws: it describes its vertex arrays and its
// render settings, and the renderer hands them to OpenGL as they are. GL
// enums are passed as uint32_t. Arrays are the drawable's own and stay valid
// until the next call that rebuilds them (GetVertices) or its deletion.
class Drawable3D : public Node3D {
public:
    Drawable3D();

    int32_t NodeKind() const override;
    void Accept(NodeVisitor3D& visitor) override;

    virtual uint32_t GetPrimitiveMode() const = 0;
    // xyz floats (or, with a vertex buffer, an offset into it).
    virtual const float* GetVertices() = 0;
    virtual int32_t GetVertexStride() const;
    virtual bool IsIndexed() const = 0;
    virtual int32_t GetStripCount() const = 0;
    virtual const int32_t* GetStripCounts() const = 0;
    virtual const int32_t* GetStripFirsts() const = 0;
    virtual uint32_t GetIndexType() const = 0;
    // One index array per strip.
    virtual const void* const* GetIndices() const = 0;
    virtual uint32_t GetVertexBuffer() const;
    virtual bool HasColors() const;
    // RGBA bytes per vertex.
    virtual const uint8_t* GetColors() const;
    virtual uint32_t GetConstantColor() const;  // 0xAARRGGBB
    virtual int32_t GetColorStride() const;
    virtual bool IsTextured() const;
    virtual bool HasTexCoords() const;
    virtual const void* GetTexCoords() const;
    virtual uint32_t GetTexture() const;
    virtual uint32_t GetTexCoordType() const;
    // Texture coordinates are divided by it (GL_SHORT coordinates of 2048
    // reach 1.0).
    virtual float GetTexCoordScale() const;
    virtual bool IsPointSprites() const;
    virtual float GetPointSize(int32_t strip) const;
    // Whether drawing reads the picture under it: then it is drawn after
    // every opaque drawable and writes no depth.
    virtual bool IsBlended() const;
    virtual uint32_t GetBlendEquation() const;
    virtual uint32_t GetBlendSrc() const;
    virtual uint32_t GetBlendDst() const;
    virtual void SetAlpha(int32_t alpha);  // clamped to 0..255
    virtual void SetBlendEquation(uint32_t equation);
    virtual void SetBlendSrc(uint32_t factor);
    virtual void SetBlendDst(uint32_t factor);

protected:
    int32_t alpha_ = 0;
    uint32_t srcFactor_;
    uint32_t dstFactor_;
    uint32_t equation_;
    float texCoordScale_ = 2048.0f;
};
