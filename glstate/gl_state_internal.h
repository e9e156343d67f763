#pragma once

// Pieces shared by the files of the GL state cache; not for its users.

#include "gl_state_cache.h"

// The current object; a programming error when there is none.
GLStateCache& CurrentGLStateCache();

// The screen size as the queries report it, truncated toward zero.
int32_t ScreenWidthOf(const GLStateCache& cache);
int32_t ScreenHeightOf(const GLStateCache& cache);

// The index of id into the value stacks; a programming error outside 0..14.
int32_t ValueStateIndex(GLStateId id);

// Sends the current entry of one value state to OpenGL.
void SendValueState(GLStateCache& cache, int32_t index);

// Send one entry of the other stacks to OpenGL.
void SendTexture2D(GLStateCache& cache, bool enabled);
void SendBoundTexture(GLStateCache& cache, uint32_t texture);
void SendMatrixMode(GLStateCache& cache, uint32_t mode);
void SendViewport(GLStateCache& cache, const ViewportEntry& viewport);
void SendProjection(GLStateCache& cache, const ProjectionEntry& projection);

// Stack steps that other steps reuse; each returns whether it sent anything.
bool SetValueEntry(GLStateCache& cache, int32_t index, uint32_t value);
bool PushMatrixModeEntry(GLStateCache& cache, uint32_t mode);
bool PopMatrixModeEntry(GLStateCache& cache);

// Bookkeeping of the counters.
void CountGLCall(GLStateCache& cache);
void CountOperation(GLStateCache& cache, bool sent);
