// The desktop menu files Program Manager writes for a group, in desktop folders of the test's own.
#include "DesktopMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "system/TestRoot.h"

namespace progman {
namespace {

class DesktopMenuTest : public ::testing::Test {
protected:
    ProgramGroup groupOf(const std::vector<ProgramItem>& items) const {
        ProgramGroup group;
        group.name = "Games";
        group.fileName = "GAMES.GRP";
        group.items = items;
        return group;
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(places.applications)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    sys::TestRoot root;
    std::string desktop = root.path() + "/desktop";
    DesktopPlaces places{desktop + "/applications", desktop + "/desktop-directories",
                         desktop + "/menus", desktop + "/icons"};
    DesktopMenu menu{places, "/bin/win-launch", root.path()};
    std::vector<std::string> problems;
};

// Texts that were never checked, as a group file written by hand may hold them.
TEST_F(DesktopMenuTest, ATextADesktopEntryCannotHoldGetsNoEntry) {
    ProgramGroup group = groupOf({
        {1, "Plain", "C:\\SOL.EXE", "C:\\", "", 0},
        {2, "Bell\x07", "C:\\SOL.EXE", "C:\\", "", 0},
        {3, "Escape", "C:\\SOL.EXE \x1b[2J", "C:\\", "", 0},
        {4, "Delete", "C:\\SOL.EXE", "C:\\\x7f", "", 0},
        {5, "Tab\there", "C:\\SOL.EXE\targ", "C:\\", "", 0},  // tabs have an escape
    });
    menu.sync(group, problems);
    EXPECT_EQ(entries(),
              (std::vector<std::string>{"vandomar-games-1.desktop", "vandomar-games-5.desktop"}));
    EXPECT_EQ(problems.size(), 3u);
    for (const std::string& problem : problems)
        EXPECT_NE(problem.find("control character"), std::string::npos) << problem;
    std::string tabbed = sys::TestRoot::read(menu.entryPath(group, group.items[4]));
    EXPECT_NE(tabbed.find("Name=Tab\\there\n"), std::string::npos) << tabbed;
    std::string menuFile = sys::TestRoot::read(menu.menuPath(group));
    EXPECT_EQ(menuFile.find("vandomar-games-2.desktop"), std::string::npos) << menuFile;
    EXPECT_NE(menuFile.find("vandomar-games-5.desktop"), std::string::npos) << menuFile;

    problems.clear();
    group.name = "Games\x01";
    menu.sync(group, problems);
    EXPECT_TRUE(entries().empty());
    EXPECT_FALSE(sys::TestRoot::exists(menu.menuPath(group)));
    EXPECT_FALSE(sys::TestRoot::exists(menu.directoryPath(group)));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("control character"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace progman
