#include "GroupFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "MenuCategories.h"
#include "vandomar/DosPath.h"
#include "vandomar/WholeFiles.h"
#include "win/windows.h"

namespace progman {

namespace {

constexpr const char* kIni = "PROGMAN.INI";
constexpr const char* kGroupsSection = "Groups";

std::string profileText(const char* section, const char* key, const std::string& file,
                        bool& present) {
    char buffer[1024];
    constexpr const char* kMissing = "\x01missing";
    GetPrivateProfileString(section, key, kMissing, buffer, sizeof buffer, file.c_str());
    present = std::strcmp(buffer, kMissing) != 0;
    return present ? buffer : "";
}

std::string profileText(const char* section, const char* key, const std::string& file) {
    bool present = false;
    return profileText(section, key, file, present);
}

// The keys of [Groups] by their numbers: Group1, Group2, ...
std::map<int, std::string> groupKeys() {
    std::vector<char> buffer(16384);
    int length = GetPrivateProfileString(kGroupsSection, nullptr, "", buffer.data(),
                                         static_cast<int>(buffer.size()), kIni);
    std::map<int, std::string> keys;
    for (const char* key = buffer.data(); key < buffer.data() + length && *key;
         key += std::strlen(key) + 1) {
        if (lstrlen(key) > 5 && std::strncmp(key, "Group", 5) == 0) {
            char* end = nullptr;
            long n = std::strtol(key + 5, &end, 10);
            if (*end == '\0' && n > 0) keys[static_cast<int>(n)] = key;
        }
    }
    return keys;
}

std::optional<std::string> keyNaming(const std::string& dosPath) {
    for (auto& [n, key] : groupKeys()) {
        if (lstrcmpi(profileText(kGroupsSection, key.c_str(), kIni).c_str(), dosPath.c_str()) == 0)
            return key;
    }
    return std::nullopt;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string groupFileText(const ProgramGroup& group) {
    std::string text = "; A Program Manager group\r\n[Group]\r\n";
    text += "Name=" + quoted(group.name) + "\r\n";
    if (!group.categories.empty()) text += "Categories=" + group.categories + "\r\n";
    text += "NextItemId=" + std::to_string(group.nextItemId) + "\r\n";
    text += "Items=" + std::to_string(group.items.size()) + "\r\n";
    for (std::size_t i = 0; i < group.items.size(); ++i) {
        const ProgramItem& item = group.items[i];
        text += "\r\n[Item" + std::to_string(i + 1) + "]\r\n";
        text += "Id=" + std::to_string(item.id) + "\r\n";
        text += "Title=" + quoted(item.title) + "\r\n";
        text += "CommandLine=" + quoted(item.commandLine) + "\r\n";
        text += "Directory=" + quoted(item.directory) + "\r\n";
        text += "Icon=" + quoted(item.iconPath) + "\r\n";
        text += "IconIndex=" + std::to_string(item.iconIndex) + "\r\n";
    }
    return text;
}

// An item's id as written: decimal digits, at most kLargestId; 0 for anything else. Read as
// text, since the profile functions' integers stop at 16 bits and ids do not.
constexpr unsigned long kLargestId = 0x7FFFFFFF;

unsigned idNumber(const std::string& text) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty() || text.size() > 10 || !std::all_of(text.begin(), text.end(), digit)) return 0;
    unsigned long n = std::stoul(text);
    return n <= kLargestId ? static_cast<unsigned>(n) : 0;
}

// The numbers n of the sections [Itemn] the file has, from 1 to `count`, in order: the work is
// that of the items there are, whatever count the file gives.
std::vector<int> itemSections(const std::string& dosPath, int count) {
    std::vector<char> buffer(4096);
    int length = 0;
    for (;;) {
        length = GetPrivateProfileString(nullptr, nullptr, "", buffer.data(),
                                         static_cast<int>(buffer.size()), dosPath.c_str());
        if (length < static_cast<int>(buffer.size()) - 2 || buffer.size() >= (std::size_t{1} << 24))
            break;
        buffer.resize(buffer.size() * 2);
    }
    std::vector<int> numbers;
    for (const char* name = buffer.data(); name < buffer.data() + length && *name;
         name += std::strlen(name) + 1) {
        if (std::strlen(name) < 5 || std::strlen(name) > 10 ||
            lstrcmpi(std::string(name, 4).c_str(), "Item") != 0)
            continue;
        char* end = nullptr;
        long n = std::strtol(name + 4, &end, 10);
        // Only the spelling the file's own [Itemn] lookups find: no sign, blank or leading zero.
        if (*end != '\0' || n < 1 || n > count || std::to_string(n) != name + 4) continue;
        numbers.push_back(static_cast<int>(n));
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

std::optional<ProgramGroup> readGroupFile(const std::string& dosPath, std::string& problem) {
    // The group is written and removed again as its file's name in the Windows directory, so a
    // group file anywhere else, or under a name Program Manager could not have given it, is
    // left alone rather than taken for another file.
    std::optional<std::string> fileName =
        groupFileName(dosPath.substr(dosPath.find_last_of('\\') + 1));
    if (!fileName || lstrcmpi(GroupFiles::dosPathOf(*fileName).c_str(), dosPath.c_str()) != 0) {
        problem =
            "the group file " + dosPath + " is not a plain file name in the Windows directory";
        return std::nullopt;
    }
    std::optional<std::string> host = sys::toHostPath(dosPath);
    if (!host || ::access(host->c_str(), R_OK) != 0) {
        problem = "the group file " + dosPath + " cannot be read";
        return std::nullopt;
    }
    ProgramGroup group;
    bool present = false;
    group.name = profileText("Group", "Name", dosPath, present);
    if (!present || group.name.empty()) {
        problem = "the group file " + dosPath + " names no group";
        return std::nullopt;
    }
    group.fileName = *fileName;
    std::string categories = profileText("Group", "Categories", dosPath);
    if (!categories.empty()) {
        std::string why;
        if (std::optional<std::string> list = menuCategories(categories, why)) {
            group.categories = *list;
        } else {
            problem = "the group file " + dosPath + ": " + why + "; its entries get the default";
        }
    }
    int count = static_cast<int>(GetPrivateProfileInt("Group", "Items", 0, dosPath.c_str()));
    std::vector<int> numbers = itemSections(dosPath, count);
    if (numbers.size() < static_cast<std::size_t>(std::max(count, 0))) {
        problem = "the group file " + dosPath + " names " + std::to_string(count) +
                  " items but holds " + std::to_string(numbers.size());
    }
    unsigned highest = 0;
    std::set<unsigned> used;
    for (int i : numbers) {
        std::string section = "Item" + std::to_string(i);
        ProgramItem item;
        item.commandLine = profileText(section.c_str(), "CommandLine", dosPath);
        if (item.commandLine.empty()) {
            problem =
                "the group file " + dosPath + " has no command line for item " + std::to_string(i);
            continue;
        }
        item.id = idNumber(profileText(section.c_str(), "Id", dosPath));
        if (item.id != 0 && !used.insert(item.id).second)
            item.id = 0;  // one id would name two menu entries
        item.title = profileText(section.c_str(), "Title", dosPath);
        item.directory = profileText(section.c_str(), "Directory", dosPath);
        item.iconPath = profileText(section.c_str(), "Icon", dosPath);
        item.iconIndex = static_cast<std::int16_t>(
            GetPrivateProfileInt(section.c_str(), "IconIndex", 0, dosPath.c_str()));
        highest = std::max(highest, item.id);
        group.items.push_back(std::move(item));
    }
    // Items without an id of their own (written by hand) get fresh ones.
    group.nextItemId = std::max(idNumber(profileText("Group", "NextItemId", dosPath)), highest + 1);
    for (ProgramItem& item : group.items) {
        if (item.id == 0) item.id = group.nextItemId++;
    }
    return group;
}

// The group file as a whole, in the Windows directory's writers' turn that PROGMAN.INI's writers
// take too.
bool writeWhole(const std::string& hostPath, const std::string& text, std::string& error) {
    if (!sys::writeWholeFile(hostPath, text)) {
        error = "cannot write " + hostPath + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

std::string GroupFiles::dosPathOf(const std::string& fileName) {
    char windows[144];
    GetWindowsDirectory(windows, sizeof windows);
    return std::string(windows) + "\\" + fileName;
}

std::vector<ProgramGroup> GroupFiles::loadAll(std::vector<std::string>& problems) {
    std::vector<ProgramGroup> groups;
    for (auto& [n, key] : groupKeys()) {
        std::string dosPath = profileText(kGroupsSection, key.c_str(), kIni);
        std::string problem;
        std::optional<ProgramGroup> group = readGroupFile(dosPath, problem);
        if (!problem.empty()) problems.push_back(problem);
        if (group) groups.push_back(std::move(*group));
    }
    return groups;
}

bool GroupFiles::save(const ProgramGroup& group, std::string& error) {
    std::string dosPath = dosPathOf(group.fileName);
    std::optional<std::string> host = sys::toHostPath(dosPath);
    if (!host) {
        error = "the Windows directory cannot be reached";
        return false;
    }
    if (!writeWhole(*host, groupFileText(group), error)) return false;
    if (keyNaming(dosPath)) return true;
    std::map<int, std::string> keys = groupKeys();
    int n = 1;
    while (keys.count(n)) ++n;
    std::string key = "Group" + std::to_string(n);
    if (!WritePrivateProfileString(kGroupsSection, key.c_str(), dosPath.c_str(), kIni)) {
        error = "cannot write PROGMAN.INI in the Windows directory";
        return false;
    }
    return true;
}

bool GroupFiles::remove(const ProgramGroup& group, std::string& error) {
    std::string dosPath = dosPathOf(group.fileName);
    if (std::optional<std::string> key = keyNaming(dosPath)) {
        if (!WritePrivateProfileString(kGroupsSection, key->c_str(), nullptr, kIni)) {
            error = "cannot write PROGMAN.INI in the Windows directory";
            return false;
        }
    }
    std::optional<std::string> host = sys::toHostPath(dosPath);
    if (host && ::unlink(host->c_str()) != 0 && errno != ENOENT) {
        error = "cannot remove " + *host + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace progman
