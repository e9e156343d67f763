/*
 * Presents a plain vertex array as a single unindexed strip; the count and first index are handed
 * out as pointers to members, so they stay valid only while the drawable lives.
 */
#include "single_strip_drawable3d.h"

SingleStripDrawable3D::SingleStripDrawable3D(uint32_t mode, int32_t vertexCount)
    : mode_(mode), vertexCount_(vertexCount)
{
}

uint32_t SingleStripDrawable3D::GetPrimitiveMode() const
{
    return mode_;
}

bool SingleStripDrawable3D::IsIndexed() const
{
    return false;
}

int32_t SingleStripDrawable3D::GetStripCount() const
{
    return 1;
}

const int32_t* SingleStripDrawable3D::GetStripCounts() const
{
    return &vertexCount_;
}

const int32_t* SingleStripDrawable3D::GetStripFirsts() const
{
    return &firstVertex_;
}

uint32_t SingleStripDrawable3D::GetIndexType() const
{
    return 0;
}

const void* const* SingleStripDrawable3D::GetIndices() const
{
    return nullptr;
}
