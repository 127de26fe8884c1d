/*
 * Exercises ProgramGroups through its public commands, with no files or windows involved. Each
 * test starts from an empty list made by the fixture, builds its groups with createGroup and its
 * items with the add helper, then looks at the groups or at the error text. Since indexes are
 * handed out in order of creation, the tests name groups by the number they expect.
 */
#include "ProgramGroups.h"

#include <gtest/gtest.h>

namespace progman {
namespace {

// Holds the groups and the error text that the commands of a test share. A successful command does
// not clear error, so its text is only worth checking right after a failure.
class ProgramGroupsTest : public ::testing::Test {
protected:
    // Leaves title and directory unset unless given, which makes addItem work them out from the
    // command line.
    bool add(const std::string& commandLine, std::optional<std::string> title = std::nullopt,
             std::optional<std::string> directory = std::nullopt) {
        ItemArguments item;
        item.commandLine = commandLine;
        item.title = std::move(title);
        item.directory = std::move(directory);
        return groups.addItem(item, error);
    }
    // The titles in their order in the group, for checking where an item was put.
    std::vector<std::string> titles(int group = 0) const {
        std::vector<std::string> out;
        for (const ProgramItem& i : groups.groups()[group].items) out.push_back(i.title);
        return out;
    }

    ProgramGroups groups;
    std::string error;
};

TEST_F(ProgramGroupsTest, CreatingAnExistingGroupMakesItCurrent) {
    EXPECT_EQ(groups.createGroup("Games", std::nullopt, error), 0);
    EXPECT_EQ(groups.createGroup("Tools", std::string("tools.grp"), error), 1);
    // Matches "Games" without regard to case, so index 0 comes back and other.grp is not used; the
    // file name checked below is still GAMES.GRP.
    EXPECT_EQ(groups.createGroup("GAMES", std::string("other.grp"), error), 0);
    EXPECT_EQ(groups.current(), 0);
    EXPECT_EQ(groups.groups().size(), 2u);
    EXPECT_EQ(groups.groups()[0].fileName, "GAMES.GRP");
    EXPECT_EQ(groups.groups()[1].fileName, "TOOLS.GRP");
}

TEST_F(ProgramGroupsTest, GroupFilesArePlainNamesOfTheirOwn) {
    EXPECT_EQ(groups.createGroup("Games", std::nullopt, error), 0);
    // The "!" is dropped, which leaves GAMES, already taken, so the number 1 is added.
    EXPECT_EQ(groups.createGroup("Games!", std::nullopt, error), 1);
    EXPECT_EQ(groups.groups()[1].fileName, "GAMES1.GRP");
    EXPECT_EQ(groups.createGroup("Windows Applications Extra", std::nullopt, error), 2);
    EXPECT_EQ(groups.groups()[2].fileName, "WINDOWSA.GRP");
    // No letter or digit is left to make a name from, so GROUP stands in.
    EXPECT_EQ(groups.createGroup("***", std::nullopt, error), 3);
    EXPECT_EQ(groups.groups()[3].fileName, "GROUP.GRP");
    // The first and ".grp" have nothing before their first dot, "toolongname" has eleven
    // characters, "grpx" has four, and the others hold a colon, a slash or a blank.
    for (const char* bad : {"..\\evil.grp", "C:\\X.GRP", "toolongname.grp", "a.grpx", "sub/x.grp",
                            ".grp", "a b.grp"}) {
        // Each try uses a new group name, as an existing one would be made current without a look
        // at the file name.
        EXPECT_EQ(groups.createGroup(std::string("Bad ") + bad, std::string(bad), error), -1)
            << bad;
        EXPECT_NE(error.find("plain DOS file name"), std::string::npos) << error;
    }
    EXPECT_EQ(groups.createGroup("Copy", std::string("games.grp"), error), -1);
    EXPECT_NE(error.find("already keeps its items in GAMES.GRP"), std::string::npos) << error;
    // Only the four groups that were accepted are there; the refused ones left nothing behind.
    EXPECT_EQ(groups.groups().size(), 4u);
}

// The name before the extension names the group's desktop submenu, so it is the group's alone.
TEST_F(ProgramGroupsTest, NoTwoGroupFilesShareTheirNameBeforeTheExtension) {
    ASSERT_EQ(groups.createGroup("Games", std::nullopt, error), 0);
    for (const char* clash : {"games.dat", "GAMES", "games.", "Games.G"}) {
        EXPECT_EQ(groups.createGroup(std::string("Clash ") + clash, std::string(clash), error), -1)
            << clash;
        EXPECT_NE(error.find("already keeps its items in GAMES.GRP"), std::string::npos)
            << clash << ": " << error;
    }
    ASSERT_EQ(groups.createGroup("Tools", std::string("tools.dat"), error), 1);
    // TOOLS.GRP itself is free, but TOOLS.DAT has the same base name, so the number is added all
    // the same.
    ASSERT_EQ(groups.createGroup("Tools!", std::nullopt, error), 2);
    EXPECT_EQ(groups.groups()[2].fileName, "TOOLS1.GRP");
}

TEST_F(ProgramGroupsTest, AnItemsTitleAndDirectoryComeFromItsProgramWhenNotGiven) {
    ASSERT_EQ(groups.createGroup("G", std::nullopt, error), 0);
    struct Case {
        const char* commandLine;
        const char* title;
        const char* directory;
    };
    // In turn: arguments after the program, a quoted path with a blank, a program in the root,
    // whose directory keeps its backslash, and a program without a path, which gets no directory.
    const Case cases[] = {
        {"C:\\VANDOMAR\\TERLIX.EXE /check", "TERLIX", "C:\\VANDOMAR"},
        {"\"C:\\MY GAMES\\RUN.EXE\" fast", "RUN", "C:\\MY GAMES"},
        {"C:\\SOL.EXE", "SOL", "C:\\"},
        {"NOTEPAD README.TXT", "NOTEPAD", ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(add(c.commandLine)) << error;
        // The reference is taken anew for each row, since adding an item can move the others in
        // memory.
        const ProgramItem& item = groups.groups()[0].items.back();
        EXPECT_EQ(item.title, c.title) << c.commandLine;
        EXPECT_EQ(item.directory, c.directory) << c.commandLine;
    }
    ASSERT_TRUE(add("C:\\A\\B.EXE", "Given", "D:\\WORK"));
    EXPECT_EQ(groups.groups()[0].items.back().title, "Given");
    EXPECT_EQ(groups.groups()[0].items.back().directory, "D:\\WORK");
}

TEST_F(ProgramGroupsTest, ItemsNeedACurrentGroupAndTextsWithoutControlCharacters) {
    EXPECT_FALSE(add("C:\\X.EXE"));
    EXPECT_NE(error.find("no current group"), std::string::npos);
    ASSERT_EQ(groups.createGroup("G", std::nullopt, error), 0);
    EXPECT_FALSE(add(""));
    // Blanks pass the text check but name no program.
    EXPECT_FALSE(add("   "));
    EXPECT_FALSE(add("C:\\X.EXE", std::string("two\nlines")));
    // The blank after \x81 ends the escape; the b of "byte" would otherwise be read as another hex
    // digit.
    EXPECT_FALSE(add("C:\\X.EXE", std::string("undefined \x81 byte")));
    // One character more than kMaxText allows.
    EXPECT_FALSE(add(std::string(256, 'x')));
    EXPECT_FALSE(groups.createGroup("tab\tname", std::nullopt, error) >= 0);
    EXPECT_TRUE(groups.groups()[0].items.empty());
    // 0xE9 is a defined letter in Windows-1252, and quotes and "&" are ordinary characters in a
    // title.
    EXPECT_TRUE(add("C:\\X.EXE", std::string("Caf\xe9 & \"Co\"")));
}

TEST_F(ProgramGroupsTest, ReplaceItemKeepsThePlaceForTheNextItem) {
    ASSERT_EQ(groups.createGroup("G", std::nullopt, error), 0);
    ASSERT_TRUE(add("A.EXE", "A") && add("B.EXE", "B") && add("C.EXE", "C"));
    // Finds "B" by its lower-case name and takes it out, keeping position 1.
    ASSERT_TRUE(groups.replaceItem("b", error));
    ASSERT_TRUE(add("NEW.EXE", "New"));
    EXPECT_EQ(titles(), (std::vector<std::string>{"A", "New", "C"}));
    ASSERT_TRUE(add("D.EXE", "D"));
    EXPECT_EQ(titles(), (std::vector<std::string>{"A", "New", "C", "D"}))
        << "only the next item takes the place";
    // Ids so far are A 1, B 2, C 3, New 4 and D 5; deleting A renumbers none of them.
    ASSERT_TRUE(groups.deleteItem("a", error));
    EXPECT_FALSE(groups.deleteItem("a", error));
    EXPECT_EQ(titles(), (std::vector<std::string>{"New", "C", "D"}));
    // Ids stay unique for good, so a deleted item's menu entry is never taken for another's.
    EXPECT_EQ(groups.groups()[0].items.back().id, 5u);
}

TEST_F(ProgramGroupsTest, DeletingAGroupKeepsTheCurrentOneCurrent) {
    // Each new group becomes current, so "Three" at index 2 is current before the first deletion.
    groups.createGroup("One", std::nullopt, error);
    groups.createGroup("Two", std::nullopt, error);
    groups.createGroup("Three", std::nullopt, error);
    ASSERT_TRUE(groups.deleteGroup("one", error));
    EXPECT_EQ(groups.groups()[groups.current()].name, "Three");
    // Deletes the current group this time, so the first one left takes over.
    ASSERT_TRUE(groups.deleteGroup("Three", error));
    EXPECT_EQ(groups.groups()[groups.current()].name, "Two");
    EXPECT_FALSE(groups.deleteGroup("Three", error));
    EXPECT_FALSE(groups.showGroup("Three", error));
    // With the last group gone there is no current one.
    ASSERT_TRUE(groups.deleteGroup("Two", error));
    EXPECT_EQ(groups.current(), -1);
}

}  // namespace
}  // namespace progman
