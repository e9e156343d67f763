#pragma once

// What Kelvane.so exports: the entry points, the producer of '3DWR'
// resources and the effect functions. Everything else stays hidden.

#include "morvex.h"

#define KELVANE_EXPORT extern "C" __attribute__((visibility("default")))

KELVANE_EXPORT bool Morvex_Init(SDL_Surface** outputs, SDL_Surface** inputs,
                                HostServices* services);
KELVANE_EXPORT bool Morvex_BeginNewFrame(int32_t reserved);
KELVANE_EXPORT bool Morvex_Quit();
KELVANE_EXPORT bool Morvex_Reset(SDL_Surface** outputs, SDL_Surface** inputs,
                                 HostServices* services);

// '3DWR': "theWorld" or a named group; flag is set when found.
KELVANE_EXPORT void* ProduceWorld(const char* name, void* arg, bool& flag);
KELVANE_EXPORT bool ReleaseWorld(const char* name, void* arg);

// Keeps a named group, placed, under its parent (0: the world).
KELVANE_EXPORT bool Make3DGroup(EventState* state, void** slot, int32_t name, int32_t x,
                                int32_t y, int32_t z, int32_t qx, int32_t qy, int32_t qz,
                                int32_t qw, int32_t scale, int32_t parent, int32_t axes);
// Empties the world and puts the camera into it.
KELVANE_EXPORT bool Clear3D(EventState* state, void** slot);
// Places the camera and sets its frustum.
KELVANE_EXPORT bool SetCamera3D(EventState* state, void** slot, int32_t x, int32_t y, int32_t z,
                                int32_t qx, int32_t qy, int32_t qz, int32_t qw, int32_t aspect,
                                int32_t nearDistance, int32_t farDistance);
// Renders the world into the window.
KELVANE_EXPORT bool Show3D(EventState* state, void** slot, int32_t texture, int32_t textureName,
                           int32_t width, int32_t height, int32_t clear, int32_t red,
                           int32_t green, int32_t blue);
// Keeps a flat coloured rectangle in a named group.
KELVANE_EXPORT bool Rectangle3D(EventState* state, void** slot, int32_t width, int32_t height,
                                int32_t red, int32_t green, int32_t blue, int32_t x, int32_t y,
                                int32_t z, int32_t qx, int32_t qy, int32_t qz, int32_t qw,
                                int32_t alpha, int32_t blendSrc, int32_t blendDst, int32_t scale,
                                int32_t group, int32_t axes);

// 'TXTR': "Render1" or "Render2", the render texture's buffers, as a
// TextureInfo (morvex_texture.h) with the picture usable as a texture.
KELVANE_EXPORT void* ProduceRenderTexture(const char* name, void* arg, bool& flag);
KELVANE_EXPORT bool ReleaseRenderTexture(const char* name, void* arg);

// Post-processing: each draws over the window what the world looks like
// blurred, glowing or inverted; none fails.
// Two low-resolution renders, the second a little shifted, added at half
// intensity each.
KELVANE_EXPORT bool PostBlurUgly(EventState* state, void** slot, int32_t divX, int32_t divY);
// A box blur of widthX x widthY pixels; step > 1 trades precision for speed.
KELVANE_EXPORT bool PostBlurPrecise(EventState* state, void** slot, int32_t widthX,
                                    int32_t widthY, int32_t step);
// The world, with a blurred glow of what is brighter than threshold / 256.
KELVANE_EXPORT bool PostGlare(EventState* state, void** slot, int32_t threshold, int32_t width,
                              int32_t additive);
// Every pixel of the window's viewport becomes 255 minus its colour.
KELVANE_EXPORT bool InvertColors(EventState* state, void** slot);

// Group kinds that draw their children many times, copies of groups, and
// ribbons.

// Keeps a named group that draws each child `copies` times, each copy moved
// by one more step transform (words 14-21) than the one before, from
// `offset` steps on.
KELVANE_EXPORT bool Make3DKaleido(EventState* state, void** slot, int32_t name, int32_t x,
                                  int32_t y, int32_t z, int32_t qx, int32_t qy, int32_t qz,
                                  int32_t qw, int32_t scale, int32_t parent, int32_t axes,
                                  int32_t copies, int32_t offset, int32_t stepX, int32_t stepY,
                                  int32_t stepZ, int32_t stepQx, int32_t stepQy, int32_t stepQz,
                                  int32_t stepQw, int32_t stepScale);
// Keeps a named group that draws its children at the particles of a 'SWRM'
// swarm, from firstParticle on, copyCount of them.
KELVANE_EXPORT bool MakeSwarmGroup(EventState* state, void** slot, int32_t name, int32_t swarm,
                                   int32_t x, int32_t y, int32_t z, int32_t qx, int32_t qy,
                                   int32_t qz, int32_t qw, int32_t scale, int32_t parent,
                                   int32_t axes, int32_t copyCount, int32_t firstParticle,
                                   int32_t stepX, int32_t stepY, int32_t stepZ, int32_t stepQx,
                                   int32_t stepQy, int32_t stepQz, int32_t stepQw,
                                   int32_t stepScale);
// Lists the source group as an extra child of up to twelve destination
// groups for this frame; the list ends at the first word <= 0.
KELVANE_EXPORT bool CopyGroupToGroups(EventState* state, void** slot, int32_t source,
                                      int32_t destination1, int32_t destination2,
                                      int32_t destination3, int32_t destination4,
                                      int32_t destination5, int32_t destination6,
                                      int32_t destination7, int32_t destination8,
                                      int32_t destination9, int32_t destination10,
                                      int32_t destination11, int32_t destination12);
// Keeps a swarm drawn as ribbons in a named group.
KELVANE_EXPORT bool ShowRibbons3D(EventState* state, void** slot, int32_t swarm,
                                  int32_t ribbonWidth, int32_t segment, int32_t x, int32_t y,
                                  int32_t z, int32_t qx, int32_t qy, int32_t qz, int32_t qw,
                                  int32_t alpha, int32_t blendSrc, int32_t blendDst,
                                  int32_t scale, int32_t group, int32_t axes);
