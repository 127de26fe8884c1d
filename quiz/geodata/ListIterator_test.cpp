#include "geodata/ListIterator.h"

#include <gtest/gtest.h>

#include <string>

#include "geodata/PointerList.h"
#include "geodata/ValueArray.h"

namespace {

TEST(ListIterator, EmptyListIsAtBothEnds) {
    ValueArray<std::string> texts(5);
    ListIterator walk(texts);
    EXPECT_TRUE(walk.atEnd());
    EXPECT_TRUE(walk.atStart());
    walk.next();
    walk.previous();
    EXPECT_EQ(walk.index(), 0);
}

TEST(ListIterator, StopsAtBothEnds) {
    ValueArray<std::string> texts(5);
    for (const char* text : {"Columbus", "Cleveland", "Cincinnati"}) texts.append(text);
    ListIterator walk(texts);

    walk.previous();
    EXPECT_EQ(walk.index(), 0);
    for (int i = 0; i < 5; ++i) walk.next();
    EXPECT_EQ(walk.index(), 3);
    EXPECT_TRUE(walk.atEnd());
    EXPECT_FALSE(walk.atStart());

    walk.previous();
    EXPECT_FALSE(walk.atEnd());
    EXPECT_EQ(*walk.current(), "Cincinnati");

    walk.reset();
    EXPECT_TRUE(walk.atStart());
    EXPECT_EQ(*walk.current(), "Columbus");
}

TEST(ListIterator, WalksAPointerListByTheStoredPointers) {
    int objects[3] = {10, 20, 30};
    PointerList<int> list(65);
    for (int& object : objects) list.append(&object);
    ListIterator walk(list);
    int sum = 0;
    for (walk.reset(); !walk.atEnd(); walk.next()) {
        EXPECT_EQ(walk.current(), &list[walk.index()]);
        sum += **walk.current();
    }
    EXPECT_EQ(sum, 60);
}

#ifndef NDEBUG
TEST(ListIteratorDeathTest, CurrentAtTheEndIsCaught) {
    ValueArray<std::string> texts(5);
    texts.append("Columbus");
    ListIterator walk(texts);
    walk.next();
    EXPECT_DEATH((void)walk.current(), "outside the elements in use");
}
#endif

}  // namespace
