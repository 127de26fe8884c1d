// What a glyph paints, in the form drawing keeps while it waits: runs of pixels per row.
#pragma once

#include <cstdint>
#include <vector>

namespace gdi {

// A stretch of painted pixels in one row of a bitmap: columns [left, right) of `row`.
struct InkRun {
    std::int16_t row, left, right;
};

struct Ink {
    int width = 0;
    int height = 0;
    std::vector<InkRun> runs;  // row by row, left to right
};

}  // namespace gdi
