#pragma once

#include "drawable3d.h"
#include "morvex.h"
#include "reused_array.h"

#include <cstdint>

// A swarm drawn as ribbons: every particle becomes a short edge parallel to
// the node's y axis, ribbonWidth * 0.05 above and below it, and consecutive
// particles are joined into quad strips of `segment` particles each (at
// least 2, at most all of them). No quad joins one strip to the next; all
// strips go to OpenGL in one draw call.
//
// A swarm without usable particles (a count below 1, or no positions) gives
// an empty ribbon: no strips, nothing drawn.
class Ribbon3D : public Drawable3D {
public:
    Ribbon3D(const SwarmData& swarm, int32_t ribbonWidth, int32_t segment);

    // Builds anew from swarm, reusing the arrays' memory.
    void Build(const SwarmData& swarm, int32_t ribbonWidth, int32_t segment);
    // Refreshes the vertex colours from particle colours (bytes A, R, G, B,
    // one particle per two vertices), or, without them, takes the constant
    // colour of the four channels. The alpha of the colour array is the
    // particles' own until SetAlpha.
    void UpdateColors(const uint8_t* particleColors, int32_t red, int32_t green, int32_t blue,
                      int32_t alpha);

    // The particles the ribbon was built from.
    int32_t ParticleCount() const { return vertexCount_ / 2; }
    int32_t RibbonWidth() const { return ribbonWidth_; }

    uint32_t GetPrimitiveMode() const override;
    const float* GetVertices() override;
    bool IsIndexed() const override;
    int32_t GetStripCount() const override;
    const int32_t* GetStripCounts() const override;
    const int32_t* GetStripFirsts() const override;
    uint32_t GetIndexType() const override;
    const void* const* GetIndices() const override;
    bool HasColors() const override;
    const uint8_t* GetColors() const override;
    uint32_t GetConstantColor() const override;
    // Replaces the alpha of the constant colour, or of every vertex colour.
    void SetAlpha(int32_t alpha) override;

private:
    void BuildVertices(const float* positions, int32_t particles);
    void BuildStrips(int32_t particles, int32_t segment);
    void CopyParticleColors(const uint8_t* particleColors);

    int32_t ribbonWidth_ = 0;
    int32_t vertexCount_ = 0;
    ReusedArray<float> vertices_;
    ReusedArray<int32_t> stripCounts_;
    ReusedArray<int32_t> stripFirsts_;
    ReusedArray<uint8_t> colors_;  // R, G, B, A per vertex
    uint32_t constantColor_ = 0;   // 0xAARRGGBB
    bool usesConstantColor_ = true;
};
