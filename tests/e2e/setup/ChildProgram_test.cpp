// A ChildProgram started a second time, as the live-driven installer tests do for each of their
// cases: what it reports must be the new program's, never the first one's.
#include <gtest/gtest.h>

#include <optional>

#include "ChildProgram.h"

namespace e2e {
namespace {

TEST(ChildProgramTest, AProgramStartedAgainIsWaitedForAndReadAsTheNewOne) {
    ChildProgram child;
    ASSERT_TRUE(child.start("/bin/sh", {"-c", "echo first; exit 3"}));
    EXPECT_EQ(child.readLine(60000), "first");
    EXPECT_EQ(child.wait(60000), 3);

    // The second program runs until it is killed, so an exit code known before then can only
    // be the first one's.
    ASSERT_TRUE(child.start("/bin/sh", {"-c", "echo second; exec sleep 600"}));
    EXPECT_EQ(child.readLine(60000), "second");
    EXPECT_EQ(child.wait(0), std::nullopt) << "the second program is still running";
    child.kill();
    EXPECT_EQ(child.wait(60000), 128 + 9);
}

}  // namespace
}  // namespace e2e
