// Tests' own pictures: a 24-bit BMP file whose pixels a function gives, for resource tables.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "win/types.h"

namespace quiztest {

inline std::vector<unsigned char> bmp(int width, int height,
                                      const std::function<COLORREF(int, int)>& at) {
    int rowBytes = (width * 3 + 3) / 4 * 4;
    std::vector<unsigned char> out(54 + static_cast<std::size_t>(rowBytes) * height, 0);
    auto put32 = [&](std::size_t offset, unsigned v) {
        for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<unsigned>(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<unsigned>(width));
    put32(22, static_cast<unsigned>(height));
    out[26] = 1;
    out[28] = 24;
    for (int y = 0; y < height; ++y) {
        std::size_t row = 54 + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            COLORREF c = at(x, y);
            out[row + 3 * x] = GetBValue(c);
            out[row + 3 * x + 1] = GetGValue(c);
            out[row + 3 * x + 2] = GetRValue(c);
        }
    }
    return out;
}

}  // namespace quiztest
