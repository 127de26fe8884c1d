#include "DdeClient.h"

namespace setup {

namespace {

// The initiation is under way: acknowledgements now answer it, and the names they carry are
// this program's to release.
bool initiating = false;

HWND serverOf(HWND hwnd) { return GetWindowWord(hwnd, kServerWord); }
void setServer(HWND hwnd, HWND server) { SetWindowWord(hwnd, kServerWord, server); }

void initiate(HWND hwnd, LPARAM names) {
    initiating = true;
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, hwnd, names);
    initiating = false;
}

LRESULT onCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    LRESULT created = DefWindowProc(hwnd, WM_NCCREATE, wParam, lParam);
    if (!created) return created;
    const CREATESTRUCT* create = FromFarPtr<CREATESTRUCT>(lParam);
    LPARAM names =
        create ? static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(create->lpCreateParams)) : 0;
    initiate(hwnd, names);
    if (serverOf(hwnd) == 0) {
        char program[100];
        GlobalGetAtomName(LOWORD(names), program, sizeof program);
        WinExec(program, SW_RESTORE);
        initiate(hwnd, names);
    }
    return created;
}

void onAck(HWND hwnd, HWND sender, LPARAM lParam) {
    if (initiating) {
        GlobalDeleteAtom(LOWORD(lParam));
        GlobalDeleteAtom(HIWORD(lParam));
    }
    if (serverOf(hwnd) == 0) {
        setServer(hwnd, sender);
    } else {
        PostMessage(sender, WM_DDE_TERMINATE, hwnd, 0);
    }
}

// Posts the execute and takes only acknowledgements from the queue, nothing else meanwhile,
// until the one that returns the execute's commands. One for earlier commands (answered after
// their time was up) is passed over.
LRESULT onExecute(HWND hwnd, LPARAM lParam) {
    HWND server = serverOf(hwnd);
    if (server == 0 || !PostMessage(server, WM_DDE_EXECUTE, hwnd, lParam)) return 0;
    DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < kAckTimeLimitMs) {
        if (!PeekMessage(&msg, hwnd, WM_DDE_ACK, WM_DDE_ACK, PM_REMOVE)) continue;
        if (HIWORD(msg.lParam) == HIWORD(lParam)) return (LOWORD(msg.lParam) & DDE_FACK) ? 1 : 0;
    }
    return 0;
}

// Data the installer never asks for. A message carries its memory in the low word and the
// item's name in the high word; what a stranger sends is released here.
void onData(HWND hwnd, HWND sender, LPARAM lParam) {
    if (sender == serverOf(hwnd)) return;
    if (LOWORD(lParam) != 0) GlobalFree(LOWORD(lParam));
    GlobalDeleteAtom(HIWORD(lParam));
}

void onTerminate(HWND hwnd) {
    HWND server = serverOf(hwnd);
    if (server == 0) return;
    PostMessage(server, WM_DDE_TERMINATE, hwnd, 0);
    setServer(hwnd, 0);
}

void onDestroy(HWND hwnd) {
    HWND server = serverOf(hwnd);
    if (server == 0) return;
    PostMessage(server, WM_DDE_TERMINATE, hwnd, 0);
    setServer(hwnd, 0);
    DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < kTerminateWaitMs) {
        if (PeekMessage(&msg, hwnd, WM_DDE_TERMINATE, WM_DDE_TERMINATE, PM_REMOVE)) return;
    }
}

}  // namespace

LRESULT CLIENTWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: return onCreate(hwnd, wParam, lParam);
        case WM_DDE_ACK: onAck(hwnd, wParam, lParam); return 0;
        case WM_DDE_EXECUTE: return onExecute(hwnd, lParam);
        case WM_DDE_DATA: onData(hwnd, wParam, lParam); return 0;
        case WM_DDE_TERMINATE: onTerminate(hwnd); return 0;
        case WM_DESTROY: onDestroy(hwnd); return 0;
        default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

WORD SendDdeCommand(HWND client, LPCSTR command) {
    DWORD size = static_cast<DWORD>(lstrlen(command)) + 1;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    if (!memory) return 0;
    char* text = static_cast<char*>(GlobalLock(memory));
    lstrcpy(text, command);
    GlobalUnlock(memory);
    LRESULT answer = SendMessage(client, WM_DDE_EXECUTE, 0, MAKELPARAM(0, memory));
    GlobalFree(memory);
    return answer ? 1 : 0;
}

}  // namespace setup
