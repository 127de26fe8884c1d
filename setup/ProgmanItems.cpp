#include "ProgmanItems.h"

#include <optional>
#include <string>

#include "DdeArgument.h"
#include "DdeClient.h"
#include "Incomplete.h"
#include "PathLimits.h"
#include "SetupScript.h"

namespace setup {

namespace {

HWND beginConversation(HINSTANCE instance) {
    ATOM application = GlobalAddAtom("PROGMAN");
    ATOM topic = GlobalAddAtom("PROGMAN");
    void* names = reinterpret_cast<void*>(
        static_cast<std::uintptr_t>(static_cast<DWORD>(MAKELONG(application, topic))));
    HWND client = CreateWindow("DDEClient", "", 0, 0, 0, 0, 0, 0, 0, instance, names);
    GlobalDeleteAtom(application);
    GlobalDeleteAtom(topic);
    return client;
}

// The arguments of one command, each written as Program Manager reads it back. A value that
// cannot be written so is refused with a message naming its key, and the command is not sent.
class Arguments {
public:
    bool add(const std::string& value, const std::string& key) {
        std::optional<std::string> argument = ddeArgument(value);
        if (!argument) {
            std::string caption = "[progman] " + key;
            MessageBox(0, "Value cannot be given to Program Manager!", caption.c_str(),
                       MB_OK | MB_ICONSTOP);
            refused_ = true;
            return false;
        }
        text_ += (text_.empty() ? "" : ",") + *argument;
        return true;
    }
    void addNumber(int number) { text_ += (text_.empty() ? "" : ",") + std::to_string(number); }
    bool refused() const { return refused_; }
    std::string command(const char* name) const {
        return "[" + std::string(name) + "(" + text_ + ")]";
    }

private:
    std::string text_;
    bool refused_ = false;
};

std::string numberedKey(const char* stem, int n) { return stem + std::to_string(n); }

// True when Program Manager made the group (or made it current).
bool createGroup(HWND client, const SetupScript& script) {
    std::string group = script.group();
    std::string file = script.groupFile();
    std::string categories = script.groupCategories();
    Arguments arguments;
    arguments.add(group, "group");
    if (!file.empty() || !categories.empty()) arguments.add(file, "groupfile");
    if (!categories.empty()) arguments.add(categories, "categories");
    bool made =
        !arguments.refused() && SendDdeCommand(client, arguments.command("CreateGroup").c_str());
    if (!made) recordNotInstalled("group " + group);
    return made;
}

// Item n's icon path, empty for none. One too long for a command's argument is left out, and
// the user told.
std::string iconPath(const SetupScript& script, int n, const std::string& destDir) {
    PathValue icon = script.itemIcon(n);
    if (icon.text.empty()) return "";
    std::string path = destDir + icon.text;
    if (icon.tooLong || path.size() > static_cast<std::size_t>(SetupScript::kProgmanText)) {
        reportTooLong(0, path, MB_OK | MB_ICONEXCLAMATION);
        return "";
    }
    return path;
}

// Sends item n, unless one of its values cannot be carried. 1 when Program Manager made it.
WORD addItem(HWND client, const SetupScript& script, int n, const std::string& line,
             const std::string& destination) {
    std::string title = script.itemTitle(n);
    Arguments arguments;
    arguments.add(line, numberedKey("exec", n));
    arguments.add(title, numberedKey("description", n));
    arguments.add(iconPath(script, n, destination), numberedKey("icon", n));
    arguments.addNumber(0);
    if (arguments.refused()) {
        recordNotInstalled("item " + title);
        return 1;  // refused here, not by Program Manager: the next items may still go
    }
    WORD result = SendDdeCommand(client, arguments.command("AddItem").c_str());
    if (result == 0) recordNotInstalled("item " + title);
    return result;
}

}  // namespace

WORD CreateProgmanItems(HINSTANCE instance, LPCSTR destDir, LPCSTR scriptPath) {
    SetupScript script(scriptPath);
    HWND client = beginConversation(instance);
    if (!client) {
        recordNotInstalled("group " + script.group());
        return 0;
    }
    HWND progman = FindWindow("PROGMAN", nullptr);
    if (progman) {
        ShowWindow(progman, SW_RESTORE);
        EnableWindow(progman, FALSE);
    }
    // Items sent after a group that was not made would go into whichever group is current.
    bool grouped = createGroup(client, script);

    const std::string destination = destDir;
    const int room = SetupScript::kProgmanText - static_cast<int>(destination.size());
    WORD result = 1;
    for (int n = 1; n <= SetupScript::kMaxItems; ++n) {
        std::string command = script.itemCommand(n, room);
        if (command.empty()) break;
        if (!grouped || result == 0) {
            recordNotInstalled("item " + script.itemTitle(n));
            continue;
        }
        result = addItem(client, script, n, destination + command, destination);
    }
    DestroyWindow(client);
    if (progman) EnableWindow(progman, TRUE);
    return result;
}

}  // namespace setup
