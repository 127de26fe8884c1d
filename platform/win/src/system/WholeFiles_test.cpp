/*
 * Tests writeWholeFile() on real files under a TestRoot: which leftovers beside the target a write
 * clears away, and what happens when a folder sits at the target's path.
 */
#include "vandomar/WholeFiles.h"

#include <gtest/gtest.h>

#include "system/TestRoot.h"

namespace sys {
namespace {

TEST(WholeFiles, AWriteRemovesTheStaleTemporaryFilesOfItsFileAndNoOthers) {
    TestRoot root;
    const std::string folder = root.path() + "/files";
    struct Case {
        const char* name;
        bool removed;
    } cases[] = {
        {".A.INI.abc123", true},                             // what a killed writer of A.INI leaves
        {".A.INI.ZZ9zz9", true},   {".A.INI.abc12", false},  // not what the writers make
        {".A.INI.abc1234", false}, {".A.INI.abc12-", false},
        {".B.INI.abc123", false},  // another file's
        {"A.INI.abc123", false},   {".A.INI", false},
    };
    // The leftovers are all in place before the single write, so one call settles every case.
    for (const Case& c : cases) TestRoot::write(folder + "/" + c.name, "left behind");
    ASSERT_TRUE(writeWholeFile(folder + "/A.INI", "[new]\r\n"));
    EXPECT_EQ(TestRoot::read(folder + "/A.INI"), "[new]\r\n");
    for (const Case& c : cases)
        EXPECT_EQ(TestRoot::exists(folder + "/" + c.name), !c.removed) << c.name;
}

TEST(WholeFiles, AFolderInThePlaceOfTheFileIsRefusedAndStays) {
    TestRoot root;
    TestRoot::makeFolder(root.path() + "/files/A.INI");
    // stat finds something other than a regular file, so the call returns before any temporary is
    // made.
    EXPECT_FALSE(writeWholeFile(root.path() + "/files/A.INI", "text"));
    EXPECT_TRUE(std::filesystem::is_directory(root.path() + "/files/A.INI"));
}

}  // namespace
}  // namespace sys
