#include "blur_pass.h"

#include "gl_state_cache.h"
#include "render_texture.h"
#include "screen_quads.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int32_t, 20> kFibonacci = {1,   1,   2,   3,    5,    8,    13,
                                                21,  34,  55,  89,   144,  233,  377,
                                                610, 987, 1597, 2584, 4181, 6765};
constexpr int32_t kLastEntry = static_cast<int32_t>(kFibonacci.size()) - 1;

// The extent of the box that each buffer's picture has been blurred with,
// in kernel units: right counts the pixel's own unit, so a picture that is
// not blurred has the box [0, 1).
struct Box {
    float right = 1.0f;
    float left = 0.0f;
    float Width() const { return right + left; }
};

// The shift, in pixels, that puts the source's box just beyond the
// destination's on the side the pass goes to.
float PassShift(const Box& source, const Box& destination, bool right, float scale)
{
    return right ? (source.left + destination.right) * scale
                 : -(source.right + destination.left) * scale;
}

void PushPassBlending(int32_t& additive, const Box& source, const Box& destination)
{
    if (additive > 0) {
        PushGLState(GLStateId::BlendSrc, GL_ONE);
        PushGLState(GLStateId::BlendDst, GL_ONE);
        --additive;
        return;
    }
    PushGLState(GLStateId::BlendSrc, GL_CONSTANT_ALPHA);
    PushGLState(GLStateId::BlendDst, GL_ONE_MINUS_CONSTANT_ALPHA);
    // The weighted mean of the two boxes.
    glBlendColor(1.0f, 1.0f, 1.0f, source.Width() / (source.Width() + destination.Width()));
}

// The whole buffer being drawn into, colour only, to transparent black.
void ClearToTransparentBlack()
{
    PushGLState(GLStateId::ClearColor, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    PopGLState(GLStateId::ClearColor);
}

// The destination takes the other buffer's picture, resampled to the area,
// on transparent black: both then hold the picture to blur and nothing else.
// Linear sampling of the shifted copies reaches a texel past the area's
// right and top edges, where the destination would otherwise still hold an
// older picture (an earlier frame's, or another effect's at another size),
// and the passes would carry it inwards. Clearing the whole buffer costs
// less than one pass.
void CopyOtherBuffer(RenderTexture& textures, int32_t current, int32_t width, int32_t height)
{
    ClearToTransparentBlack();
    const TextureInfo& source = *textures.BindRenderTexture(1 - current);
    PushBoundTexture(source.texture);
    DrawQuad(kOpaqueWhite, MovedPicture(source.uExtent, source.vExtent, width, height, 0.0f, 0.0f));
    PopBoundTexture();
}

}  // namespace

BlurPlan PlanBlur(int32_t size, int32_t step)
{
    const int32_t units = size / std::max(step, 1);
    int32_t last = 2;
    while (last < kLastEntry && kFibonacci[last] < units) {
        ++last;
    }
    return {last, static_cast<float>(size) / static_cast<float>(kFibonacci[last])};
}

void BlurPass(RenderTexture& textures, int32_t& current, int32_t size, int32_t step,
              bool horizontal, int32_t width, int32_t height, int32_t additive, float& offset)
{
    offset = 0.0f;
    if (size < 2) {
        return;
    }
    textures.BeginRenderToTexture(current, width, height);
    PushTexture2D(true);
    PushScreenProjection(0.0, width, height);
    const BlurPlan plan = PlanBlur(size, step);
    std::array<Box, 2> boxes;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    PushGLState(GLStateId::Blend, 0);
    CopyOtherBuffer(textures, current, width, height);
    current = 1 - current;
    SetGLState(GLStateId::Blend, 1);
    // Passes go to the positive side, twice, then to the negative side,
    // twice, and so on; after pass j the box is Fibonacci(j + 1) units wide.
    bool right = true;
    for (int32_t i = 2; i <= plan.last; ++i) {
        const int32_t destination = current;
        const int32_t source = 1 - current;
        textures.BeginRenderToTexture(destination, width, height);
        const TextureInfo& picture = *textures.BindRenderTexture(source);
        SetBoundTexture(picture.texture);
        PushPassBlending(additive, boxes[source], boxes[destination]);
        const float shift = PassShift(boxes[source], boxes[destination], right, plan.scale);
        DrawQuad(kOpaqueWhite,
                 MovedPicture(picture.uExtent, picture.vExtent, width, height,
                              horizontal ? shift : 0.0f, horizontal ? 0.0f : shift));
        PopGLState(GLStateId::BlendSrc);
        PopGLState(GLStateId::BlendDst);
        float& reach = right ? boxes[destination].right : boxes[destination].left;
        reach += boxes[source].Width();
        if ((i + 1) % 2 == 0) {
            right = !right;
        }
        current = 1 - current;
    }
    const Box& result = boxes[1 - current];
    const float centre = 0.5f * (result.right - 1.0f - result.left) * plan.scale;
    offset = horizontal ? -centre : centre;
    RestoreCacheColor(kOpaqueWhite);
    PopGLState(GLStateId::Blend);
    PopProjection();
    PopTexture2D();
}
