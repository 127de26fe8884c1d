// One horizontal run of map pixels, as the data file gives it: columns x1 to x2 (both
// inclusive) of row y1. y2 is the row where the drawn line ends; the file gives y2 = y1, and
// only drawing and the region's box look at it.
#pragma once

#include <cstdint>

struct Run {
    std::int16_t x1 = 0;
    std::int16_t y1 = 0;
    std::int16_t x2 = 0;
    std::int16_t y2 = 0;

    bool operator==(const Run&) const = default;
};
