#pragma once

#include "pbuffer_context.h"
#include "render_texture.h"

#include <cstdint>
#include <memory>
#include <string>

// Makes the platform's pbuffer of size x size pixels, or returns null with
// the reason in error.
using PbufferContextMaker = std::unique_ptr<PbufferContext> (*)(int32_t size,
                                                                std::string& error);

// Which maker MakeRenderTexture uses: the GLX pbuffer unless a test that
// cannot open a display chose a recording one.
void SetPbufferContextMaker(PbufferContextMaker maker);

// The side of the square render texture for a window: the smallest power of
// two at least as large as the window's larger side, since the
// post-processing effects draw areas as large as the window into it.
int32_t RenderTextureSize(int32_t windowWidth, int32_t windowHeight);

// The render texture for a window of that size, made with the window's
// context current; null with the reason in error when it cannot be made.
std::unique_ptr<RenderTexture> MakeRenderTexture(int32_t windowWidth, int32_t windowHeight,
                                                 std::string& error);
