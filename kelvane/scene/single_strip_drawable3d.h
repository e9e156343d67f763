#pragma once

#include "drawable3d.h"

#include <cstdint>

// A drawable whose vertices form one strip drawn from the first vertex,
// without indices: rectangles, axis crosses.
class SingleStripDrawable3D : public Drawable3D {
public:
    SingleStripDrawable3D(uint32_t mode, int32_t vertexCount);

    uint32_t GetPrimitiveMode() const override;
    bool IsIndexed() const override;
    int32_t GetStripCount() const override;
    const int32_t* GetStripCounts() const override;
    const int32_t* GetStripFirsts() const override;
    uint32_t GetIndexType() const override;
    const void* const* GetIndices() const override;

private:
    uint32_t mode_;
    int32_t vertexCount_;
    int32_t firstVertex_ = 0;
};
