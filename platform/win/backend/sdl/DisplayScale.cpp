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

int largestZoom(int width, int height, int displayWidth, int displayHeight) {
    int fits = kMaxZoom;
    if (width > 0) fits = std::min(fits, displayWidth / width);
    if (height > 0) fits = std::min(fits, displayHeight / height);
    return std::max(fits, 1);
}

int zoomed(int scale, Zoom step, int largest) {
    switch (step) {
        case Zoom::In: return std::clamp(scale + 1, 1, std::max(largest, scale));
        case Zoom::Out: return std::max(scale - 1, 1);
        case Zoom::Reset: return 1;
    }
    return scale;
}

int unscale(int value, int scale) {
    return value >= 0 ? value / scale : -((-value + scale - 1) / scale);
}

}  // namespace win::sdl
