#pragma once

#include "pbuffer_context.h"

#include <memory>
#include <string>

// The render texture's pbuffer on GLX 1.3: a pbuffer of one pixel with its
// own context that shares objects with the window's context, which must be
// current when it is made. Framebuffer objects are not shared between
// contexts, so the pbuffer's context holds one, made and bound there for
// good: two RGBA8 colour textures (attachment 0 is buffer 0, attachment 1
// buffer 1) and a 24-bit depth buffer, all Size() x Size(). All drawing goes
// there; the pbuffer is only what the context is current on.
//
// Returns null, with the reason in error, when any of it cannot be made;
// nothing is left behind then, and the window's context is current.
std::unique_ptr<PbufferContext> MakeGlxPbufferContext(int32_t size, std::string& error);
