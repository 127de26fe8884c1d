#include "Bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

using datacheck::Bitmap;
using datacheck::decodeBitmap;
using datacheck::kStandardPalette;
using datacheck::Rgb;

namespace {

void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// A 4-bit bottom-up bitmap of the given palette indices (rows from the top).
std::vector<std::uint8_t> encode(int w, int h, const std::vector<int>& index) {
    const std::size_t stride = (static_cast<std::size_t>(w) * 4 + 31) / 32 * 4;
    const std::size_t offset = 14 + 40 + 64;
    std::vector<std::uint8_t> b(offset + stride * h, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, offset);
    put32(b, 14, 40);
    put32(b, 18, w);
    put32(b, 22, h);
    put16(b, 26, 1);
    put16(b, 28, 4);
    put32(b, 34, static_cast<std::uint32_t>(stride * h));
    put32(b, 46, 16);
    for (std::size_t i = 0; i < 16; ++i) {
        b[54 + 4 * i] = kStandardPalette[i].b;
        b[55 + 4 * i] = kStandardPalette[i].g;
        b[56 + 4 * i] = kStandardPalette[i].r;
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int v = index[y * w + x];
            std::uint8_t& byte = b[offset + (h - 1 - y) * stride + x / 2];
            byte |= (x % 2 == 0) ? v << 4 : v;
        }
    }
    return b;
}

TEST(Bitmap, DecodesRowsBottomUpAndNibblesHighFirst) {
    // 3 x 2: odd width, so each row ends in a half-used byte and padding
    const std::vector<int> index = {0, 2, 12, 15, 9, 2};
    Bitmap bmp;
    std::string error;
    ASSERT_TRUE(decodeBitmap(encode(3, 2, index), bmp, error)) << error;
    EXPECT_EQ(bmp.width, 3);
    EXPECT_EQ(bmp.height, 2);
    EXPECT_EQ(bmp.at(0, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(bmp.at(1, 0), (Rgb{0, 128, 0}));
    EXPECT_EQ(bmp.at(2, 0), (Rgb{0, 0, 255}));
    EXPECT_EQ(bmp.at(0, 1), (Rgb{255, 255, 255}));
    EXPECT_EQ(bmp.at(1, 1), (Rgb{255, 0, 0}));
    EXPECT_EQ(bmp.at(2, 1), (Rgb{0, 128, 0}));
}

struct BadCase {
    const char* name;
    void (*spoil)(std::vector<std::uint8_t>&);
    const char* says;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadBitmaps : public testing::TestWithParam<BadCase> {};

TEST_P(BadBitmaps, AreRefusedWithAReason) {
    std::vector<std::uint8_t> bytes = encode(5, 4, std::vector<int>(20, 15));
    GetParam().spoil(bytes);
    Bitmap bmp;
    std::string error;
    EXPECT_FALSE(decodeBitmap(bytes, bmp, error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Bitmap, BadBitmaps,
    testing::Values(
        BadCase{"NotABitmap", [](std::vector<std::uint8_t>& b) { b[0] = 'P'; }, "BM"},
        BadCase{"Truncated", [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 3); },
                "file size"},
        BadCase{"TopDown",
                [](std::vector<std::uint8_t>& b) { put32(b, 22, static_cast<std::uint32_t>(-4)); },
                "top-down"},
        BadCase{"EightBits", [](std::vector<std::uint8_t>& b) { put16(b, 28, 8); },
                "8 bits per pixel"},
        BadCase{"Compressed", [](std::vector<std::uint8_t>& b) { put32(b, 30, 2); }, "compressed"},
        BadCase{"OtherHeader", [](std::vector<std::uint8_t>& b) { put32(b, 14, 108); },
                "info header"},
        BadCase{"OtherPalette", [](std::vector<std::uint8_t>& b) { b[54 + 4 * 2 + 1] = 127; },
                "palette entry 2"},
        BadCase{"PixelsPastTheEnd", [](std::vector<std::uint8_t>& b) { put32(b, 10, 200); },
                "does not fit"}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

}  // namespace
