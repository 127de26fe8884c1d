#include "ViewerDdeServer.h"

#include <cstdio>
#include <cstring>

#include "win/windows.h"

namespace help {

namespace {

// The command text of an EXECUTE block: up to its first zero byte, never past its end.
std::string commandText(HGLOBAL block) {
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    std::string text =
        bytes ? std::string(bytes, strnlen(bytes, GlobalSize(block))) : std::string();
    GlobalUnlock(block);
    return text;
}

// A DATA block of text that answers a REQUEST and is the receiver's to free.
HGLOBAL dataBlock(const std::string& text) {
    constexpr std::size_t kHeader = 4;  // the flags word and the format word
    HGLOBAL block =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(kHeader + text.size() + 1));
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    if (!bytes) {
        if (block) GlobalFree(block);
        return 0;
    }
    WORD flags = DDE_FREQUESTED | DDE_FRELEASE;
    WORD format = helpengine::kTextFormat;
    std::memcpy(bytes, &flags, 2);
    std::memcpy(bytes + 2, &format, 2);
    std::memcpy(bytes + kHeader, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    return block;
}

}  // namespace

bool ViewerDdeServer::names(ATOM atom, const char* wanted) const {
    if (atom == 0) return true;
    char name[256];
    // Atoms match without regard to case, and so do DOS paths.
    return GlobalGetAtomName(atom, name, sizeof name) > 0 && lstrcmpi(name, wanted) == 0;
}

bool ViewerDdeServer::handle(HWND self, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND client = wParam;
    switch (message) {
        case WM_DDE_INITIATE: initiate(self, client, lParam); return true;
        case WM_DDE_EXECUTE: execute(self, client, HIWORD(lParam)); return true;
        case WM_DDE_REQUEST: request(self, client, LOWORD(lParam), HIWORD(lParam)); return true;
        case WM_DDE_TERMINATE:
            if (partners_.erase(client)) PostMessage(client, WM_DDE_TERMINATE, self, 0);
            return true;
        case WM_DDE_ADVISE:
        case WM_DDE_UNADVISE:
        case WM_DDE_POKE:
            if (!PostMessage(client, WM_DDE_ACK, self, MAKELONG(0, HIWORD(lParam))))
                GlobalDeleteAtom(HIWORD(lParam));
            if (message != WM_DDE_UNADVISE) GlobalFree(LOWORD(lParam));
            return true;
        case WM_DDE_ACK:
        case WM_DDE_DATA: return true;  // the viewer asks nothing of anyone
        default: return false;
    }
}

void ViewerDdeServer::initiate(HWND self, HWND client, LPARAM lParam) {
    if (!IsWindow(client) || client == self) return;
    if (!names(LOWORD(lParam), helpengine::kService) || !names(HIWORD(lParam), fileName_.c_str()))
        return;
    partners_.insert(client);
    SendMessage(client, WM_DDE_ACK, self,
                MAKELONG(GlobalAddAtom(helpengine::kService), GlobalAddAtom(fileName_.c_str())));
}

void ViewerDdeServer::execute(HWND self, HWND client, HGLOBAL commands) {
    WORD status = 0;
    if (!partners_.count(client)) {
        std::fprintf(
            stderr, "winhelp: an execute from a window that has no conversation with the viewer\n");
    } else if (std::optional<helpengine::HelpRequest> request =
                   helpengine::parseCommand(commandText(commands))) {
        if (carryOut && carryOut(*request)) status = DDE_FACK;
    } else {
        std::fprintf(stderr, "winhelp: refused the command \"%s\"\n",
                     commandText(commands).c_str());
    }
    PostMessage(client, WM_DDE_ACK, self, MAKELONG(status, commands));
}

void ViewerDdeServer::request(HWND self, HWND client, WORD format, ATOM item) {
    if (partners_.count(client) && format == helpengine::kTextFormat &&
        names(item, helpengine::kTopicItem) && item != 0 && topicText) {
        if (HGLOBAL block = dataBlock(topicText())) {
            if (PostMessage(client, WM_DDE_DATA, self, MAKELONG(block, item))) return;
            GlobalFree(block);
        }
    }
    if (!PostMessage(client, WM_DDE_ACK, self, MAKELONG(0, item))) GlobalDeleteAtom(item);
}

void ViewerDdeServer::terminateAll(HWND self) {
    for (HWND client : partners_) PostMessage(client, WM_DDE_TERMINATE, self, 0);
    partners_.clear();
}

}  // namespace help
