#pragma once

#include <cstdint>

class RenderTexture;

// How a blur of size pixels with a step divisor is made: the passes reach
// Fibonacci(last) kernel units, one unit being scale pixels, in last - 1
// full-area passes after one copy.
struct BlurPlan {
    int32_t last;  // index into the Fibonacci table, 2..19
    float scale;
};

// The smallest last >= 2 whose Fibonacci number reaches size / step (step
// below 1 counts as 1). Past the table's end (6765 units) the last entry
// serves with a larger scale: the same width in coarser steps.
BlurPlan PlanBlur(int32_t size, int32_t step);

// A box blur size pixels wide along one axis of the width x height
// lower-left area of the render texture's buffers, on the graphics card.
// The picture is in buffer 1 - current before the call and in buffer
// 1 - current after it (current updated). Each pass puts the other
// buffer's picture, shifted just beyond the box reached so far, over the
// destination's: the first additive passes add it, the others blend the
// two boxes to their weighted mean. offset receives the shift in pixels
// along the axis that re-centres the result when it is drawn. Afterwards
// the pbuffer stays current, drawing into the last destination, and every
// stack of its cache is back where it was. A size below 2 draws nothing.
void BlurPass(RenderTexture& textures, int32_t& current, int32_t size, int32_t step,
              bool horizontal, int32_t width, int32_t height, int32_t additive, float& offset);
