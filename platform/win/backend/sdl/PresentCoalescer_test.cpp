#include "backend/sdl/PresentCoalescer.h"

#include <gtest/gtest.h>

namespace win::sdl {
namespace {

bool same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(PresentCoalescer, FrameLengthRoundsUp) {
    EXPECT_EQ(frameMsFromRefreshRate(60), 17);
    EXPECT_EQ(frameMsFromRefreshRate(0), 17);
    EXPECT_EQ(frameMsFromRefreshRate(50), 20);
    EXPECT_EQ(frameMsFromRefreshRate(144), 7);
}

TEST(PresentCoalescer, ShowsAtOnceAfterAQuietFrameAndHoldsWhatComesSooner) {
    PresentCoalescer coalescer(17);
    EXPECT_EQ(coalescer.msUntilDue(1000), -1);

    coalescer.add(RECT{0, 0, 10, 10});
    EXPECT_EQ(coalescer.msUntilDue(1000), 0);
    coalescer.take(1000);

    coalescer.add(RECT{0, 0, 5, 5});
    EXPECT_EQ(coalescer.msUntilDue(1004), 13);
    EXPECT_EQ(coalescer.msUntilDue(1017), 0);
    coalescer.take(1017);

    coalescer.add(RECT{1, 1, 2, 2});
    EXPECT_EQ(coalescer.msUntilDue(5000), 0);
}

TEST(PresentCoalescer, PresentsFasterThanTheDisplayAreShownOncePerFrame) {
    PresentCoalescer coalescer(17);
    int shown = 0;
    for (std::uint64_t now = 0; now < 170; ++now) {
        coalescer.add(RECT{0, 0, 1, 1});
        if (coalescer.msUntilDue(now) == 0) {
            coalescer.take(now);
            ++shown;
        }
    }
    EXPECT_EQ(shown, 10);
    EXPECT_TRUE(coalescer.pending());
}

TEST(PresentCoalescer, KeepsAShortListOfRectangles) {
    PresentCoalescer coalescer(17);
    coalescer.add(RECT{0, 0, 10, 10});
    coalescer.add(RECT{2, 2, 4, 4});  // inside the first: nothing new
    coalescer.add(RECT{20, 0, 30, 10});
    coalescer.add(RECT{5, 5, 5, 9});    // empty
    coalescer.add(RECT{0, 0, 40, 10});  // covers both
    std::vector<RECT> rects = coalescer.take(0);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_TRUE(same(rects[0], RECT{0, 0, 40, 10}));
    EXPECT_FALSE(coalescer.pending());

    for (int i = 0; i <= static_cast<int>(PresentCoalescer::kMaxRects); ++i) {
        coalescer.add(
            RECT{static_cast<std::int16_t>(i * 10), 0, static_cast<std::int16_t>(i * 10 + 2), 3});
    }
    rects = coalescer.take(100);
    ASSERT_EQ(rects.size(), 1u);
    constexpr auto right = static_cast<std::int16_t>(PresentCoalescer::kMaxRects * 10 + 2);
    EXPECT_TRUE(same(rects[0], RECT{0, 0, right, 3}));
}

}  // namespace
}  // namespace win::sdl
