#include "ProgmanItems.h"

#include <string>

#include "DdeClient.h"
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

void createGroup(HWND client, const SetupScript& script) {
    std::string group = script.group();
    std::string file = script.groupFile();
    char command[WSPRINTF_LIMIT];
    if (file.empty()) {
        wsprintf(command, "[CreateGroup(%s)]", group.c_str());
    } else {
        wsprintf(command, "[CreateGroup(%s,%s)]", group.c_str(), file.c_str());
    }
    SendDdeCommand(client, command);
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

}  // namespace

WORD CreateProgmanItems(HINSTANCE instance, LPCSTR destDir, LPCSTR scriptPath) {
    HWND client = beginConversation(instance);
    if (!client) return 0;
    HWND progman = FindWindow("PROGMAN", nullptr);
    if (progman) {
        ShowWindow(progman, SW_RESTORE);
        EnableWindow(progman, FALSE);
    }
    SetupScript script(scriptPath);
    createGroup(client, script);

    const std::string destination = destDir;
    const int room = SetupScript::kProgmanText - static_cast<int>(destination.size());
    WORD result = 1;
    for (int n = 1; result != 0 && n <= SetupScript::kMaxItems; ++n) {
        std::string command = script.itemCommand(n, room);
        if (command.empty()) break;
        std::string line = destination + command;
        std::string title = script.itemTitle(n);
        std::string icon = iconPath(script, n, destination);
        char item[WSPRINTF_LIMIT];
        wsprintf(item, "[AddItem(%s,%s,%s,0)]", line.c_str(), title.c_str(), icon.c_str());
        result = SendDdeCommand(client, item);
    }
    DestroyWindow(client);
    if (progman) EnableWindow(progman, TRUE);
    return result;
}

}  // namespace setup
