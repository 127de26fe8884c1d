#include "backend/sdl/ScaledCopy.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace win::sdl {

std::optional<PixelRect> copyScaled(ConstPixelSpan source, const RECT& rect, int scale,
                                    PixelSpan target) {
    assert(scale >= 1);
    int left = std::max<int>(rect.left, 0);
    int top = std::max<int>(rect.top, 0);
    int right = std::min<int>({rect.right, source.width, (target.width + scale - 1) / scale});
    int bottom = std::min<int>({rect.bottom, source.height, (target.height + scale - 1) / scale});
    if (left >= right || top >= bottom) return std::nullopt;

    PixelRect out;
    out.x = left * scale;
    out.y = top * scale;
    out.width = std::min((right - left) * scale, target.width - out.x);
    out.height = std::min((bottom - top) * scale, target.height - out.y);

    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* from = source.pixels + static_cast<std::ptrdiff_t>(y) * source.pitch;
        std::uint32_t* first = target.pixels +
                               static_cast<std::ptrdiff_t>(y * scale) * target.pitch + out.x;
        if (scale == 1) {
            std::memcpy(first, from + left, sizeof(std::uint32_t) * out.width);
            continue;
        }
        // The last block of a row or column may be cut by the target's edge.
        std::uint32_t* to = first;
        std::uint32_t* end = first + out.width;
        for (int x = left; to < end; ++x) {
            for (int i = 0; i < scale && to < end; ++i) *to++ = from[x];
        }
        int rows = std::min(scale, target.height - y * scale);
        for (int r = 1; r < rows; ++r) {
            std::memcpy(first + static_cast<std::ptrdiff_t>(r) * target.pitch, first,
                        sizeof(std::uint32_t) * out.width);
        }
    }
    return out;
}

}  // namespace win::sdl
