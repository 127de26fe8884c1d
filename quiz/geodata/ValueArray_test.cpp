#include "geodata/ValueArray.h"

#include <gtest/gtest.h>

#include <string>

#include "geodata/PointerList.h"
#include "geodata/Run.h"

namespace {

::Run runNumber(int i) {
    auto v = static_cast<std::int16_t>(i);
    return ::Run{v, static_cast<std::int16_t>(v + 1), static_cast<std::int16_t>(v + 2), v};
}

TEST(ValueArray, RunsGrowBy100AndKeepTheirOrder) {
    ValueArray<::Run> runs(75);
    struct Step {
        int appends;
        std::int16_t capacity;
    };
    // The 76th append makes room for 100 more, and so does the 176th.
    for (Step step : {Step{75, 75}, Step{76, 175}, Step{175, 175}, Step{176, 275}}) {
        while (runs.count() < step.appends) runs.append(runNumber(runs.count()));
        EXPECT_EQ(runs.capacity(), step.capacity) << "after " << step.appends << " appends";
    }
    ASSERT_EQ(runs.count(), 176);
    for (std::int16_t i = 0; i < runs.count(); ++i) ASSERT_EQ(runs[i], runNumber(i)) << i;
}

TEST(ValueArray, TextsSurviveGrowth) {
    ValueArray<std::string> texts(5);
    for (int i = 0; i < 12; ++i) texts.append("candidate " + std::to_string(i));
    EXPECT_EQ(texts.capacity(), 105);
    for (std::int16_t i = 0; i < 12; ++i) EXPECT_EQ(texts[i], "candidate " + std::to_string(i));
}

TEST(ValueArray, PointerListGrowsFrom65To165) {
    int objects[66];
    PointerList<int> list(65);
    for (int& object : objects) list.append(&object);
    EXPECT_EQ(list.capacity(), 165);
    EXPECT_EQ(list.count(), 66);
    for (std::int16_t i = 0; i < 66; ++i) EXPECT_EQ(list[i], &objects[i]);
}

TEST(ValueArray, RefusesToGrowPastTheLargestCount) {
    ValueArray<char> bytes(75);
    while (bytes.count() < ValueArray<char>::largestCapacity) ASSERT_TRUE(bytes.append('a'));
    EXPECT_EQ(bytes.capacity(), ValueArray<char>::largestCapacity);
    EXPECT_FALSE(bytes.append('b'));
    EXPECT_EQ(bytes.count(), ValueArray<char>::largestCapacity);
    EXPECT_EQ(bytes[bytes.count() - 1], 'a');
}

TEST(ValueArray, MovedFromArrayIsEmptyAndGrowsAgain) {
    ValueArray<std::string> texts(5);
    texts.append("Columbus");
    ValueArray<std::string> moved(std::move(texts));
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0], "Columbus");
    EXPECT_EQ(texts.count(), 0);  // NOLINT(bugprone-use-after-move): the state after a move
    EXPECT_TRUE(texts.append("Cleveland"));
    EXPECT_EQ(texts[0], "Cleveland");
}

#ifndef NDEBUG
TEST(ValueArrayDeathTest, IndexAtCountIsCaught) {
    ValueArray<::Run> runs(75);
    runs.append(::Run{});
    EXPECT_DEATH((void)runs[1], "outside the elements in use");
    EXPECT_DEATH((void)runs[-1], "outside the elements in use");
}
#endif

}  // namespace
