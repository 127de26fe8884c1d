// Program Manager without its window: the groups, the commands that change them, and keeping
// every change in the group files and the desktop's menu.
//
// Commands of one execute run in order and stop at the first that fails; a command that fails
// changes nothing, and the ones before it stay done. A change that cannot be written to its
// group file fails its command; a desktop entry that cannot be written is only reported.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "DdeCommand.h"
#include "DesktopMenu.h"
#include "GroupFiles.h"
#include "ProgramGroups.h"

namespace progman {

class ProgramManager {
public:
    ProgramManager(GroupFiles& files, DesktopMenu& menu) : files_(files), menu_(menu) {}

    // Reads the groups PROGMAN.INI names and brings their menu entries up to date.
    void load(std::vector<std::string>& problems);

    struct Outcome {
        bool ok = true;
        std::string error;           // why the failing command failed
        bool exitRequested = false;  // ExitProgman was among the commands
    };
    Outcome execute(std::string_view commands);

    const ProgramGroups& groups() const { return groups_; }
    void makeCurrent(int group);
    // What could not be written to the desktop's menu since the last call.
    std::vector<std::string> takeProblems() { return std::move(problems_); }

    std::function<void()> changed;  // after every command that changed something

private:
    bool run(const DdeCommand& command, Outcome& outcome);
    bool persist(int group, std::string& error);

    GroupFiles& files_;
    DesktopMenu& menu_;
    ProgramGroups groups_;
    std::vector<std::string> problems_;
};

}  // namespace progman
