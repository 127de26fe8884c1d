#include "gdi/RectList.h"

#include <gtest/gtest.h>

#include <vector>

namespace gdi {
namespace {

RectList listOf(int count, int base) {
    RectList list;
    for (int i = 0; i < count; ++i) {
        auto v = static_cast<std::int16_t>(base + i);
        auto w = static_cast<std::int16_t>(v + 1);
        list.push_back(RECT{v, v, w, w});
    }
    return list;
}

std::vector<int> lefts(const RectList& list) {
    std::vector<int> out;
    for (const RECT& r : list) out.push_back(r.left);
    return out;
}

std::vector<int> expected(int count, int base) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(base + i);
    return out;
}

// Lists kept in place and on the heap, copied and moved over each other in every pairing: the
// rectangles arrive whole, the source of a move is left empty and usable, and nothing points
// into a list that has gone (the sanitizers see that).
TEST(RectListTest, CopiesAndMovesBetweenPlaceAndHeap) {
    const int sizes[] = {0, 1, static_cast<int>(RectList::kInPlace), 9};
    for (int from : sizes) {
        for (int to : sizes) {
            SCOPED_TRACE(testing::Message() << from << " over " << to);
            RectList source = listOf(from, 100);
            RectList copy = listOf(to, 0);
            copy = source;
            EXPECT_EQ(lefts(copy), expected(from, 100));
            EXPECT_EQ(lefts(source), expected(from, 100));

            RectList moved = listOf(to, 0);
            moved = std::move(source);
            EXPECT_EQ(lefts(moved), expected(from, 100));
            EXPECT_TRUE(source.empty());
            source.push_back(RECT{7, 7, 8, 8});
            EXPECT_EQ(lefts(source), std::vector<int>{7});

            RectList constructed(std::move(moved));
            EXPECT_EQ(lefts(constructed), expected(from, 100));
            EXPECT_TRUE(moved.empty());

            RectList other = listOf(to, 0);
            constructed.swap(other);
            EXPECT_EQ(lefts(constructed), expected(to, 0));
            EXPECT_EQ(lefts(other), expected(from, 100));
        }
    }
}

TEST(RectListTest, GrowsPastItsPlaceAndTruncates) {
    RectList list = listOf(20, 0);
    EXPECT_EQ(lefts(list), expected(20, 0));
    list.truncate(3);
    EXPECT_EQ(lefts(list), expected(3, 0));
    list.push_back(RECT{50, 50, 51, 51});
    EXPECT_EQ(list.back().left, 50);
    EXPECT_EQ(list.size(), 4u);
}

}  // namespace
}  // namespace gdi
