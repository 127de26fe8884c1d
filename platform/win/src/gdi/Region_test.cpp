#include "gdi/Region.h"

#include <gtest/gtest.h>

#include "win/gdi.h"

#include <array>
#include <bitset>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

namespace gdi {
namespace {

RECT rc(int l, int t, int r, int b) {
    return RECT{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t),
                static_cast<std::int16_t>(r), static_cast<std::int16_t>(b)};
}

// The pixel model the regions are checked against: a bitmap over a small grid.
constexpr int kLo = -3;
constexpr int kHi = 21;
constexpr int kSide = kHi - kLo;

struct Pixels {
    std::bitset<kSide * kSide> bits;

    static Pixels of(const RECT& r) {
        Pixels p;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) p.set(x, y);
        return p;
    }
    static Pixels of(const Region& region) {
        Pixels p;
        for (int y = kLo; y < kHi; ++y)
            for (int x = kLo; x < kHi; ++x)
                if (region.contains(x, y)) p.set(x, y);
        return p;
    }
    void set(int x, int y) { bits.set(static_cast<std::size_t>((y - kLo) * kSide + (x - kLo))); }
};

// The invariants of the canonical banded form that Region.h promises.
::testing::AssertionResult isCanonical(const Region& region) {
    const auto& rects = region.rects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const RECT& r = rects[i];
        if (r.left >= r.right || r.top >= r.bottom)
            return ::testing::AssertionFailure() << "empty rectangle at " << i;
        if (i == 0) continue;
        const RECT& p = rects[i - 1];
        if (p.top == r.top) {
            if (p.bottom != r.bottom)
                return ::testing::AssertionFailure() << "ragged band at " << i;
            if (p.right >= r.left)
                return ::testing::AssertionFailure() << "overlapping or touching at " << i;
        } else if (r.top < p.bottom) {
            return ::testing::AssertionFailure() << "bands overlap at " << i;
        }
    }
    // Adjacent bands with the same columns must have been merged.
    std::size_t start = 0;
    std::size_t previous = 0;
    std::size_t previousCount = 0;
    while (start < rects.size()) {
        std::size_t end = start;
        while (end < rects.size() && rects[end].top == rects[start].top) ++end;
        std::size_t count = end - start;
        if (start > 0 && count == previousCount && rects[previous].bottom == rects[start].top) {
            bool same = true;
            for (std::size_t i = 0; i < count; ++i) {
                same = same && rects[previous + i].left == rects[start + i].left &&
                       rects[previous + i].right == rects[start + i].right;
            }
            if (same) return ::testing::AssertionFailure() << "unmerged bands at " << start;
        }
        previous = start;
        previousCount = count;
        start = end;
    }
    return ::testing::AssertionSuccess();
}

TEST(Region, EmptyAndSimple) {
    Region none;
    EXPECT_EQ(none.kind(), NULLREGION);
    EXPECT_EQ(Region(rc(5, 5, 5, 9)).kind(), NULLREGION);
    EXPECT_EQ(Region(rc(5, 9, 8, 2)).kind(), NULLREGION);
    RECT box = none.bounds();
    EXPECT_EQ(box.left | box.top | box.right | box.bottom, 0);

    Region one(rc(2, 3, 6, 8));
    EXPECT_EQ(one.kind(), SIMPLEREGION);
    EXPECT_TRUE(one.contains(2, 3));
    EXPECT_TRUE(one.contains(5, 7));
    EXPECT_FALSE(one.contains(6, 7));  // right and bottom are exclusive
    EXPECT_FALSE(one.contains(5, 8));
    EXPECT_TRUE(one.intersects(rc(5, 7, 9, 9)));
    EXPECT_FALSE(one.intersects(rc(6, 0, 9, 9)));
}

struct OpCase {
    const char* name;
    std::function<void(Region&)> apply;
    std::function<Pixels()> expected;
    std::size_t rectCount;  // the canonical form's size, which says the bands were merged
};
// Test output names the case instead of dumping its bytes.
void PrintTo(const OpCase& c, std::ostream* out) { *out << c.name; }

class RegionOp : public ::testing::TestWithParam<OpCase> {};

TEST_P(RegionOp, MatchesPixelsAndIsCanonical) {
    const OpCase& c = GetParam();
    Region region;
    c.apply(region);
    EXPECT_TRUE(isCanonical(region));
    EXPECT_EQ(Pixels::of(region).bits, c.expected().bits);
    EXPECT_EQ(region.rects().size(), c.rectCount);
}

Pixels minus(Pixels a, const Pixels& b) {
    a.bits &= ~b.bits;
    return a;
}

