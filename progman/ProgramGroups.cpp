/*
 * Carries out the commands that create, show and delete groups and add, replace and delete items,
 * on a list held in memory. Item commands name no group: they work on the one at current_, so
 * createGroup, showGroup or adopt has to have set it first. replaceItem leaves a position in
 * replacing_, which the next successful addItem uses up. That position counts within the current
 * group's items, so whatever makes another group current drops it. Commands check their arguments
 * before they change anything, and write error only when they fail.
 */
#include "ProgramGroups.h"

#include <algorithm>
#include <cctype>

#include "MenuCategories.h"
#include "win/windows.h"

namespace progman {

namespace {

bool sameName(const std::string& a, const std::string& b) {
    return lstrcmpi(a.c_str(), b.c_str()) == 0;
}

// Works on its own copy, since AnsiUpper changes the characters in place.
std::string upper(std::string text) {
    AnsiUpper(text.data());
    return text;
}

// The program of a DOS command line: its first word, quotes grouping blanks.
std::string programOf(const std::string& commandLine) {
    std::string word;
    // Quotes are left out of the word and only switch whether a blank ends it: "C:\MY
    // GAMES\RUN.EXE" fast gives C:\MY GAMES\RUN.EXE. A quote left open runs to the end of the
    // line; an empty pair alone gives an empty word, which addItem refuses.
    bool quoted = false;
    std::size_t i = 0;
    while (i < commandLine.size() && (commandLine[i] == ' ' || commandLine[i] == '\t')) ++i;
    for (; i < commandLine.size(); ++i) {
        char c = commandLine[i];
        if (c == '"') quoted = !quoted;
        else if (!quoted && (c == ' ' || c == '\t')) break;
        else word += c;
    }
    return word;
}

// The length of the directory part with its separator, 0 when there is none. The colon counts as a
// separator, so C:SOL.EXE gives 2 and splits into C: and SOL.EXE.
std::size_t directoryEnd(const std::string& path) {
    std::size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? 0 : slash + 1;
}

std::string titleFromProgram(const std::string& program) {
    std::string name = program.substr(directoryEnd(program));
    std::size_t dot = name.rfind('.');
    // Only the last extension goes, so A.B.EXE becomes A.B. A dot in first place stays, as cutting
    // there would leave no title.
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name.empty() ? "Program" : name;
}

std::string directoryOf(const std::string& program) {
    std::size_t end = directoryEnd(program);
    if (end == 0) return "";
    std::string directory = program.substr(0, end);
    // "C:\" keeps its backslash, "C:\GAMES\" loses it, "C:" stays as it is.
    if (directory.size() > 3 && (directory.back() == '\\' || directory.back() == '/'))
        directory.pop_back();
    return directory;
}

bool plainNamePart(const std::string& part, std::size_t longest) {
    if (part.empty() || part.size() > longest) return false;
    // The cast is needed: std::isalnum is undefined for negative values, which bytes above 0x7F
    // are where char is signed.
    return std::all_of(part.begin(), part.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

}  // namespace

bool acceptableText(const std::string& text, const char* what, bool mayBeEmpty,
                    std::string& error) {
    if (text.empty() && !mayBeEmpty) {
        error = std::string("the ") + what + " is empty";
        return false;
    }
    // Counts bytes: 255 pass, 256 do not.
    if (text.size() > kMaxText) {
        error = std::string("the ") + what + " is longer than " + std::to_string(kMaxText) +
                " characters";
        return false;
    }
    // Unsigned, because as a signed char an accented letter such as 0xE9 would be negative and
    // fall under the test for less than 0x20.
    for (unsigned char c : text) {
        // Windows-1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D undefined.
        if (c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 ||
            c == 0x9D) {
            error = std::string("the ") + what + " holds a control character";
            return false;
        }
    }
    return true;
}

std::optional<std::string> groupFileName(const std::string& given) {
    // Splits at the first dot, so a second one lands in the extension and is refused there, as in
    // A.B.C. Without a dot, substr up to npos takes the whole text.
    std::size_t dot = given.find('.');
    std::string base = given.substr(0, dot);
    if (!plainNamePart(base, 8)) return std::nullopt;
    if (dot != std::string::npos) {
        std::string extension = given.substr(dot + 1);
        // An empty extension passes: "games." is accepted and keeps its dot as "GAMES.".
        if (!extension.empty() && !plainNamePart(extension, 3)) return std::nullopt;
    }
    return upper(given);
}

int ProgramGroups::find(const std::string& name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (sameName(groups_[i].name, name)) return static_cast<int>(i);
    }
    return -1;
}

// The name before the extension also names the group's submenu on the desktop, so two groups
// may not share it either: "GAMES.GRP" and "GAMES.DAT" would write each other's menu entries.
const ProgramGroup* ProgramGroups::fileOwner(const std::string& fileName) const {
    // A name without a dot is its own base, so "GAMES" clashes with "GAMES.GRP".
    auto base = [](const std::string& name) { return name.substr(0, name.find('.')); };
    auto it = std::find_if(groups_.begin(), groups_.end(), [&](const ProgramGroup& g) {
        return sameName(base(g.fileName), base(fileName));
    });
    return it == groups_.end() ? nullptr : &*it;
}

std::string ProgramGroups::unusedFileName(const std::string& groupName) const {
    std::string base;
    // Keeps the first eight letters and digits: "Windows Applications Extra" gives "WindowsA".
    for (char c : groupName) {
        if (std::isalnum(static_cast<unsigned char>(c)) && base.size() < 8) base += c;
    }
    if (base.empty()) base = "GROUP";
    base = upper(base);
    std::string name = base + ".GRP";
    // Counts up until no group has the base name. The base gives up as many characters as the
    // number needs to stay within eight: after WINDOWSA comes WINDOWS1, and after WINDOWS9 comes
    // WINDOW10.
    for (int n = 1; fileOwner(name); ++n) {
        std::string number = std::to_string(n);
        name = base.substr(0, 8 - std::min<std::size_t>(number.size(), 8)) + number + ".GRP";
    }
    return name;
}

int ProgramGroups::createGroup(const std::string& name, const std::optional<std::string>& fileName,
                               std::string& error, const std::optional<std::string>& categories) {
    if (!acceptableText(name, "group name", false, error)) return -1;
    std::optional<std::string> list;
    // An empty text counts as not given and leaves list unset. Checked before the search, so that
    // a bad list changes neither an existing group nor which one is current.
    if (categories && !categories->empty() && !(list = menuCategories(*categories, error)))
        return -1;
    int existing = find(name);
    if (existing >= 0) {
        // An existing group keeps its file, whatever fileName says, and its categories unless a
        // list was given.
        if (list) groups_[static_cast<std::size_t>(existing)].categories = *list;
        current_ = existing;
        // The position is dropped even when this group was already current, unlike in showGroup.
        replacing_.reset();
        return existing;
    }
    ProgramGroup group;
    group.name = name;
    if (list) group.categories = *list;
    if (fileName && !fileName->empty()) {
        std::optional<std::string> file = groupFileName(*fileName);
        if (!file) {
            error = "\"" + *fileName + "\" is not a plain DOS file name for a group file";
            return -1;
        }
        if (const ProgramGroup* owner = fileOwner(*file)) {
            error = "another group already keeps its items in " + owner->fileName;
            return -1;
        }
        group.fileName = *file;
    } else {
        group.fileName = unusedFileName(name);
    }
    groups_.push_back(std::move(group));
    current_ = static_cast<int>(groups_.size()) - 1;
    replacing_.reset();
    return current_;
}

bool ProgramGroups::addItem(const ItemArguments& arguments, std::string& error) {
    if (current_ < 0) {
        error = "there is no current group (CreateGroup first)";
        return false;
    }
    if (!acceptableText(arguments.commandLine, "command line", false, error)) return false;
    std::string program = programOf(arguments.commandLine);
    if (program.empty()) {
        error = "the command line names no program";
        return false;
    }
    ProgramItem item;
    item.commandLine = arguments.commandLine;
    // An empty title or directory counts as not given and is made from the program's path.
    item.title =
        arguments.title && !arguments.title->empty() ? *arguments.title : titleFromProgram(program);
    item.iconPath = arguments.iconPath;
    item.iconIndex = arguments.iconIndex;
    item.directory = arguments.directory && !arguments.directory->empty() ? *arguments.directory
                                                                          : directoryOf(program);
    // Values made from the program pass the same checks as given ones. The directory may be empty,
    // as it is for a program named without a path.
    if (!acceptableText(item.title, "title", false, error) ||
        !acceptableText(item.iconPath, "icon path", true, error) ||
        !acceptableText(item.directory, "directory", true, error)) {
        return false;
    }
    if (item.iconIndex < 0) {
        error = "the icon index is negative";
        return false;
    }
    ProgramGroup& group = groups_[current_];
    // Every check is behind, so a refused item uses up no id and leaves the kept position for the
    // next try.
    item.id = group.nextItemId++;
    // Without a kept position the item goes to the end; the outer min holds the index within the
    // range insert accepts.
    std::size_t at = std::min(replacing_.value_or(group.items.size()), group.items.size());
    group.items.insert(group.items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    replacing_.reset();
    return true;
}

bool ProgramGroups::deleteItem(const std::string& title, std::string& error) {
    if (current_ < 0) {
        error = "there is no current group";
        return false;
    }
    auto& items = groups_[current_].items;
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const ProgramItem& i) { return sameName(i.title, title); });
    if (it == items.end()) {
        error = "the group \"" + groups_[current_].name + "\" has no item \"" + title + "\"";
        return false;
    }
    std::size_t at = static_cast<std::size_t>(it - items.begin());
    items.erase(it);
    // Items after the erased one move down, and the kept position with them. With C taken out of
    // A, B, C, D the position is 2; deleting A makes it 1, still between B and D.
    if (replacing_ && *replacing_ > at) --*replacing_;
    return true;
}

bool ProgramGroups::replaceItem(const std::string& title, std::string& error) {
    if (current_ < 0) {
        error = "there is no current group";
        return false;
    }
    auto& items = groups_[current_].items;
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const ProgramItem& i) { return sameName(i.title, title); });
    if (it == items.end()) {
        error = "the group \"" + groups_[current_].name + "\" has no item \"" + title + "\"";
        return false;
    }
    // The index is taken before erase invalidates the iterator. One position is kept at a time: a
    // second call before the next addItem overwrites it.
    replacing_ = static_cast<std::size_t>(it - items.begin());
    items.erase(it);
    return true;
}

bool ProgramGroups::deleteGroup(const std::string& name, std::string& error) {
    int index = find(name);
    if (index < 0) {
        error = "there is no group \"" + name + "\"";
        return false;
    }
    groups_.erase(groups_.begin() + index);
    // Later groups move down by one. With three groups and the last current (2), deleting the
    // first makes it 1, the same group. Deleting the current group falls back to the first one
    // left, or to -1.
    if (current_ == index) {
        current_ = groups_.empty() ? -1 : 0;
        replacing_.reset();
    } else if (current_ > index) {
        --current_;
    }
    return true;
}

bool ProgramGroups::showGroup(const std::string& name, std::string& error) {
    int index = find(name);
    if (index < 0) {
        error = "there is no group \"" + name + "\"";
        return false;
    }
    // Showing the group that is already current keeps the position for its next item.
    if (current_ != index) replacing_.reset();
    current_ = index;
    return true;
}

bool ProgramGroups::adopt(ProgramGroup group) {
    if (find(group.name) >= 0 || fileOwner(group.fileName)) return false;
    groups_.push_back(std::move(group));
    // The first group adopted becomes current; further ones leave the choice alone.
    if (current_ < 0) current_ = 0;
    return true;
}

}  // namespace progman
