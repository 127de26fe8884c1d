#include "questions/RandomOrder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "geodata/City.h"
#include "geodata/PointerList.h"
#include "geodata/ValueArray.h"
#include "questions/ChoiceList.h"
#include "questions/QuizTestSupport.h"
#include "win/user.h"

namespace {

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
    for (const Case& c :
         {Case{1, {346, 130, 10982, 1090, 11656, 7117}}, Case{0, {0, 346, 130, 10982}},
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
    terlix::srand(1);
    for (int n : {1, 2, 7, 65, 300}) {
        Texts texts = textsOfLength(n);
        RandomOrder order(texts);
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
    RandomOrder order(texts);
    EXPECT_TRUE(order.atEnd());
    EXPECT_TRUE(order.atStart());
    order.next();
    EXPECT_TRUE(order.atEnd());
}

TEST(RandomOrder, OneElementEndsAtTheFirstNext) {
    Texts texts = textsOfLength(1);
    RandomOrder order(texts);
    EXPECT_FALSE(order.atEnd());
    EXPECT_EQ(*order.current(), "0");
    order.next();
    EXPECT_TRUE(order.atEnd());
}

TEST(RandomOrder, ResetsDrawOnWithoutReseedingAndTheSameSeedGivesTheSamePermutation) {
    Texts texts = textsOfLength(20);
    terlix::srand(7);
    RandomOrder first(texts);
    std::vector<int> permutation = walk(first);
    EXPECT_NE(walk(first), permutation) << "a second reset goes on with the sequence";
    RandomOrder other(texts);
    EXPECT_NE(walk(other), permutation) << "a new order goes on with it too";
    terlix::srand(7);
    RandomOrder again(texts);
    EXPECT_EQ(walk(again), permutation);
}

TEST(RandomGenerator, TestsStartedInTheSameSecondGetDifferentSeeds) {
    struct Case {
        std::int64_t seconds;
        std::uint32_t firstTick, secondTick;
    };
    for (const Case& c : {Case{1'700'000'000, 5'000, 5'001}, Case{1'700'000'000, 5'000, 5'999},
                          Case{0, 0, 999}, Case{1'700'000'000, 4'294'966'000u, 4'294'966'999u}}) {
        EXPECT_NE(terlix::testSeed(c.seconds, c.firstTick),
                  terlix::testSeed(c.seconds, c.secondTick))
            << c.seconds << " s, ticks " << c.firstTick << " and " << c.secondTick;
        EXPECT_EQ(terlix::testSeed(c.seconds, c.firstTick),
                  terlix::testSeed(c.seconds, c.firstTick));
    }
}

TEST(RandomOrder, NextAtTheEndStaysThere) {
    Texts texts = textsOfLength(3);
    RandomOrder order(texts);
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
    RandomOrder order(texts);
    texts.append("late");
    std::vector<int> visited = walk(order);
    EXPECT_EQ(visited.size(), 4u);
    for (int index : visited) EXPECT_LT(index, 4);
}

TEST(RandomOrder, WalksAPointerListThroughItsPointers) {
    int objects[5] = {1, 2, 4, 8, 16};
    PointerList<int> list(65);
    for (int& object : objects) list.append(&object);
    RandomOrder order(list);
    int sum = 0;
    for (order.reset(); !order.atEnd(); order.next()) sum += **order.current();
    EXPECT_EQ(sum, 31);
}

// The orders of whole tests on the real data, on the calendar clock that scripted runs use,
// so that every run draws the same seeds.
class TestOrders : public quiztest::RealDataTest {
protected:
    void SetUp() override {
        if (const char* given = std::getenv("WIN_TIME")) calendarGiven_ = given;
        setenv("WIN_TIME", "1700000000", 1);
        RealDataTest::SetUp();
    }
    void TearDown() override {
        RealDataTest::TearDown();
        if (calendarGiven_.empty()) {
            unsetenv("WIN_TIME");
        } else {
            setenv("WIN_TIME", calendarGiven_.c_str(), 1);
        }
    }

private:
    std::string calendarGiven_;
};

// Answered at once, one after another: without a reseed for each list the answer's place still
// changes from one list to the next.
TEST_F(TestOrders, TheAnswersOfFiftyCapitalsAnsweredAtOnceStandInEveryPlace) {
    orderOf(QuestionCategory::CapitalCity);
    questions->resetAll();
    int asked = 0;
    int timesInPlace[5] = {};
    while (NamedItem* next = questions->takeNextQuestion()) {
        auto& city = dynamic_cast<City&>(*next);
        city.ask();
        ASSERT_NE(city.choiceList(), nullptr);
        const ValueArray<std::string>& entries = city.choiceList()->entries();
        ASSERT_EQ(entries.count(), 5) << city.name();
        for (std::int16_t place = 0; place < entries.count(); ++place) {
            if (entries[place] == city.answer()) ++timesInPlace[place];
        }
        city.choose(City::answerId);
        ++asked;
    }
    ASSERT_EQ(asked, 50);
    for (int place = 0; place < 5; ++place) {
        EXPECT_GE(timesInPlace[place], 5) << "the answer in place " << place + 1;
    }
}

TEST_F(TestOrders, TwoTestsStartedInTheSameSecondAskInDifferentOrders) {
    if (backend->tickMs() % 1000 > 500) runFor(static_cast<int>(1000 - backend->tickMs() % 1000));
    std::int64_t second = GetCalendarTime();
    std::vector<std::string> first = orderOf(QuestionCategory::StateArea);
    runFor(300);
    std::vector<std::string> again = orderOf(QuestionCategory::StateArea);
    ASSERT_EQ(GetCalendarTime(), second) << "both tests start in the same second";
    ASSERT_EQ(first.size(), 50u);
    EXPECT_NE(again, first);
}

}  // namespace
