#include "kit/Layout.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kit {

namespace {

// Window coordinates are 16-bit: what lies beyond their range is taken as its edge, so that a
// huge rectangle or strip stays huge instead of wrapping round to a small or negative one.
std::int16_t coordinate(std::int64_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

Layout Layout::fixed(int x, int y, int width, int height) {
    RECT r{coordinate(x), coordinate(y), coordinate(static_cast<std::int64_t>(x) + width),
           coordinate(static_cast<std::int64_t>(y) + height)};
    return Layout{Kind::Fixed, r, 0};
}

Layout Layout::dockBottom(int height) { return Layout{Kind::DockBottom, {}, coordinate(height)}; }

}  // namespace kit
