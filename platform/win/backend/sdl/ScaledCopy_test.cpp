#include "backend/sdl/ScaledCopy.h"

#include <gtest/gtest.h>

#include <vector>

namespace win::sdl {
namespace {

// A 4 x 3 source whose pixel (x, y) is 0xYX, copied onto a target filled with 0xEE.
class ScaledCopyTest : public testing::Test {
protected:
    static constexpr std::uint32_t kUntouched = 0xEE;

    ScaledCopyTest() {
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) source_.push_back(static_cast<std::uint32_t>(y * 16 + x));
        }
    }

    std::optional<PixelRect> copy(RECT rect, int scale, int targetWidth, int targetHeight) {
        targetWidth_ = targetWidth;
        target_.assign(static_cast<std::size_t>(targetWidth) * targetHeight, kUntouched);
        return copyScaled(ConstPixelSpan{source_.data(), 4, 3, 4}, rect, scale,
                          PixelSpan{target_.data(), targetWidth, targetHeight, targetWidth});
    }

    std::uint32_t at(int x, int y) const { return target_[y * targetWidth_ + x]; }

    std::vector<std::uint32_t> source_;
    std::vector<std::uint32_t> target_;
    int targetWidth_ = 0;
};

TEST_F(ScaledCopyTest, ScaleOneCopiesOnlyTheRectangle) {
    auto written = copy(RECT{1, 1, 3, 2}, 1, 4, 3);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, (PixelRect{1, 1, 2, 1}));
    EXPECT_EQ(at(1, 1), 0x11u);
    EXPECT_EQ(at(2, 1), 0x12u);
    EXPECT_EQ(at(0, 1), kUntouched);
    EXPECT_EQ(at(3, 1), kUntouched);
    EXPECT_EQ(at(1, 0), kUntouched);
    EXPECT_EQ(at(1, 2), kUntouched);
}

TEST_F(ScaledCopyTest, EachPixelBecomesABlockWithoutBlending) {
    for (int scale : {2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        auto written = copy(RECT{0, 0, 4, 3}, scale, 4 * scale, 3 * scale);
        ASSERT_TRUE(written);
        EXPECT_EQ(*written, (PixelRect{0, 0, 4 * scale, 3 * scale}));
        for (int y = 0; y < 3 * scale; ++y) {
            for (int x = 0; x < 4 * scale; ++x) {
                ASSERT_EQ(at(x, y), static_cast<std::uint32_t>((y / scale) * 16 + x / scale))
                    << "at " << x << "," << y;
            }
        }
    }
}

TEST_F(ScaledCopyTest, ClipsToTheSourceAndToTheTarget) {
    struct Case {
        const char* name;
        RECT rect;
        int targetWidth, targetHeight;
        std::optional<PixelRect> written;
    };
    const Case cases[] = {
        {"rectangle beyond the source", RECT{-5, -5, 40, 40}, 8, 6, PixelRect{0, 0, 8, 6}},
        {"target cuts the last block", RECT{0, 0, 4, 3}, 7, 5, PixelRect{0, 0, 7, 5}},
        {"target smaller than one block", RECT{2, 1, 4, 3}, 5, 3, PixelRect{4, 2, 1, 1}},
        {"empty rectangle", RECT{2, 2, 2, 3}, 8, 6, std::nullopt},
        {"wholly outside the target", RECT{3, 0, 4, 1}, 6, 6, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(copy(c.rect, 2, c.targetWidth, c.targetHeight), c.written);
    }
}

TEST_F(ScaledCopyTest, CutBlocksStillCarryTheirPixel) {
    copy(RECT{0, 0, 4, 3}, 2, 7, 5);
    EXPECT_EQ(at(6, 4), 0x23u);  // the one column and row left of pixel (3, 2)
    EXPECT_EQ(at(5, 3), 0x12u);
}

}  // namespace
}  // namespace win::sdl
