// Program Manager's commands over its group files and desktop menu, in a platform root and
// desktop folders of the test's own.
#include "ProgramManager.h"

#include <gtest/gtest.h>

#include "system/TestRoot.h"

namespace progman {
namespace {

class ProgramManagerTest : public ::testing::Test {
protected:
    sys::TestRoot root;
    std::string desktop = root.path() + "/desktop";
    DesktopPlaces places{desktop + "/applications", desktop + "/desktop-directories",
                         desktop + "/menus", desktop + "/icons"};
    GroupFiles files;
    DesktopMenu menu{places, "/bin/win-launch", root.path()};
    ProgramManager manager{files, menu};
};

TEST_F(ProgramManagerTest, ExitProgmanEndsProgramManagerOnlyWhenItIsCarriedOut) {
    struct Case {
        const char* commands;
        bool ok;
        bool exits;
    };
    const Case cases[] = {
        {"[ExitProgman]", true, true},
        {"[ExitProgman(1)]", true, true},
        {"[ExitProgman(1,2)]", false, false},
        {"[ExitProgman(0)][Nonsense]", false, true},  // done before the failing command
    };
    for (const Case& c : cases) {
        ProgramManager::Outcome outcome = manager.execute(c.commands);
        EXPECT_EQ(outcome.ok, c.ok) << c.commands << ": " << outcome.error;
        EXPECT_EQ(outcome.exitRequested, c.exits) << c.commands;
    }
}

}  // namespace
}  // namespace progman
