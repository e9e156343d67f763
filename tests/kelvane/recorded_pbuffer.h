#pragma once

// A pbuffer for the tests that run without a display: what the render
// texture asks of the platform goes into the GL-call recorder's list, in
// order with the GL calls, as "MakePbufferCurrent", "MakeWindowCurrent",
// "SelectDrawBuffer"(buffer), "BindTexImage"(buffer) and
// "ReleaseTexImage"(buffer). Linked into a test binary, it is the pbuffer
// that Kelvane's Morvex_Init makes.

#include "pbuffer_context.h"

#include <memory>
#include <string>

// The texture names of buffers 0 and 1.
constexpr uint32_t kRecordedTexture0 = 501;
constexpr uint32_t kRecordedTexture1 = 502;

std::unique_ptr<PbufferContext> MakeRecordedPbuffer(int32_t size, std::string& error);
// A maker that fails, as a machine without pbuffers would.
std::unique_ptr<PbufferContext> MakeNoPbuffer(int32_t size, std::string& error);
