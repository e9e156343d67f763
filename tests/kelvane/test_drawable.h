/*
 * Gives tests a drawable whose answers come from plain members instead of a real shape. Setters
 * change those members and the overrides hand them back, so a few calls before drawing choose a
 * path such as indexed strips or point sprites. The vertex, colour, texture and index arrays stay
 * in place for the object's life, so a test can compare the pointers that were passed on with the
 * plain accessors. SetStrips may move the counts and firsts, so pointers to those must be fetched
 * again after it.
 */
#pragma once

#include "drawable3d.h"

#include <GL/glew.h>

#include <array>
#include <cstdint>
#include <vector>

// A drawable whose every answer a test sets: strips, indices, colours,
// texture and points, over a small fixed vertex array.
class TestDrawable : public Drawable3D {
public:
    explicit TestDrawable(uint32_t mode = GL_TRIANGLES) : mode_(mode) {}

    // Strips of the given vertex counts, one after the other.
    void SetStrips(std::vector<int32_t> counts)
    {
        counts_ = std::move(counts);
        firsts_.clear();
        int32_t first = 0;
        // Firsts are the running sum of the counts: {3, 2, 4} gives {0, 3, 5}. The fixed arrays
        // hold nine vertices and three index lists, so the counts may add up to 9 at most, in no
        // more than three strips when indexed.
        for (int32_t count : counts_) {
            firsts_.push_back(first);
            first += count;
        }
    }
    void SetIndexed(bool indexed) { indexed_ = indexed; }
    void SetColors(bool colors) { colors_ = colors; }
    void SetConstantColor(uint32_t color) { constantColor_ = color; }
    void SetTextured(bool textured, bool texCoords)
    {
        textured_ = textured;
        texCoords_ = texCoords;
    }
    void SetPointSprites(bool sprites) { sprites_ = sprites; }
    void SetVertexBuffer(uint32_t buffer) { buffer_ = buffer; }

    uint32_t GetPrimitiveMode() const override { return mode_; }
    const float* GetVertices() override { return vertices_.data(); }
    bool IsIndexed() const override { return indexed_; }
    int32_t GetStripCount() const override { return static_cast<int32_t>(counts_.size()); }
    const int32_t* GetStripCounts() const override { return counts_.data(); }
    const int32_t* GetStripFirsts() const override { return firsts_.data(); }
    uint32_t GetIndexType() const override { return GL_UNSIGNED_SHORT; }
    const void* const* GetIndices() const override { return indexArrays_.data(); }
    uint32_t GetVertexBuffer() const override { return buffer_; }
    bool HasColors() const override { return colors_; }
    const uint8_t* GetColors() const override { return colorBytes_.data(); }
    uint32_t GetConstantColor() const override { return constantColor_; }
    bool IsTextured() const override { return textured_; }
    bool HasTexCoords() const override { return texCoords_; }
    const void* GetTexCoords() const override { return texCoordArray_.data(); }
    uint32_t GetTexture() const override { return 7; }
    bool IsPointSprites() const override { return sprites_; }
    float GetPointSize(int32_t strip) const override { return 2.0f + strip; }

    const float* Vertices() const { return vertices_.data(); }
    const uint8_t* ColorBytes() const { return colorBytes_.data(); }
    const void* TexCoordArray() const { return texCoordArray_.data(); }
    const void* IndexArray(int i) const { return indexArrays_[i]; }

private:
    uint32_t mode_;
    std::vector<int32_t> counts_{3};
    std::vector<int32_t> firsts_{0};
    bool indexed_ = false;
    bool colors_ = false;
    uint32_t constantColor_ = 0xFF102030u;
    bool textured_ = false;
    bool texCoords_ = false;
    bool sprites_ = false;
    uint32_t buffer_ = 0;
    std::array<float, 27> vertices_{};
    std::array<uint8_t, 36> colorBytes_{};
    std::array<int16_t, 18> texCoordArray_{};
    std::array<uint16_t, 9> indices_{};
    // These point into this object's own indices_, three indices apart, one list per strip. A
    // memberwise copy would go on pointing into the object it was copied from.
    std::array<const void*, 3> indexArrays_{indices_.data(), indices_.data() + 3,
                                            indices_.data() + 6};
};
