// Any bytes as a group file that PROGMAN.INI names, read as Program Manager reads it and then
// written to the desktop's menu. Every entry written must be one desktop entry with only the keys
// an entry of a plain item has, its name must read back as the item's title, and its Exec line
// must split back into exactly the arguments it was made from, the item's command line and
// directory byte for byte.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "DesktopEntry.h"
#include "DesktopMenu.h"
#include "DesktopText.h"
#include "FuzzRoot.h"
#include "GroupFiles.h"
#include "vandomar/DosPath.h"

namespace {

constexpr const char* kTarget = "group_file_fuzz";
// The space in the path means the launcher itself has to be quoted in the Exec line to come back
// as one argument.
constexpr const char* kLauncher = "/opt/vandomar bin/win-launch";

void check(bool holds, const std::string& what) { fuzzroot::check(holds, kTarget, what); }

// The members are initialised in this order, and each uses the one before it: places is built from
// folder, and menu from places.
struct Desktop {
    std::string folder = fuzzroot::path() + "/desktop";
    progman::DesktopPlaces places{folder + "/applications", folder + "/desktop-directories",
                                  folder + "/menus", folder + "/icons"};
    progman::DesktopMenu menu{places, kLauncher, fuzzroot::path()};
};

// The keys of the entry of an item with nothing unusual about it, and an icon.
const std::set<std::string>& plainKeys(Desktop& desktop) {
    // Worked out once, on the first call, from an entry the menu really writes, so the list
    // follows DesktopMenu without being kept by hand.
    static const std::set<std::string> keys = [&] {
        progman::ProgramGroup group;
        group.name = "Plain";
        group.fileName = "PLAIN.GRP";
        group.items.push_back(progman::ProgramItem{1, "A", "A.EXE", "C:\\", "", 0});
        group.nextItemId = 2;
        std::vector<std::string> problems;
        desktop.menu.sync(group, problems);
        fuzzentry::Entry entry =
            fuzzentry::read(fuzzroot::readFile(desktop.menu.entryPath(group, group.items[0])));
        check(entry.problem.empty() && !entry.keys.empty(),
              "a plain item's entry reads back: " + entry.problem);
        // Added by hand because the sample item has an empty icon path, while items read from the
        // input may name an icon.
        std::set<std::string> names{"Icon"};
        for (const auto& [key, value] : entry.keys) names.insert(key);
        // Takes the sample's entry away again, so it is not left among the entries of the input.
        desktop.menu.remove(group, problems);
        return names;
    }();
    return keys;
}

// Expects sync to have written the item's entry already. Reads that entry back and undoes its
// encoding layer by layer, comparing each result with the item.
void checkEntry(const Desktop& desktop, const std::set<std::string>& allowed,
                const progman::ProgramGroup& group, const progman::ProgramItem& item) {
    std::string path = desktop.menu.entryPath(group, item);
    check(std::filesystem::exists(path), "no entry for item " + std::to_string(item.id));
    fuzzentry::Entry entry = fuzzentry::read(fuzzroot::readFile(path));
    check(entry.problem.empty(),
          "the entry of item " + std::to_string(item.id) + ": " + entry.problem);
    check(entry.group == "Desktop Entry", "the entry's group is " + entry.group);
    // A line break in a title or command line that reached the file unescaped could start a line
    // of its own and show up here as an extra key.
    for (const auto& [key, value] : entry.keys)
        check(allowed.count(key) == 1, "an entry gained the key " + key);

    std::optional<std::string> name = fuzzentry::unescape(entry.keys["Name"]);
    check(name && progman::ansiFromUtf8(*name) == item.title,
          "the name does not read back as the title");

    // The layers come off in the reverse of the order they were put on: first the escapes of a
    // desktop entry string, then the quoting of the Exec line. Splitting first would take the
    // backslashes of the outer layer for those of the inner one.
    std::optional<std::string> line = fuzzentry::unescape(entry.keys["Exec"]);
    check(line.has_value(), "the Exec value is no string");
    std::optional<std::vector<std::string>> arguments = fuzzentry::splitExec(*line);
    check(arguments.has_value(), "the Exec line does not split: " + *line);
    // An item without a directory is expected to name the Windows directory in its entry, the same
    // default startInDirectory uses for an empty one.
    std::string directory = item.directory.empty() ? sys::windowsDirectory() : item.directory;
    const std::vector<std::string> expected = {kLauncher,
                                               "--root",
                                               fuzzroot::path(),
                                               "--directory",
                                               progman::utf8FromAnsi(directory),
                                               "--command",
                                               progman::utf8FromAnsi(item.commandLine)};
    check(*arguments == expected, "the Exec line splits into other arguments: " + *line);
    // The expected list is itself made with utf8FromAnsi, so a byte lost in that conversion could
    // match above unnoticed. Element 6, the command line, is therefore turned back and compared
    // with the item's own bytes.
    check(progman::ansiFromUtf8((*arguments)[6]) == item.commandLine,
          "the command line's bytes change");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Both statics last for all inputs, and desktop must come first because plainKeys writes
    // through its menu. They are ready before the folder is cleared and the input's group file is
    // written.
    static Desktop desktop;
    static const std::set<std::string>& allowed = plainKeys(desktop);
    std::error_code ignored;
    // An entry left by an earlier input could otherwise pass for one that this sync failed to
    // write.
    std::filesystem::remove_all(desktop.folder, ignored);
    const std::string windows = fuzzroot::path() + "/drive_c/WINDOWS";
    fuzzroot::writeFile(windows + "/PROGMAN.INI", "[Groups]\r\nGroup1=C:\\WINDOWS\\FUZZ.GRP\r\n");
    fuzzroot::writeFile(windows + "/FUZZ.GRP",
                        std::string_view(reinterpret_cast<const char*>(data), size));

    progman::GroupFiles files;
    std::vector<std::string> problems;
    std::vector<progman::ProgramGroup> groups = files.loadAll(problems);
    // No group at all is allowed, since arbitrary bytes need not form one.
    check(groups.size() <= 1, "one group file gave several groups");
    for (const progman::ProgramGroup& group : groups) {
        check(group.fileName == "FUZZ.GRP", "the group took another file: " + group.fileName);
        desktop.menu.sync(group, problems);
        std::set<unsigned> ids;
        for (const progman::ProgramItem& item : group.items) {
            check(item.id != 0 && ids.insert(item.id).second,
                  "two items share an id, or one has none");
            // Every group goes through sync, but an entry is compared only when the desktop can
            // hold all four texts; otherwise it could not be expected to read back as the item.
            if (progman::desktopCanHold(group.name) && progman::desktopCanHold(item.title) &&
                progman::desktopCanHold(item.commandLine) &&
                progman::desktopCanHold(item.directory)) {
                checkEntry(desktop, allowed, group, item);
            }
        }
    }
    return 0;
}
