/*
 * Builds a flat ribbon from a swarm's particles: each particle becomes two vertices, one below and
 * one above it, and consecutive pairs form quads. Build fills vertices, strips and colours in
 * memory that is reused on the next call. Colour comes either from one packed constant or from an
 * array with four bytes per vertex; usesConstantColor_ says which, and UpdateColors and SetAlpha
 * can change colours without rebuilding the geometry.
 */
#include "ribbon3d.h"

#include "swarm_particles.h"

#include <GL/glew.h>

#include <algorithm>

namespace {

constexpr float kHalfEdgePerWidth = 0.05f;

// Bytes A, R, G, B packed as 0xAARRGGBB.
uint32_t PackArgbBytes(const uint8_t* argb)
{
    return uint32_t{argb[0]} << 24 | uint32_t{argb[1]} << 16 | uint32_t{argb[2]} << 8 |
           uint32_t{argb[3]};
}

// Keeps the low eight bits instead of clamping: 256 becomes 0 and -1 becomes 255.
uint32_t LowByte(int32_t word)
{
    return static_cast<uint32_t>(word) & 0xFFu;
}

}  // namespace

Ribbon3D::Ribbon3D(const SwarmData& swarm, int32_t ribbonWidth, int32_t segment)
{
    Build(swarm, ribbonWidth, segment);
}

void Ribbon3D::Build(const SwarmData& swarm, int32_t ribbonWidth, int32_t segment)
{
    ribbonWidth_ = ribbonWidth;
    constantColor_ = PackArgbBytes(swarm.defaultColor);
    usesConstantColor_ = true;
    const int32_t particles = UsableParticleCount(&swarm);
    // BuildVertices and CopyParticleColors size their arrays from this count, so it is set before
    // either runs.
    vertexCount_ = 2 * particles;
    BuildVertices(swarm.positions, particles);
    BuildStrips(particles, segment);
    if (swarm.colors != nullptr && particles > 0) {
        CopyParticleColors(swarm.colors);
    } else {
        colors_.Clear();
    }
}

void Ribbon3D::BuildVertices(const float* positions, int32_t particles)
{
    // A width of 10 puts the two edges 0.5 below and 0.5 above the particle, along y only.
    const float reach = static_cast<float>(ribbonWidth_) * kHalfEdgePerWidth;
    vertices_.Resize(static_cast<size_t>(vertexCount_) * 3);
    float* vertex = vertices_.Data();
    for (int32_t i = 0; i < particles; ++i, positions += 3, vertex += 6) {
        vertex[0] = positions[0];
        vertex[1] = positions[1] - reach;
        vertex[2] = positions[2];
        vertex[3] = positions[0];
        vertex[4] = positions[1] + reach;
        vertex[5] = positions[2];
    }
}

void Ribbon3D::BuildStrips(int32_t particles, int32_t segment)
{
    stripCounts_.Clear();
    stripFirsts_.Clear();
    if (particles < 1) {
        return;
    }
    // A strip needs two particles to form a quad, so smaller segments count as 2. Ten particles
    // with segment 4 give three strips: counts 8, 8, 4 and firsts 0, 8, 16. Strips share no
    // particle, so the ribbon is interrupted between them.
    const int64_t perStrip = std::min<int64_t>(std::max(segment, 2), particles);
    const int64_t strips = (particles + perStrip - 1) / perStrip;
    stripCounts_.Resize(static_cast<size_t>(strips));
    stripFirsts_.Resize(static_cast<size_t>(strips));
    for (int64_t k = 0; k < strips; ++k) {
        stripCounts_[static_cast<size_t>(k)] = static_cast<int32_t>(2 * perStrip);
        stripFirsts_[static_cast<size_t>(k)] = static_cast<int32_t>(2 * perStrip * k);
    }
    // The last strip holds what is left over.
    stripCounts_[static_cast<size_t>(strips - 1)] =
        static_cast<int32_t>(2 * (particles - perStrip * (strips - 1)));
}

void Ribbon3D::CopyParticleColors(const uint8_t* particleColors)
{
    usesConstantColor_ = false;
    colors_.Resize(static_cast<size_t>(vertexCount_) * 4);
    uint8_t* out = colors_.Data();
    for (int32_t v = 0; v < vertexCount_; ++v, out += 4) {
        // Both vertices of a particle share its colour: vertices 6 and 7 read particle 3. The
        // bytes are reordered from A, R, G, B to the R, G, B, A that glColorPointer expects.
        const uint8_t* argb = particleColors + 4 * (v / 2);
        out[0] = argb[1];
        out[1] = argb[2];
        out[2] = argb[3];
        out[3] = argb[0];
    }
}

void Ribbon3D::UpdateColors(const uint8_t* particleColors, int32_t red, int32_t green,
                            int32_t blue, int32_t alpha)
{
    if (particleColors == nullptr || vertexCount_ == 0) {
        colors_.Clear();
        usesConstantColor_ = true;
        constantColor_ = LowByte(alpha) << 24 | LowByte(red) << 16 | LowByte(green) << 8 |
                         LowByte(blue);
        return;
    }
    CopyParticleColors(particleColors);
}

void Ribbon3D::SetAlpha(int32_t alpha)
{
    Drawable3D::SetAlpha(alpha);
    // alpha_ is read after the base class call, not taken from the argument.
    const uint8_t a = static_cast<uint8_t>(alpha_);
    if (usesConstantColor_) {
        constantColor_ = (constantColor_ & 0x00FFFFFFu) | uint32_t{a} << 24;
        return;
    }
    // Alpha is the fourth byte of each vertex colour. The next colour copy overwrites it with the
    // particles' own alpha.
    for (size_t at = 3; at < colors_.Size(); at += 4) {
        colors_[at] = a;
    }
}

uint32_t Ribbon3D::GetPrimitiveMode() const
{
    // Each pair of vertices after the first closes one quad, which is why BuildVertices writes
    // them in pairs.
    return GL_QUAD_STRIP;
}

const float* Ribbon3D::GetVertices()
{
    return vertices_.Data();
}

bool Ribbon3D::IsIndexed() const
{
    return false;
}

int32_t Ribbon3D::GetStripCount() const
{
    return static_cast<int32_t>(stripCounts_.Size());
}

const int32_t* Ribbon3D::GetStripCounts() const
{
    return stripCounts_.Data();
}

const int32_t* Ribbon3D::GetStripFirsts() const
{
    return stripFirsts_.Data();
}

uint32_t Ribbon3D::GetIndexType() const
{
    return 0;
}

const void* const* Ribbon3D::GetIndices() const
{
    return nullptr;
}

bool Ribbon3D::HasColors() const
{
    // When false, the renderer takes GetConstantColor and leaves the colour array unread.
    return !usesConstantColor_;
}

const uint8_t* Ribbon3D::GetColors() const
{
    return colors_.Data();
}

uint32_t Ribbon3D::GetConstantColor() const
{
    return constantColor_;
}
