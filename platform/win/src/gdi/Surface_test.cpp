#include "gdi/Surface.h"

#include <gtest/gtest.h>

namespace gdi {
namespace {

RECT rc(int l, int t, int r, int b) {
    return RECT{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t),
                static_cast<std::int16_t>(r), static_cast<std::int16_t>(b)};
}

bool overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(Surface, DirtyRectanglesAreClippedMergedAndTaken) {
    Surface s(20, 10);
    s.takeDirty();
    s.markDirty(rc(-5, -5, 3, 3));
    s.markDirty(rc(2, 2, 6, 4));    // overlaps the first: merged
    s.markDirty(rc(10, 5, 30, 30));  // clipped to the surface
    s.markDirty(rc(25, 0, 40, 5));   // wholly outside
    auto dirty = s.takeDirty();
    ASSERT_EQ(dirty.size(), 2u);
    EXPECT_EQ(dirty[0].left, 0);
    EXPECT_EQ(dirty[0].right, 6);
    EXPECT_EQ(dirty[0].bottom, 4);
    EXPECT_EQ(dirty[1].right, 20);
    EXPECT_EQ(dirty[1].bottom, 10);
    EXPECT_TRUE(s.takeDirty().empty());
}

TEST(Surface, ManySmallChangesStayAShortListWithoutOverlaps) {
    Surface s(200, 200);
    s.takeDirty();
    for (int i = 0; i < 50; ++i) s.markDirty(rc(i * 4, i * 4, i * 4 + 1, i * 4 + 1));
    auto dirty = s.takeDirty();
    EXPECT_LE(dirty.size(), 8u);
    for (std::size_t i = 0; i < dirty.size(); ++i)
        for (std::size_t j = i + 1; j < dirty.size(); ++j) {
            EXPECT_FALSE(overlap(dirty[i], dirty[j]));
        }
    // Every change is still covered.
    for (int i = 0; i < 50; ++i) {
        bool covered = false;
        RECT change = rc(i * 4, i * 4, i * 4 + 1, i * 4 + 1);
        for (const RECT& d : dirty) covered = covered || overlap(d, change);
        EXPECT_TRUE(covered) << i;
    }
}

TEST(Surface, ResizeKeepsWhatFitsAndFillsTheRest) {
    Surface s(4, 3, 0x000000);
    s.row(1)[2] = 0x123456;
    s.resize(6, 2, 0xFFFFFF);
    ASSERT_EQ(s.pixels.size(), 12u);
    EXPECT_EQ(s.row(1)[2], 0x123456u);
    EXPECT_EQ(s.row(0)[0], 0x000000u);
    EXPECT_EQ(s.row(0)[5], 0xFFFFFFu);
    auto dirty = s.takeDirty();
    ASSERT_EQ(dirty.size(), 1u);
    EXPECT_EQ(dirty[0].right, 6);
}

}  // namespace
}  // namespace gdi
