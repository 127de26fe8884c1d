#include <gtest/gtest.h>

#include <cstring>

#include "win/kernel.h"

namespace {

TEST(GlobalMemory, HoldsACommandForDde) {
    const char command[] = "[CreateGroup(Vandomar,vandomar.grp)]";
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof command);
    ASSERT_NE(memory, 0);
    EXPECT_EQ(GlobalSize(memory), sizeof command);
    auto* text = static_cast<char*>(GlobalLock(memory));
    ASSERT_NE(text, nullptr);
    std::memcpy(text, command, sizeof command);
    EXPECT_EQ(GlobalFlags(memory), GMEM_DDESHARE | 1u);
    EXPECT_FALSE(GlobalUnlock(memory));
    EXPECT_EQ(GlobalFlags(memory) & GMEM_LOCKCOUNT, 0u);
    EXPECT_STREQ(static_cast<char*>(GlobalLock(memory)), command);
    GlobalUnlock(memory);
    EXPECT_EQ(GlobalFree(memory), 0);
}

TEST(GlobalMemory, CountsLocks) {
    HGLOBAL memory = GlobalAlloc(GHND, 16);
    void* first = GlobalLock(memory);
    EXPECT_EQ(GlobalLock(memory), first);
    EXPECT_TRUE(GlobalUnlock(memory)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(memory));
    EXPECT_FALSE(GlobalUnlock(memory)) << "unlocking an unlocked block";
    GlobalFree(memory);
}

TEST(GlobalMemory, StaleHandlesNameNothing) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 32);
    ASSERT_EQ(GlobalFree(memory), 0);
    for (HGLOBAL stale : {memory, HGLOBAL{0}, HGLOBAL{0xFFFF}}) {
        EXPECT_EQ(GlobalLock(stale), nullptr) << stale;
        EXPECT_FALSE(GlobalUnlock(stale)) << stale;
        EXPECT_EQ(GlobalSize(stale), 0u) << stale;
        EXPECT_EQ(GlobalFlags(stale), 0u) << stale;
        EXPECT_EQ(GlobalReAlloc(stale, 64, GMEM_MOVEABLE), 0) << stale;
        EXPECT_EQ(GlobalFree(stale), stale) << stale;
    }
    HGLOBAL next = GlobalAlloc(GMEM_MOVEABLE, 32);
    EXPECT_NE(next, memory) << "a freed handle is not given out again at once";
    GlobalFree(next);
}

TEST(GlobalMemory, ZeroesWhenAsked) {
    HGLOBAL memory = GlobalAlloc(GPTR, 64);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(memory));
    for (int i = 0; i < 64; ++i) ASSERT_EQ(bytes[i], 0) << i;
    std::memset(bytes, 0xAB, 64);
    GlobalUnlock(memory);
    ASSERT_EQ(GlobalReAlloc(memory, 128, GMEM_MOVEABLE | GMEM_ZEROINIT), memory);
    bytes = static_cast<unsigned char*>(GlobalLock(memory));
    EXPECT_EQ(bytes[63], 0xAB) << "the old bytes move along";
    EXPECT_EQ(bytes[64], 0) << "the new ones are zero";
    GlobalUnlock(memory);
    GlobalFree(memory);
}

TEST(GlobalMemory, MovesOnlyWhenItMay) {
    HGLOBAL moveable = GlobalAlloc(GMEM_MOVEABLE, 16);
    void* locked = GlobalLock(moveable);
    EXPECT_EQ(GlobalReAlloc(moveable, 4096, 0), 0) << "a locked block stays where it is";
    EXPECT_EQ(GlobalSize(moveable), 16u);
    EXPECT_EQ(GlobalReAlloc(moveable, 8, 0), moveable) << "shrinking moves nothing";
    EXPECT_EQ(GlobalLock(moveable), locked);
    GlobalUnlock(moveable);
    GlobalUnlock(moveable);
    EXPECT_EQ(GlobalReAlloc(moveable, 4096, 0), moveable);
    EXPECT_EQ(GlobalSize(moveable), 4096u);

    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 16);
    EXPECT_EQ(GlobalReAlloc(fixed, 4096, 0), 0);
    EXPECT_EQ(GlobalReAlloc(fixed, 4096, GMEM_MOVEABLE), fixed) << "unless the caller allows it";
    EXPECT_EQ(GlobalReAlloc(fixed, 0, GMEM_MODIFY | GMEM_DDESHARE), fixed);
    EXPECT_EQ(GlobalFlags(fixed), GMEM_DDESHARE);
    EXPECT_EQ(GlobalSize(fixed), 4096u) << "GMEM_MODIFY keeps the size";
    GlobalFree(moveable);
    GlobalFree(fixed);
}

TEST(GlobalMemory, AnEmptyBlockHasNoBytes) {
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(empty, 0);
    EXPECT_EQ(GlobalLock(empty), nullptr);
    EXPECT_EQ(GlobalReAlloc(empty, 10, GMEM_ZEROINIT), empty);
    EXPECT_NE(GlobalLock(empty), nullptr);
    GlobalFree(empty);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0x7FFFFFFF), 0) << "more than a block can be";
}

}  // namespace
