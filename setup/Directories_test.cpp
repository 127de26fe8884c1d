#include "Directories.h"

#include "SetupTestSupport.h"

namespace setup {
namespace {

class ChangeDirectoryTest : public SetupTest {
protected:
    std::string current() {
        char directory[128];
        return dos::getcwd(directory, sizeof directory) ? directory : "";
    }
};

TEST_F(ChangeDirectoryTest, KeepsTheBackslashOfARootAndDropsAnyOther) {
    sys::TestRoot::makeFolder(root.driveC("PROGRAM"));
    HWND owner = topLevel();
    ASSERT_EQ(dos::chdrive(26), 0);  // from another drive: the drive changes too
    EXPECT_TRUE(ChangeDirectory(owner, "C:\\PROGRAM\\"));
    EXPECT_EQ(current(), "C:\\PROGRAM");
    EXPECT_EQ(dos::getdrive(), 3);
    EXPECT_TRUE(ChangeDirectory(owner, "C:\\"));
    EXPECT_EQ(current(), "C:\\");
    EXPECT_TRUE(ChangeDirectory(owner, "c:\\program"));
    EXPECT_EQ(current(), "C:\\PROGRAM");
    pump();
    EXPECT_TRUE(commandsTo(owner).empty());
}

TEST_F(ChangeDirectoryTest, ReportsADirectoryThatCannotBeMadeCurrentAndAbandons) {
    HWND owner = topLevel();
    std::string caption;
    dlgtest::InputScript script(*backend,
                                {"expect Cannot change to directory!",
                                 [&] { caption = textOf(GetActiveWindow()); }, "press OK"});
    EXPECT_FALSE(ChangeDirectory(owner, "C:\\MISSING\\"));
    EXPECT_EQ(caption, "C:\\MISSING") << "the path as it was tried";
    EXPECT_TRUE(script.done());
    pump();
    std::vector<Command> commands = commandsTo(owner);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, IDCANCEL);
}

}  // namespace
}  // namespace setup
