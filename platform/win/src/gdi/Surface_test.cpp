#include "gdi/Surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>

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
    s.markDirty(rc(2, 2, 6, 4));     // overlaps the first: merged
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

// An indexed picture reads as its palette's colours, whether copied from, read a pixel at a
// time, or drawn on (which makes its pixels, the fill going over them).
TEST(Surface, AnIndexedPictureShowsItsPaletteColoursUntilAndAfterItIsDrawnOn) {
    std::vector<std::uint32_t> palette{0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    Surface s;
    s.holdIndexed(3, 2, {0, 1, 2, 3, 2, 1}, palette);
    EXPECT_TRUE(s.indexed());
    std::uint32_t row[3] = {7, 7, 7};
    s.readRow(1, 1, 3, row);
    EXPECT_EQ(row[0], 7u);
    EXPECT_EQ(row[1], 0x00FF00u);
    EXPECT_EQ(row[2], 0xFF0000u);
    EXPECT_EQ(s.pixelAt(0, 1), 0x0000FFu);
    EXPECT_TRUE(s.indexed());

    s.fillLater(rc(0, 0, 1, 1), 0xABCDEF);
    EXPECT_FALSE(s.indexed());
    EXPECT_EQ(s.pixels(), (std::vector<std::uint32_t>{0xABCDEF, 0xFF0000, 0x00FF00, 0x0000FF,
                                                      0x00FF00, 0xFF0000}));
    s.readRow(0, 0, 3, row);
    EXPECT_EQ(row[0], 0xABCDEFu);
}

TEST(Surface, ResizeKeepsWhatFitsAndFillsTheRest) {
    Surface s(4, 3, 0x000000);
    s.row(1)[2] = 0x123456;
    s.resize(6, 2, 0xFFFFFF);
    ASSERT_EQ(s.pixels().size(), 12u);
    EXPECT_EQ(s.row(1)[2], 0x123456u);
    EXPECT_EQ(s.row(0)[0], 0x000000u);
    EXPECT_EQ(s.row(0)[5], 0xFFFFFFu);
    auto dirty = s.takeDirty();
    ASSERT_EQ(dirty.size(), 1u);
    EXPECT_EQ(dirty[0].right, 6);
}

// Fills and ink that wait, settled in pieces and written over between, must leave every pixel
// as the same fills, ink and writes made at once would: the same steps go to a plain picture
// beside it.
TEST(Surface, WaitingFillsShowWhatFillingAtOnceWould) {
    std::mt19937 random(7);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // A few shapes of ink, as glyphs are: runs in some rows of a small bitmap.
    std::vector<std::shared_ptr<const Ink>> inks;
    for (int i = 0; i < 5; ++i) {
        auto ink = std::make_shared<Ink>();
        ink->width = 2 + below(7);
        ink->height = 2 + below(7);
        for (int row = 0; row < ink->height; ++row) {
            for (int x = below(3); x < ink->width; x += 2 + below(3)) {
                int end = std::min(ink->width, x + 1 + below(3));
                ink->runs.push_back(InkRun{static_cast<std::int16_t>(row),
                                           static_cast<std::int16_t>(x),
                                           static_cast<std::int16_t>(end)});
                x = end;
            }
        }
        inks.push_back(ink);
    }
    for (int round = 0; round < 200; ++round) {
        Surface kept(23, 17, 0x000000);
        std::vector<std::uint32_t> plain(23 * 17, 0x000000);
        auto plainFill = [&](const RECT& r, std::uint32_t pixel) {
            for (int y = r.top; y < r.bottom; ++y) {
                std::fill(plain.begin() + y * 23 + r.left, plain.begin() + y * 23 + r.right, pixel);
            }
        };
        for (int step = 0; step < 80; ++step) {
            int l = below(23), t = below(17);
            RECT r = rc(l, t, l + 1 + below(23 - l), t + 1 + below(17 - t));
            std::uint32_t pixel = 0x010101u * static_cast<std::uint32_t>(1 + below(250));
            switch (below(6)) {
                case 5:  // the surface shown many times, as a window left alone is
                {
                    int times = 1 + below(80);
                    for (int i = 0; i < times; ++i) kept.shown();
                    break;
                }
                case 4: {  // ink within a clip rectangle, as text makes
                    const std::shared_ptr<const Ink>& ink =
                        inks[static_cast<std::size_t>(below(5))];
                    int x = l - below(4), y = t - below(4);
                    kept.drawInkLater(r, ink, x, y, pixel);
                    for (const InkRun& run : ink->runs) {
                        int row = y + run.row;
                        if (row < r.top || row >= r.bottom) continue;
                        for (int px = std::max<int>(r.left, x + run.left);
                             px < std::min<int>(r.right, x + run.right); ++px) {
                            plain[row * 23 + px] = pixel;
                        }
                    }
                    break;
                }
                case 0:  // a write straight into the rows, as copies make
                    kept.settle(r);
                    for (int y = r.top; y < r.bottom; ++y) {
                        std::fill(kept.storedRow(y) + r.left, kept.storedRow(y) + r.right, pixel);
                    }
                    plainFill(r, pixel);
                    break;
                case 1:  // a read of one pixel, as GetPixel makes
                    kept.settle(rc(l, t, l + 1, t + 1));
                    ASSERT_EQ(kept.storedRow(t)[l], plain[t * 23 + l])
                        << "round " << round << ", step " << step;
                    break;
                default: kept.fillLater(r, pixel); plainFill(r, pixel);
            }
        }
        ASSERT_EQ(kept.pixels(), plain) << "round " << round;
    }
}

// What waited through many showings is made, oldest first; what came after still waits and
// still goes over it.
TEST(Surface, FillsLeftWaitingLongAreMadeWhenShown) {
    Surface s(8, 4, 0x000000);
    s.fillLater(rc(0, 0, 8, 4), 0x0000FF);
    for (int i = 0; i < 15; ++i) s.shown();
    s.fillLater(rc(2, 1, 6, 3), 0xFF0000);
    EXPECT_EQ(s.storedRow(0)[0], 0x000000u) << "not long enough yet";
    s.shown();
    EXPECT_EQ(s.storedRow(0)[0], 0x0000FFu) << "the old fill is made";
    EXPECT_EQ(s.storedRow(1)[2], 0x0000FFu) << "under the young one, not yet made";
    EXPECT_EQ(s.row(1)[2], 0xFF0000u) << "which still goes over it";
}

TEST(Surface, AFillWaitsUntilItsPixelsAreNeededAndAResizeKeepsIt) {
    // storedRow shows what is made so far; row and pixels show the picture.
    Surface s(8, 4, 0x000000);
    s.fillLater(rc(0, 0, 8, 4), 0x0000FF);
    s.fillLater(rc(2, 1, 6, 3), 0xFF0000);
    EXPECT_EQ(s.storedRow(0)[0], 0x000000u) << "nothing made yet";
    s.settle(rc(3, 2, 4, 3));
    EXPECT_EQ(s.storedRow(2)[3], 0xFF0000u);
    EXPECT_EQ(s.storedRow(0)[0], 0x000000u) << "only the area asked for";
    EXPECT_EQ(s.row(0)[0], 0x0000FFu) << "a row is made whole before it is handed out";
    s.resize(10, 4, 0x00FF00);
    EXPECT_EQ(s.row(0)[0], 0x0000FFu);
    EXPECT_EQ(s.row(1)[5], 0xFF0000u);
    EXPECT_EQ(s.row(1)[9], 0x00FF00u);
    const Surface& seen = s;
    EXPECT_EQ(seen.pixels()[1 * 10 + 2], 0xFF0000u);
}

// A window's framebuffer kept in the display's buffer: made there when it held nothing yet,
// drawn on there, and copied back whenever the loan ends.
TEST(Surface, ABorrowedBufferHoldsThePixelsUntilTheLoanEnds) {
    std::vector<std::uint32_t> buffer(4 * 3, 0xDEAD);
    auto loan = std::make_shared<PixelLoan>();
    loan->pixels = buffer.data();
    loan->width = 4;
    loan->height = 3;

    Surface s;
    s.resize(4, 3, 0x111111);
    s.borrow(loan);
    ASSERT_TRUE(s.borrowing());
    EXPECT_EQ(loan->borrower, &s);
    EXPECT_EQ(buffer[11], 0x111111u) << "the fill is made in the buffer";
    s.fillLater(rc(1, 1, 3, 2), 0x222222);
    EXPECT_EQ(s.settledPixels(), buffer.data());
    EXPECT_EQ(buffer[1 * 4 + 2], 0x222222u);

    loan->recall();
    EXPECT_FALSE(s.borrowing());
    EXPECT_EQ(loan->borrower, nullptr);
    buffer.assign(buffer.size(), 0);
    EXPECT_EQ(s.pixelAt(2, 1), 0x222222u) << "its own copy";
    EXPECT_EQ(s.pixelAt(0, 0), 0x111111u);

    // A resize ends the loan and keeps what fits; one of another size is refused.
    s.borrow(loan);
    s.resize(5, 3, 0x333333);
    EXPECT_FALSE(s.borrowing());
    EXPECT_EQ(s.pixelAt(2, 1), 0x222222u);
    EXPECT_EQ(s.pixelAt(4, 0), 0x333333u);
    s.borrow(loan);
    EXPECT_FALSE(s.borrowing());

    // A buffer lost unrecalled is never read again: the surface is white, all of it to show.
    Surface t(4, 3, 0x444444);
    t.borrow(loan);
    t.takeDirty();
    loan->lost();
    EXPECT_FALSE(t.borrowing());
    EXPECT_EQ(t.pixelAt(3, 2), 0xFFFFFFu);
    ASSERT_EQ(t.dirty.size(), 1u);
    EXPECT_EQ(t.dirty[0].right, 4);

    // A surface that goes, or is moved, leaves the loan knowing.
    {
        Surface u(4, 3);
        u.borrow(loan);
        Surface moved = std::move(u);
        EXPECT_EQ(loan->borrower, &moved);
    }
    EXPECT_EQ(loan->borrower, nullptr);
    loan->recall();  // nothing left to recall
}

}  // namespace
}  // namespace gdi
