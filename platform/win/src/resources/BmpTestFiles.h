// BMP files made in tests, byte by byte as the format lays them out.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace gdi::test {

struct BmpFile {
    int bits = 24;
    int width = 1;
    int height = 1;
    bool topDown = false;
    bool coreHeader = false;             // the old 12-byte header with 3-byte palette entries
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB
    // A palette index (up to 8 bits) or a colour (0x00RRGGBB) for each pixel, top row y = 0.
    std::function<std::uint32_t(int x, int y)> pixel = [](int, int) { return 0u; };

    std::vector<unsigned char> bytes() const {
        std::vector<unsigned char> out;
        auto u16 = [&](std::uint32_t v) {
            out.push_back(static_cast<unsigned char>(v));
            out.push_back(static_cast<unsigned char>(v >> 8));
        };
        auto u32 = [&](std::uint32_t v) {
            u16(v & 0xFFFF);
            u16(v >> 16);
        };
        std::size_t headerSize = coreHeader ? 12 : 40;
        std::size_t entry = coreHeader ? 3 : 4;
        std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
        std::size_t offset = 14 + headerSize + palette.size() * entry;
        out.push_back('B');
        out.push_back('M');
        u32(static_cast<std::uint32_t>(offset + stride * height));
        u32(0);
        u32(static_cast<std::uint32_t>(offset));
        u32(static_cast<std::uint32_t>(headerSize));
        if (coreHeader) {
            u16(static_cast<std::uint32_t>(width));
            u16(static_cast<std::uint32_t>(height));
            u16(1);
            u16(static_cast<std::uint32_t>(bits));
        } else {
            u32(static_cast<std::uint32_t>(width));
            u32(static_cast<std::uint32_t>(topDown ? -height : height));
            u16(1);
            u16(static_cast<std::uint32_t>(bits));
            u32(0);  // BI_RGB
            u32(static_cast<std::uint32_t>(stride * height));
            u32(2835);
            u32(2835);
            u32(static_cast<std::uint32_t>(palette.size()));
            u32(0);
        }
        for (std::uint32_t c : palette) {
            out.push_back(static_cast<unsigned char>(c));
            out.push_back(static_cast<unsigned char>(c >> 8));
            out.push_back(static_cast<unsigned char>(c >> 16));
            if (!coreHeader) out.push_back(0);
        }
        for (int row = 0; row < height; ++row) {
            int y = topDown ? row : height - 1 - row;
            std::vector<unsigned char> line(stride, 0);
            for (int x = 0; x < width; ++x) {
                std::uint32_t v = pixel(x, y);
                switch (bits) {
                    case 1:
                        line[x / 8] |= static_cast<unsigned char>((v & 1) << (7 - x % 8));
                        break;
                    case 4:
                        line[x / 2] |= static_cast<unsigned char>((v & 15) << (x % 2 ? 0 : 4));
                        break;
                    case 8: line[x] = static_cast<unsigned char>(v); break;
                    case 24:
                    case 32: {
                        std::size_t p = static_cast<std::size_t>(x) * (bits / 8);
                        line[p] = static_cast<unsigned char>(v);
                        line[p + 1] = static_cast<unsigned char>(v >> 8);
                        line[p + 2] = static_cast<unsigned char>(v >> 16);
                        break;
                    }
                }
            }
            out.insert(out.end(), line.begin(), line.end());
        }
        return out;
    }
};

}  // namespace gdi::test
