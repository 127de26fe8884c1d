#include "backend/sdl/ScaledCopy.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace win::sdl {

namespace {

// Writes `width` target pixels from consecutive source pixels, each repeated `scale` times; the
// last block may be cut short by the target's edge. The common factors get loops of their own,
// which the compiler turns into plain stores.
void widenRow(const std::uint32_t* from, std::uint32_t* to, int width, int scale) {
    int whole = width / scale;
    if (scale == 2) {
        for (int x = 0; x < whole; ++x, to += 2) to[0] = to[1] = from[x];
    } else if (scale == 3) {
        for (int x = 0; x < whole; ++x, to += 3) to[0] = to[1] = to[2] = from[x];
    } else {
        for (int x = 0; x < whole; ++x, to += scale) std::fill_n(to, scale, from[x]);
    }
    if (int rest = width - whole * scale; rest > 0) std::fill_n(to, rest, from[whole]);
}

}  // namespace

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
        std::uint32_t* first =
            target.pixels + static_cast<std::ptrdiff_t>(y * scale) * target.pitch + out.x;
        if (scale == 1) {
            std::memcpy(first, from + left, sizeof(std::uint32_t) * out.width);
            continue;
        }
        widenRow(from + left, first, out.width, scale);
        int rows = std::min(scale, target.height - y * scale);
        for (int r = 1; r < rows; ++r) {
            std::memcpy(first + static_cast<std::ptrdiff_t>(r) * target.pitch, first,
                        sizeof(std::uint32_t) * out.width);
        }
    }
    return out;
}

}  // namespace win::sdl
