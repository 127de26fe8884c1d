#include "DdeServer.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "win/windows.h"

namespace progman {

namespace {

constexpr const char* kService = "PROGMAN";

bool namesUs(ATOM atom) {
    if (atom == 0) return true;
    char name[256];
    return GlobalGetAtomName(atom, name, sizeof name) > 0 && lstrcmpi(name, kService) == 0;
}

// The command text of an EXECUTE block: up to its first zero byte, never past its end.
std::string commandText(HGLOBAL block) {
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    std::string text =
        bytes ? std::string(bytes, strnlen(bytes, GlobalSize(block))) : std::string();
    GlobalUnlock(block);
    return text;
}

}  // namespace

bool DdeServer::handle(HWND self, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND client = wParam;
    switch (message) {
        case WM_DDE_INITIATE: initiate(self, client, lParam); return true;
        case WM_DDE_EXECUTE: execute(self, client, HIWORD(lParam)); return true;
        case WM_DDE_TERMINATE:
            if (partners_.erase(client)) PostMessage(client, WM_DDE_TERMINATE, self, 0);
            return true;
        case WM_DDE_REQUEST:
        case WM_DDE_ADVISE:
        case WM_DDE_UNADVISE:
        case WM_DDE_POKE:
            // Not offered: the item atom goes back with the refusal, as the protocol asks.
            if (!PostMessage(client, WM_DDE_ACK, self, MAKELONG(0, HIWORD(lParam))))
                GlobalDeleteAtom(HIWORD(lParam));
            if (message == WM_DDE_POKE || message == WM_DDE_ADVISE) GlobalFree(LOWORD(lParam));
            return true;
        case WM_DDE_ACK:
        case WM_DDE_DATA: return true;  // Program Manager asks nothing of anyone
        default: return false;
    }
}

void DdeServer::initiate(HWND self, HWND client, LPARAM lParam) {
    if (!IsWindow(client) || client == self) return;
    if (!namesUs(LOWORD(lParam)) || !namesUs(HIWORD(lParam))) return;
    partners_.insert(client);
    SendMessage(client, WM_DDE_ACK, self,
                MAKELONG(GlobalAddAtom(kService), GlobalAddAtom(kService)));
}

void DdeServer::execute(HWND self, HWND client, HGLOBAL commands) {
    WORD status = 0;
    bool exiting = false;
    if (!partners_.count(client)) {
        std::fprintf(
            stderr,
            "progman: an execute from a window that has no conversation with Program Manager\n");
    } else {
        ProgramManager::Outcome outcome = manager_.execute(commandText(commands));
        if (outcome.ok) status = DDE_FACK;
        else
            std::fprintf(stderr, "progman: refused \"%s\": %s\n", commandText(commands).c_str(),
                         outcome.error.c_str());
        for (const std::string& problem : manager_.takeProblems())
            std::fprintf(stderr, "progman: %s\n", problem.c_str());
        exiting = outcome.exitRequested;
    }
    PostMessage(client, WM_DDE_ACK, self, MAKELONG(status, commands));
    if (exiting && exitRequested) exitRequested();
}

void DdeServer::terminateAll(HWND self) {
    for (HWND client : partners_) PostMessage(client, WM_DDE_TERMINATE, self, 0);
    partners_.clear();
}

}  // namespace progman
