/*
 * Keeps each cache's tally of GL calls sent and of operations that found nothing to send.
 */
#include "gl_state_internal.h"

void CountGLCall(GLStateCache& cache)
{
    ++cache.counters.glCalls;
}

void CountOperation(GLStateCache& cache, bool sent)
{
    if (!sent) {
        ++cache.counters.unchangedOperations;
    }
}

GLStateCounters GetGLStateCounters()
{
    return CurrentGLStateCache().counters;
}

void ResetGLStateCounters()
{
    CurrentGLStateCache().counters = GLStateCounters{0, 0};
}
