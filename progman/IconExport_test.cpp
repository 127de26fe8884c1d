#include "IconExport.h"

#include <gtest/gtest.h>

namespace progman {
namespace {

constexpr std::uint32_t kClear = 0xFF00FF;

// A 4 x 4 picture: a white square with a black top row and a red pixel bottom right.
std::vector<std::uint32_t> picture() {
    const std::uint32_t w = 0xFFFFFF, k = 0x000000, r = 0xFF0000;
    return {k, k, k, k, w, w, w, w, w, w, w, w, w, w, w, r};
}

std::uint32_t at(const std::vector<std::uint32_t>& pixels, int size, int x, int y) {
    return pixels[static_cast<std::size_t>(y * size + x)];
}

// Every size is a whole multiple or a whole fraction of the picture, centred, no colour made
// up between two of its colours.
TEST(IconExport, APictureIsScaledByWholeFactorsCentredAndUnblended) {
    struct Case {
        int size;
        int factorUp;  // each pixel a square this wide
        int margin;
    } cases[] = {{4, 1, 0}, {8, 2, 0}, {12, 3, 0}, {6, 1, 1}, {11, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::vector<std::uint32_t> out = iconAtSize(picture(), 4, 4, c.size, kClear);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(c.size * c.size));
        for (int y = 0; y < c.size; ++y) {
            for (int x = 0; x < c.size; ++x) {
                int sx = x - c.margin, sy = y - c.margin;
                bool inside = sx >= 0 && sy >= 0 && sx < 4 * c.factorUp && sy < 4 * c.factorUp;
                std::uint32_t expected =
                    inside
                        ? picture()[static_cast<std::size_t>(sy / c.factorUp * 4 + sx / c.factorUp)]
                        : kClear;
                ASSERT_EQ(at(out, c.size, x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(IconExport, MadeSmallerEachSquareTakesTheColourMostOfItHas) {
    std::vector<std::uint32_t> half = iconAtSize(picture(), 4, 4, 2, kClear);
    // Top squares: two black, two white, black comes first; bottom right: three white, one red.
    EXPECT_EQ(half, (std::vector<std::uint32_t>{0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF}));
    // Halved to 2 x 2, then centred on 3 x 3 with the odd pixel of margin after it.
    std::vector<std::uint32_t> three = iconAtSize(picture(), 4, 4, 3, kClear);
    EXPECT_EQ(three, (std::vector<std::uint32_t>{0x000000, 0x000000, kClear, 0xFFFFFF, 0xFFFFFF,
                                                 kClear, kClear, kClear, kClear}));
}

}  // namespace
}  // namespace progman
