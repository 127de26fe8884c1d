// Group files as Program Manager reads them back, including ones it did not write itself.
#include "GroupFiles.h"

#include <gtest/gtest.h>

#include "system/TestRoot.h"

namespace progman {
namespace {

class GroupFilesTest : public ::testing::Test {
protected:
    void writeWindowsFile(const std::string& name, const std::string& text) {
        sys::TestRoot::write(root.driveC("WINDOWS/" + name), text);
    }
    std::vector<unsigned> ids(const ProgramGroup& group) const {
        std::vector<unsigned> out;
        for (const ProgramItem& item : group.items) out.push_back(item.id);
        return out;
    }

    sys::TestRoot root;
    GroupFiles files;
    std::vector<std::string> problems;
};

TEST_F(GroupFilesTest, OnlyAPlainFileInTheWindowsDirectoryIsTakenForAGroup) {
    const std::string group = "[Group]\r\nName=\"G\"\r\nItems=0\r\n";
    writeWindowsFile("GOOD.GRP", group);
    writeWindowsFile("LOWER.GRP", group);
    writeWindowsFile("TWO WORDS.GRP", group);
    sys::TestRoot::write(root.driveC("OTHER/ELSE.GRP"), group);
    writeWindowsFile("PROGMAN.INI",
                     "[Groups]\r\n"
                     "Group1=C:\\WINDOWS\\GOOD.GRP\r\n"
                     "Group2=C:\\OTHER\\ELSE.GRP\r\n"
                     "Group3=C:\\WINDOWS\\TWO WORDS.GRP\r\n"
                     "Group4=C:\\WINDOWS\\..\\OTHER\\ELSE.GRP\r\n"
                     "Group5=c:\\windows\\lower.grp\r\n");
    std::vector<ProgramGroup> groups = files.loadAll(problems);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].fileName, "GOOD.GRP");
    EXPECT_EQ(groups[1].fileName, "LOWER.GRP");
    ASSERT_EQ(problems.size(), 3u);
    for (const std::string& problem : problems) {
        EXPECT_NE(problem.find("is not a plain file name in the Windows directory"),
                  std::string::npos)
            << problem;
    }
    EXPECT_EQ(sys::TestRoot::read(root.driveC("OTHER/ELSE.GRP")), group);
}

TEST_F(GroupFilesTest, EveryItemReadBackHasAnIdOfItsOwn) {
    writeWindowsFile("PROGMAN.INI", "[Groups]\r\nGroup1=C:\\WINDOWS\\IDS.GRP\r\n");
    std::string text = "[Group]\r\nName=\"Ids\"\r\nNextItemId=2\r\nItems=5\r\n";
    const char* const written[] = {"1", "1", "", "x", "70000"};
    for (int i = 0; i < 5; ++i) {
        text += "[Item" + std::to_string(i + 1) + "]\r\nId=" + written[i] +
                "\r\nCommandLine=\"C:\\A.EXE\"\r\n";
    }
    writeWindowsFile("IDS.GRP", text);
    std::vector<ProgramGroup> groups = files.loadAll(problems);
    ASSERT_EQ(groups.size(), 1u) << (problems.empty() ? "" : problems[0]);
    // Beyond 16 bits an id stays as it was; one given twice, or none, gets a fresh one.
    EXPECT_EQ(ids(groups[0]), (std::vector<unsigned>{1, 70001, 70002, 70003, 70000}));
    EXPECT_EQ(groups[0].nextItemId, 70004u);
}

TEST_F(GroupFilesTest, AGroupSavedIsReadBackAsItWas) {
    ProgramGroup group;
    group.name = " Caf\xe9 \"Games\" ; (all) ";
    group.fileName = "GAMES.GRP";
    group.nextItemId = 65540;
    group.items.push_back(
        ProgramItem{65537, "\"Quoted\"", "C:\\SOL.EXE /x", "C:\\", "C:\\SOL.BMP", 3});
    group.items.push_back(ProgramItem{2, "'it'", "\"C:\\MY GAMES\\RUN.EXE\" a", "", "", 0});
    std::string error;
    ASSERT_TRUE(files.save(group, error)) << error;
    std::vector<ProgramGroup> groups = files.loadAll(problems);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0], group);
    EXPECT_TRUE(problems.empty());
}

TEST_F(GroupFilesTest, AnItemCountBeyondTheItemsThereAreReadsTheItemsThereAre) {
    writeWindowsFile("PROGMAN.INI", "[Groups]\r\nGroup1=C:\\WINDOWS\\MANY.GRP\r\n");
    writeWindowsFile("MANY.GRP",
                     "[Group]\r\nName=\"Many\"\r\nItems=65535\r\n"
                     "[Item65535]\r\nCommandLine=\"C:\\LAST.EXE\"\r\n"
                     "[item2]\r\nCommandLine=\"C:\\SECOND.EXE\"\r\n"
                     "[Item02]\r\nCommandLine=\"C:\\NOT.EXE\"\r\n"
                     "[Item70000]\r\nCommandLine=\"C:\\BEYOND.EXE\"\r\n");
    std::vector<ProgramGroup> groups = files.loadAll(problems);
    ASSERT_EQ(groups.size(), 1u);
    std::vector<std::string> commands;
    for (const ProgramItem& item : groups[0].items) commands.push_back(item.commandLine);
    // In the order of their numbers, and only those the count takes in.
    EXPECT_EQ(commands, (std::vector<std::string>{"C:\\SECOND.EXE", "C:\\LAST.EXE"}));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("names 65535 items but holds 2"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace progman
