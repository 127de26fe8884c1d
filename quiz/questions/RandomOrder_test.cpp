#include "questions/RandomOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geodata/PointerList.h"
#include "geodata/ValueArray.h"

namespace {

std::int64_t fakeNow = 0;
std::int64_t fakeClock() { return fakeNow; }

using Texts = ValueArray<std::string>;

Texts textsOfLength(int n) {
    Texts texts(5);
    for (int i = 0; i < n; ++i) texts.append(std::to_string(i));
    return texts;
}

// The list indices one whole walk visits, at most limit of them.
std::vector<int> walk(RandomOrder<Texts>& order, int limit = 100000) {
    std::vector<int> visited;
    for (order.reset(); !order.atEnd() && limit-- > 0; order.next()) {
        visited.push_back(order.index());
    }
    return visited;
}

TEST(RandomGenerator, FollowsItsRecurrence) {
    struct Case {
        std::uint16_t seed;
        std::vector<int> results;
    };
    for (const Case& c : {Case{1, {346, 130, 10982, 1090, 11656, 7117}},
                          Case{0, {0, 346, 130, 10982}},
                          Case{0xFFFF, {19674, 22826, 13739, 4027}}}) {
        terlix::srand(c.seed);
        std::vector<int> results;
        for (size_t i = 0; i < c.results.size(); ++i) results.push_back(terlix::rand());
        EXPECT_EQ(results, c.results) << "seed " << c.seed;
    }
}

TEST(RandomOrder, RandomBelowScalesTheDraw) {
    terlix::srand(1);  // draws 346, 130, 10982
    EXPECT_EQ(RandomOrder<Texts>::randomBelow(100), 1);
    EXPECT_EQ(RandomOrder<Texts>::randomBelow(100), 0);
    EXPECT_EQ(RandomOrder<Texts>::randomBelow(100), 33);
}

TEST(RandomOrder, RandomBelowStaysBelowItsBound) {
    terlix::srand(4711);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(RandomOrder<Texts>::randomBelow(1), 0);
    for (std::int16_t n : {2, 3, 7, 32767}) {
        std::int16_t largest = 0;
        for (int i = 0; i < 70000; ++i) {
            std::int16_t r = RandomOrder<Texts>::randomBelow(n);
            ASSERT_GE(r, 0);
            ASSERT_LT(r, n);
            largest = std::max(largest, r);
        }
        if (n < 100) {
            EXPECT_EQ(largest, n - 1) << "n " << n;
        }
    }
}

TEST(RandomOrder, VisitsEveryIndexOnce) {
    fakeNow = 1'700'000'000;
    for (int n : {1, 2, 7, 65, 300}) {
        Texts texts = textsOfLength(n);
        RandomOrder order(texts, fakeClock);
        std::vector<int> visited = walk(order);
        ASSERT_EQ(visited.size(), static_cast<size_t>(n)) << "n " << n;
        std::vector<int> seen(n, 0);
        for (int index : visited) ++seen[index];
        EXPECT_EQ(seen, std::vector<int>(n, 1)) << "n " << n;
        EXPECT_TRUE(order.atEnd());
        EXPECT_TRUE(order.atStart());
    }
}

TEST(RandomOrder, EmptyListIsAtItsEndAtOnce) {
    Texts texts(5);
    RandomOrder order(texts, fakeClock);
    EXPECT_TRUE(order.atEnd());
    EXPECT_TRUE(order.atStart());
    order.next();
    EXPECT_TRUE(order.atEnd());
}

TEST(RandomOrder, OneElementEndsAtTheFirstNext) {
    Texts texts = textsOfLength(1);
    RandomOrder order(texts, fakeClock);
    EXPECT_FALSE(order.atEnd());
    EXPECT_EQ(*order.current(), "0");
    order.next();
    EXPECT_TRUE(order.atEnd());
}

TEST(RandomOrder, SameSecondGivesTheSamePermutation) {
    Texts texts = textsOfLength(20);
    fakeNow = 1'700'000'000;
    RandomOrder first(texts, fakeClock);
    RandomOrder second(texts, fakeClock);
    std::vector<int> permutation = walk(first);
    EXPECT_EQ(walk(second), permutation);
    EXPECT_EQ(walk(first), permutation) << "a second reset within the same second";

    fakeNow += 65536;  // the same low 16 bits
    EXPECT_EQ(walk(first), permutation);
    fakeNow += 1;
    EXPECT_NE(walk(first), permutation);
}

TEST(RandomOrder, NextAtTheEndStaysThere) {
    Texts texts = textsOfLength(3);
    RandomOrder order(texts, fakeClock);
    ASSERT_EQ(walk(order).size(), 3u);
    std::int16_t last = order.index();
    for (int i = 0; i < 40000; ++i) order.next();
    EXPECT_TRUE(order.atEnd());
    EXPECT_EQ(order.position(), 3);
    EXPECT_EQ(order.index(), last);
    order.previous();
    EXPECT_TRUE(order.atEnd());
}

TEST(RandomOrder, ElementsAppendedLaterAreNotVisited) {
    Texts texts = textsOfLength(4);
    RandomOrder order(texts, fakeClock);
    texts.append("late");
    std::vector<int> visited = walk(order);
    EXPECT_EQ(visited.size(), 4u);
    for (int index : visited) EXPECT_LT(index, 4);
}

TEST(RandomOrder, WalksAPointerListThroughItsPointers) {
    int objects[5] = {1, 2, 4, 8, 16};
    PointerList<int> list(65);
    for (int& object : objects) list.append(&object);
    RandomOrder order(list, fakeClock);
    int sum = 0;
    for (order.reset(); !order.atEnd(); order.next()) sum += **order.current();
    EXPECT_EQ(sum, 31);
}

}  // namespace
