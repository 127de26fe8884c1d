// Any text as the commands of one execute, carried out by a Program Manager without its window
// over group files and a desktop menu of its own. Whatever the commands, the groups must keep
// their rules, the group files must read back as exactly the groups it holds, and the desktop
// must have an entry for each item and none for an item it does not have.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FuzzRoot.h"
#include "ProgramManager.h"
#include "win/windows.h"

namespace {

constexpr const char* kTarget = "dde_execute_fuzz";

void check(bool holds, const std::string& what) { fuzzroot::check(holds, kTarget, what); }

// Checks each group by itself and against the groups before it, so every pair is compared once.
// Names and file names are compared without regard to case: "Main" and "MAIN" count as the same.
void checkRules(const std::vector<progman::ProgramGroup>& groups) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const progman::ProgramGroup& group = groups[i];
        std::string error;
        check(progman::acceptableText(group.name, "name", false, error),
              "a group name breaks the rules: " + error);
        // A plain file name comes out of groupFileName unchanged, so a difference means that
        // something more than the name was stored.
        check(progman::groupFileName(group.fileName) == group.fileName,
              "a group file name is no plain name");
        for (std::size_t j = 0; j < i; ++j) {
            check(lstrcmpi(groups[j].name.c_str(), group.name.c_str()) != 0,
                  "two groups share a name");
            check(lstrcmpi(groups[j].fileName.c_str(), group.fileName.c_str()) != 0,
                  "two groups share a file");
        }
        std::set<unsigned> ids;
        for (const progman::ProgramItem& item : group.items) {
            // nextItemId must stay above every id in use, or a new item could get the id of an
            // existing one. With ids 1 and 2 it has to be at least 3.
            check(item.id != 0 && item.id < group.nextItemId,
                  "an item id that the group could give again");
            check(ids.insert(item.id).second, "two items of a group share an id");
            check(progman::acceptableText(item.commandLine, "command line", false, error), error);
            check(progman::acceptableText(item.title, "title", true, error), error);
            check(progman::acceptableText(item.directory, "directory", true, error), error);
            check(progman::acceptableText(item.iconPath, "icon", true, error), error);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string root = fuzzroot::path();
    const std::string desktop = root + "/desktop";
    const std::string windows = root + "/drive_c/WINDOWS";
    std::error_code ignored;
    // Both folders outlive a run, so files left by the previous input would otherwise be loaded as
    // groups or counted as stray entries.
    std::filesystem::remove_all(desktop, ignored);
    std::filesystem::remove_all(windows, ignored);
    // One group there before the commands, so that they have something to change.
    fuzzroot::writeFile(windows + "/PROGMAN.INI", "[Groups]\r\nGroup1=C:\\WINDOWS\\MAIN.GRP\r\n");
    // NextItemId=3 is just above the two ids in use, so the starting group already meets the rules
    // checked afterwards.
    fuzzroot::writeFile(
        windows + "/MAIN.GRP",
        "[Group]\r\nName=\"Main\"\r\nNextItemId=3\r\nItems=2\r\n"
        "[Item1]\r\nId=1\r\nTitle=\"Clock\"\r\nCommandLine=\"CLOCK.EXE\"\r\n"
        "[Item2]\r\nId=2\r\nTitle=\"Notes\"\r\nCommandLine=\"NOTEPAD.EXE NOTES.TXT\"\r\n");

    progman::DesktopPlaces places{desktop + "/applications", desktop + "/desktop-directories",
                                  desktop + "/menus", desktop + "/icons"};
    progman::GroupFiles files;
    progman::DesktopMenu menu(places, "/usr/bin/win-launch", root);
    progman::ProgramManager manager(files, menu);
    std::vector<std::string> problems;
    manager.load(problems);
    progman::ProgramManager::Outcome outcome =
        manager.execute(std::string_view(reinterpret_cast<const char*>(data), size));
    // A failing command is an ordinary result for arbitrary text; only a failure without a message
    // is wrong. The checks below run either way, because commands before the failing one stay done
    // and the failing one must leave nothing behind.
    check(outcome.ok || !outcome.error.empty(), "a command failed without saying why");

    const std::vector<progman::ProgramGroup>& groups = manager.groups().groups();
    checkRules(groups);
    std::vector<progman::ProgramGroup> reread = files.loadAll(problems);
    // The equal count and the lookup of each group by file name work together: the lookup finds
    // groups that were lost or altered, the count finds files of groups that should be gone.
    check(reread.size() == groups.size(), "the group files hold another number of groups");
    std::map<std::string, const progman::ProgramGroup*> byFile;
    // The map points into reread, which therefore must not change while byFile is in use.
    for (const progman::ProgramGroup& group : reread) byFile[group.fileName] = &group;
    std::set<std::string> entries;
    for (const progman::ProgramGroup& group : groups) {
        auto found = byFile.find(group.fileName);
        check(found != byFile.end() && *found->second == group,
              "the group file of " + group.name + " reads back otherwise");
        for (const progman::ProgramItem& item : group.items) {
            // Collected here so that the loop over the applications folder can recognise the
            // entries that belong to an item.
            std::string entry = menu.entryPath(group, item);
            check(std::filesystem::exists(entry), "no desktop entry for an item of " + group.name);
            entries.insert(entry);
        }
    }
    // With the error code given, a folder that does not exist yields an empty range instead of
    // throwing, which is fine when no group has an item.
    for (const auto& file : std::filesystem::directory_iterator(places.applications, ignored)) {
        check(entries.count(file.path().string()) == 1,
              "a desktop entry of no item: " + file.path().string());
    }
    return 0;
}
