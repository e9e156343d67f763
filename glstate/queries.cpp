/*
 * Answers size questions from the cache's own record, without asking OpenGL.
 */
#include "gl_state_internal.h"

#include <cstdint>
#include <limits>

namespace {

// Sizes come from unsigned pixels; keep the conversion defined for any value.
int32_t TruncateToInt32(double value)
{
    // Casting a double beyond the int32 range is undefined, so a width of 3000000000 reports
    // 2147483647.
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(value);
}

}  // namespace

int32_t ScreenWidthOf(const GLStateCache& cache)
{
    return TruncateToInt32(cache.width);
}

int32_t ScreenHeightOf(const GLStateCache& cache)
{
    return TruncateToInt32(cache.height);
}

int32_t GetScreenWidth()
{
    return ScreenWidthOf(CurrentGLStateCache());
}

int32_t GetScreenHeight()
{
    return ScreenHeightOf(CurrentGLStateCache());
}

int32_t GetViewportWidth()
{
    const GLStateCache& cache = CurrentGLStateCache();
    // Follows viewport pushes and pops, unlike the screen size.
    return cache.viewport[cache.viewportTop].width;
}
