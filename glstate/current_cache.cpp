#include "gl_state_internal.h"

#include "programming_error.h"

namespace {

// One per deliverable: the library is linked into each with hidden symbols.
GLStateCache* currentCache = nullptr;

}  // namespace

GLStateCache& CurrentGLStateCache()
{
    if (currentCache == nullptr) {
        RaiseProgrammingError("no current GL state cache");
    }
    return *currentCache;
}

void SetGLStatePointer(GLStateCache* cache)
{
    currentCache = cache;
}

GLStateCache* SwapGLStatePointer(GLStateCache* cache)
{
    GLStateCache* previous = currentCache;
    currentCache = cache;
    return previous;
}
