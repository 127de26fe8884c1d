#include "backend/sdl/DisplayScale.h"

#include <algorithm>
#include <cmath>

namespace win::sdl {

std::optional<int> parseScale(std::string_view value) {
    if (value.size() == 1 && value[0] >= '1' && value[0] <= '0' + kMaxScale) return value[0] - '0';
    return std::nullopt;
}

int scaleFromDpi(float dpi) {
    if (!(dpi > 0)) return 1;
    return std::clamp(static_cast<int>(std::lround(dpi / 96.0f)), 1, kMaxScale);
}

int unscale(int value, int scale) {
    return value >= 0 ? value / scale : -((-value + scale - 1) / scale);
}

}  // namespace win::sdl
