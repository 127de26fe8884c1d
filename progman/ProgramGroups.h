// Program Manager's groups and their items, and the rules of the commands that change them.
//
// Names match without regard to case. A group's file is a plain DOS file name (at most eight
// letters, digits, '_' or '-', and an extension of at most three) in the Windows directory,
// and no two groups share one, nor its name before the extension. Texts may not hold control
// characters and are at most kMaxText characters (Windows-1252's undefined bytes count as control
// characters). An operation that breaks a rule changes nothing and says why.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace progman {

constexpr std::size_t kMaxText = 255;

struct ProgramItem {
    unsigned id = 0;  // unique within its group for good: names its desktop entry
    std::string title;
    std::string commandLine;  // DOS command line
    std::string directory;    // DOS directory the program starts in
    std::string iconPath;     // DOS path of its icon (a BMP), empty for none
    int iconIndex = 0;
    bool operator==(const ProgramItem&) const = default;
};

struct ProgramGroup {
    std::string name;
    std::string fileName;    // "WINDOWSA.GRP", in the Windows directory
    std::string categories;  // of its desktop entries ("Education;Geography;"), empty: the default
    std::vector<ProgramItem> items;
    unsigned nextItemId = 1;
    bool operator==(const ProgramGroup&) const = default;
};

// What AddItem is given, past the command line (all optional).
struct ItemArguments {
    std::string commandLine;
    std::optional<std::string> title;
    std::string iconPath;
    int iconIndex = 0;
    std::optional<std::string> directory;
};

class ProgramGroups {
public:
    const std::vector<ProgramGroup>& groups() const { return groups_; }
    // The group that AddItem, DeleteItem and ReplaceItem work on; -1 when there is none.
    int current() const { return current_; }
    int find(const std::string& name) const;

    // Creates the group (its file named `fileName`, or one made from its name), or makes an
    // existing one current; `categories`, when given, become its menu categories. The group's
    // index, or -1 with `error` set.
    int createGroup(const std::string& name, const std::optional<std::string>& fileName,
                    std::string& error,
                    const std::optional<std::string>& categories = std::nullopt);
    // Adds an item to the current group (where ReplaceItem took one out, else at the end).
    bool addItem(const ItemArguments& item, std::string& error);
    bool deleteItem(const std::string& title, std::string& error);
    // Takes the item out; the next AddItem to this group goes in its place.
    bool replaceItem(const std::string& title, std::string& error);
    bool deleteGroup(const std::string& name, std::string& error);
    bool showGroup(const std::string& name, std::string& error);

    // For loading: a group read from its file, taken as it is (its rules were checked when it
    // was made); false when its name or file is already taken.
    bool adopt(ProgramGroup group);

private:
    std::string unusedFileName(const std::string& groupName) const;
    const ProgramGroup* fileOwner(
        const std::string& fileName) const;  // the group whose file clashes

    std::vector<ProgramGroup> groups_;
    int current_ = -1;
    std::optional<std::size_t> replacing_;  // where the next item of the current group goes
};

// Checks a text given to a command: not empty (unless `mayBeEmpty`), not too long, no control
// characters. False with `error` naming `what`.
bool acceptableText(const std::string& text, const char* what, bool mayBeEmpty, std::string& error);
// "windowsa.grp" as the Windows directory's "WINDOWSA.GRP"; nullopt for anything but a plain
// DOS file name.
std::optional<std::string> groupFileName(const std::string& given);

}  // namespace progman
