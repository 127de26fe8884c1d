#include "core/HandleTable.h"

#include <gtest/gtest.h>

#include <set>

namespace core {
namespace {

TEST(HandleTable, HandlesAreLiveUntilRemovedAndNotReusedAtOnce) {
    HandleTable<int> table(0x100);
    std::uint16_t a = table.add(std::make_unique<int>(1));
    std::uint16_t b = table.add(std::make_unique<int>(2));
    EXPECT_GE(a, 0x100);
    EXPECT_NE(a, b);
    EXPECT_EQ(*table.lookup(a), 1);
    EXPECT_EQ(table.lookup(0), nullptr);
    EXPECT_EQ(table.lookup(0xFFFF), nullptr);
    EXPECT_EQ(*table.remove(a), 1);
    EXPECT_EQ(table.lookup(a), nullptr);
    EXPECT_EQ(table.remove(a), nullptr);
    std::uint16_t c = table.add(std::make_unique<int>(3));
    EXPECT_NE(c, a);  // a stale handle stays stale
    EXPECT_EQ(table.size(), 2u);
}

TEST(HandleTable, WrapsRoundAndFillsEverySlotBeforeGivingUp) {
    HandleTable<int> table(1);
    std::set<std::uint16_t> seen;
    for (int i = 1; i <= 0xFFFE; ++i) {
        std::uint16_t h = table.add(std::make_unique<int>(i));
        ASSERT_NE(h, 0) << i;
        ASSERT_TRUE(seen.insert(h).second);
    }
    EXPECT_EQ(table.add(std::make_unique<int>(0)), 0);  // full
    table.remove(5);
    EXPECT_EQ(table.add(std::make_unique<int>(0)), 5);  // the one free slot, found after wrapping
}

}  // namespace
}  // namespace core