INSTANTIATE_TEST_SUITE_P(Cases, RegionOp,
                         ::testing::Values(OpCase{"HoleInTheMiddle",
                                                  [](Region& r) {
                                                      r = Region(rc(0, 0, 10, 10));
                                                      r.subtract(rc(3, 3, 6, 6));
                                                  },
                                                  [] {
                                                      return minus(Pixels::of(rc(0, 0, 10, 10)),
                                                                   Pixels::of(rc(3, 3, 6, 6)));
                                                  },
                                                  4},
                                           OpCase{"SideBySideMerge",
                                                  [](Region& r) {
                                                      r = Region(rc(0, 0, 5, 5));
                                                      r.unite(rc(5, 0, 9, 5));
                                                  },
                                                  [] { return Pixels::of(rc(0, 0, 9, 5)); }, 1},
                                           OpCase{"StackedMerge",
                                                  [](Region& r) {
                                                      r = Region(rc(2, 0, 7, 4));
                                                      r.unite(rc(2, 4, 7, 9));
                                                  },
                                                  [] { return Pixels::of(rc(2, 0, 7, 9)); }, 1},
                                           OpCase{"RefillAHole",
                                                  [](Region& r) {
                                                      r = Region(rc(0, 0, 10, 10));
                                                      r.subtract(rc(3, 3, 6, 6));
                                                      r.unite(rc(3, 3, 6, 6));
                                                  },
                                                  [] { return Pixels::of(rc(0, 0, 10, 10)); }, 1},
                                           OpCase{"CrossShape",
                                                  [](Region& r) {
                                                      r = Region(rc(4, 0, 7, 12));
                                                      r.unite(rc(0, 4, 12, 7));
                                                  },
                                                  [] {
                                                      Pixels p = Pixels::of(rc(4, 0, 7, 12));
                                                      p.bits |= Pixels::of(rc(0, 4, 12, 7)).bits;
                                                      return p;
                                                  },
                                                  3},
                                           OpCase{"IntersectDisjoint",
                                                  [](Region& r) {
                                                      r = Region(rc(0, 0, 4, 4));
                                                      r.intersect(rc(4, 4, 8, 8));
                                                  },
                                                  [] { return Pixels{}; }, 0},
                                           OpCase{"XorOfOverlap",
                                                  [](Region& r) {
                                                      r = Region(rc(0, 0, 6, 6));
                                                      r.exclusiveOr(Region(rc(3, 3, 9, 9)));
                                                  },
                                                  [] {
                                                      Pixels p = Pixels::of(rc(0, 0, 6, 6));
                                                      p.bits ^= Pixels::of(rc(3, 3, 9, 9)).bits;
                                                      return p;
                                                  },
                                                  4},
                                           OpCase{"SubtractEverything",
                                                  [](Region& r) {
                                                      r = Region(rc(1, 1, 5, 5));
                                                      r.subtract(rc(0, 0, 9, 9));
                                                  },
                                                  [] { return Pixels{}; }, 0},
                                           OpCase{"OffsetMoves",
                                                  [](Region& r) {
                                                      r = Region(rc(0, 0, 3, 3));
                                                      r.unite(rc(5, 5, 7, 7));
                                                      r.offset(4, -2);
                                                  },
                                                  [] {
                                                      Pixels p = Pixels::of(rc(4, -2, 7, 1));
                                                      p.bits |= Pixels::of(rc(9, 3, 11, 5)).bits;
                                                      return p;
                                                  },
                                                  2}),
                         [](const ::testing::TestParamInfo<OpCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Region, OffsetPastTheCoordinateSpaceIsCutOff) {
    Region r(rc(32000, 0, 32700, 10));
    r.unite(rc(0, 20, 10, 30));
    r.offset(500, 0);
    EXPECT_TRUE(isCanonical(r));
    EXPECT_TRUE(r.contains(32766, 5));
    EXPECT_TRUE(r.contains(509, 25));
    EXPECT_FALSE(r.contains(32000, 5));
}

TEST(Region, RowAtGivesTheBandOfARow) {
    Region r(rc(0, 0, 2, 2));
    r.unite(rc(4, 0, 6, 2));
    r.unite(rc(1, 5, 3, 6));
    EXPECT_EQ(r.rowAt(1).size(), 2u);
    EXPECT_EQ(r.rowAt(2).size(), 0u);
    ASSERT_EQ(r.rowAt(5).size(), 1u);
    EXPECT_EQ(r.rowAt(5)[0].left, 1);
    EXPECT_EQ(r.rowAt(-1).size(), 0u);
    EXPECT_EQ(r.rowAt(6).size(), 0u);
}

// Random regions built from random rectangles, combined every way and compared pixel by pixel
// with the model; the seed is printed so that a failure can be replayed.
TEST(Region, RandomOperationsMatchThePixelModel) {
    unsigned seed = std::random_device{}();
    if (const char* fixed = std::getenv("REGION_TEST_SEED")) seed = std::stoul(fixed);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (set REGION_TEST_SEED to replay)");
    std::mt19937 random(seed);
    auto coordinate = [&] { return std::uniform_int_distribution<int>(kLo, kHi)(random); };
    auto randomRect = [&] {
        int x0 = coordinate(), x1 = coordinate(), y0 = coordinate(), y1 = coordinate();
        return rc(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    };
    auto randomRegion = [&](Pixels& model) {
        Region region;
        int count = std::uniform_int_distribution<int>(0, 6)(random);
        for (int i = 0; i < count; ++i) {
            RECT r = randomRect();
            region.unite(r);
            model.bits |= Pixels::of(r).bits;
        }
        return region;
    };

    for (int round = 0; round < 400; ++round) {
        Pixels ma, mb;
        Region a = randomRegion(ma);
        Region b = randomRegion(mb);
        ASSERT_TRUE(isCanonical(a));
        ASSERT_EQ(Pixels::of(a).bits, ma.bits) << "round " << round;

        Region u = a, i = a, d = a, x = a;
        u.unite(b);
        i.intersect(b);
        d.subtract(b);
        x.exclusiveOr(b);
        for (const Region* r : {&u, &i, &d, &x}) ASSERT_TRUE(isCanonical(*r)) << "round " << round;
        ASSERT_EQ(Pixels::of(u).bits, ma.bits | mb.bits) << "union, round " << round;
        ASSERT_EQ(Pixels::of(i).bits, ma.bits & mb.bits) << "intersection, round " << round;
        ASSERT_EQ(Pixels::of(d).bits, ma.bits & ~mb.bits) << "difference, round " << round;
        ASSERT_EQ(Pixels::of(x).bits, ma.bits ^ mb.bits) << "xor, round " << round;

        // One rectangle, which takes shorter ways when it covers the region, misses it or meets
        // a region of one rectangle.
        RECT r = randomRect();
        Region ir = a, dr = a;
        ir.intersect(r);
        dr.subtract(r);
        ASSERT_TRUE(isCanonical(ir) && isCanonical(dr)) << "round " << round;
        ASSERT_EQ(Pixels::of(ir).bits, ma.bits & Pixels::of(r).bits) << "round " << round;
        ASSERT_EQ(Pixels::of(dr).bits, ma.bits & ~Pixels::of(r).bits) << "round " << round;

        // holds() answers as the pixels do, and a rectangle that the region holds leaves it as
        // it was. Small rectangles fall inside the union often, across its bands too.
        Pixels mu;
        mu.bits = ma.bits | mb.bits;
        for (int k = 0; k < 8; ++k) {
            int x0 = coordinate(), y0 = coordinate();
            auto extent = [&] { return std::uniform_int_distribution<int>(0, 5)(random); };
            RECT q = rc(x0, y0, std::min(kHi, x0 + extent()), std::min(kHi, y0 + extent()));
            Pixels mq = Pixels::of(q);
            ASSERT_EQ(u.holds(q), (mu.bits & mq.bits) == mq.bits) << "holds, round " << round;
            Region grown = u;
            grown.unite(q);
            ASSERT_TRUE(isCanonical(grown)) << "round " << round;
            ASSERT_EQ(Pixels::of(grown).bits, mu.bits | mq.bits) << "round " << round;
        }

        // The same pixel set reached another way is the same list.
        Region other = b;
        other.unite(a);
        ASSERT_TRUE(other == u) << "round " << round;
        Region viaDifferences = d;
        Region bMinusA = b;
        bMinusA.subtract(a);
        viaDifferences.unite(bMinusA);
        ASSERT_TRUE(viaDifferences == x) << "round " << round;

        // bounds() is the tightest box around the pixels.
        RECT box = u.bounds();
        int left = kHi, top = kHi, right = kLo, bottom = kLo;
        for (int y = kLo; y < kHi; ++y)
            for (int xx = kLo; xx < kHi; ++xx)
                if (u.contains(xx, y)) {
                    left = std::min(left, xx);
                    top = std::min(top, y);
                    right = std::max(right, xx + 1);
                    bottom = std::max(bottom, y + 1);
                }
        if (!u.empty()) {
            ASSERT_EQ(box.left, left);
            ASSERT_EQ(box.top, top);
            ASSERT_EQ(box.right, right);
            ASSERT_EQ(box.bottom, bottom);
        }
    }
}

}  // namespace
}  // namespace gdi
