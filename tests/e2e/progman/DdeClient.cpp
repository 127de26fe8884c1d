// A DDE client of Program Manager that behaves as the installer's does: a hidden window of
// class "DDEClient" that starts the conversation when it is created (broadcasting an INITIATE,
// starting PROGMAN and broadcasting again when nobody answers), turns each command into one
// acknowledged execute, and ends the conversation when it is destroyed.
//
//   progman-client SCRIPT DESTDIR     the group and items of SCRIPT's [progman] section, as the
//                                     installer creates them after installing into DESTDIR
//   progman-client --execute TEXT     one execute of TEXT
//
// It prints one line per command ("CreateGroup 1", "AddItem 2 1", "Execute 0": the command's
// acknowledgement), then "result N" with the result of the whole, and exits 0.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "win/windows.h"

namespace {

constexpr int kServerWord = 0;
// How long an execute waits for its acknowledgement, which the installer's design leaves open.
constexpr DWORD kAckLimitMs = 10000;
constexpr DWORD kTerminateWaitMs = 3000;

HWND serverOf(HWND client) { return GetWindowWord(client, kServerWord); }

LRESULT initiate(HWND hwnd, LPARAM lParam) {
    LRESULT created = DefWindowProc(hwnd, WM_NCCREATE, 0, lParam);
    if (!created) return created;
    const auto* cs = FromFarPtr<CREATESTRUCT>(lParam);
    auto atoms = static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(cs->lpCreateParams));
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, hwnd, atoms);
    if (!serverOf(hwnd)) {
        char application[100];
        GlobalGetAtomName(LOWORD(atoms), application, sizeof application);
        WinExec(application, SW_RESTORE);
        SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, hwnd, atoms);
    }
    return created;
}

LRESULT forwardExecute(HWND hwnd, LPARAM lParam) {
    HWND server = serverOf(hwnd);
    if (!server) return 0;
    PostMessage(server, WM_DDE_EXECUTE, hwnd, lParam);
    MSG msg;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < kAckLimitMs) {
        if (PeekMessage(&msg, hwnd, WM_DDE_ACK, WM_DDE_ACK, PM_REMOVE)) {
            return (LOWORD(msg.lParam) & DDE_FACK) ? 1 : 0;
        }
    }
    return 0;
}

void endConversation(HWND hwnd) {
    HWND server = serverOf(hwnd);
    if (!server) return;
    PostMessage(server, WM_DDE_TERMINATE, hwnd, 0);
    SetWindowWord(hwnd, kServerWord, 0);
    MSG msg;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < kTerminateWaitMs) {
        if (PeekMessage(&msg, hwnd, WM_DDE_TERMINATE, WM_DDE_TERMINATE, PM_REMOVE)) return;
    }
    std::printf("no terminate came back\n");
}

LRESULT CLIENTWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: return initiate(hwnd, lParam);
        case WM_DDE_ACK:
            if (!serverOf(hwnd)) SetWindowWord(hwnd, kServerWord, wParam);
            else PostMessage(wParam, WM_DDE_TERMINATE, hwnd, 0);
            return 0;
        case WM_DDE_EXECUTE: return forwardExecute(hwnd, lParam);
        case WM_DDE_DATA:
            if (wParam != serverOf(hwnd)) {
                if (HIWORD(lParam)) GlobalFree(HIWORD(lParam));
                GlobalDeleteAtom(LOWORD(lParam));
            }
            return 0;
        case WM_DDE_TERMINATE:
            if (HWND server = serverOf(hwnd)) {
                PostMessage(server, WM_DDE_TERMINATE, hwnd, 0);
                SetWindowWord(hwnd, kServerWord, 0);
            }
            return 0;
        case WM_DESTROY: endConversation(hwnd); return 0;
        default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

WORD SendDdeCommand(HWND client, const std::string& text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    LRESULT answer = SendMessage(client, WM_DDE_EXECUTE, 0, MAKELONG(0, block));
    GlobalFree(block);
    return answer ? 1 : 0;
}

HWND createClient(HINSTANCE instance) {
    ATOM application = GlobalAddAtom("PROGMAN");
    ATOM topic = GlobalAddAtom("PROGMAN");
    auto param = reinterpret_cast<void*>(
        static_cast<std::uintptr_t>(static_cast<DWORD>(MAKELONG(application, topic))));
    HWND client = CreateWindow("DDEClient", "", 0, 0, 0, 0, 0, 0, 0, instance, param);
    GlobalDeleteAtom(application);
    GlobalDeleteAtom(topic);
    return client;
}

std::string profile(const char* key, const char* fallback, const char* script) {
    char value[128];
    GetPrivateProfileString("progman", key, fallback, value, sizeof value, script);
    return value;
}

WORD CreateProgmanItems(HINSTANCE instance, const std::string& destination, const char* script) {
    HWND client = createClient(instance);
    if (!client) return 0;
    HWND programManager = FindWindow("PROGMAN", nullptr);
    if (programManager) {
        ShowWindow(programManager, SW_RESTORE);
        EnableWindow(programManager, FALSE);
    }
    std::string group = profile("group", "Windows Applications", script);
    std::string file = profile("groupfile", "windowsa.grp", script);
    std::string command =
        file.empty() ? "[CreateGroup(" + group + ")]" : "[CreateGroup(" + group + "," + file + ")]";
    std::printf("CreateGroup %d\n", SendDdeCommand(client, command));
    WORD result = 1;
    for (int n = 1; result != 0 && n < 20; ++n) {
        std::string number = std::to_string(n);
        std::string exec = profile(("exec" + number).c_str(), "", script);
        if (exec.empty()) break;
        std::string line = (destination + exec).substr(0, 127);
        std::string title = profile(("description" + number).c_str(), "Program", script);
        std::string icon = profile(("icon" + number).c_str(), "", script);
        if (!icon.empty()) icon = destination + icon;
        result = SendDdeCommand(client, "[AddItem(" + line + "," + title + "," + icon + ",0)]");
        std::printf("AddItem %d %d\n", n, result);
    }
    DestroyWindow(client);
    if (programManager) EnableWindow(programManager, TRUE);
    return result;
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = CLIENTWNDPROC;
    wc.cbWndExtra = 2;
    wc.hInstance = instance;
    wc.lpszClassName = "DDEClient";
    if (!RegisterClass(&wc)) return 1;
    std::string line = commandLine;
    const std::string option = "--execute ";
    WORD result = 0;
    if (line.rfind(option, 0) == 0) {
        std::string text = line.substr(option.size());
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
            text = text.substr(1, text.size() - 2);
        HWND client = createClient(instance);
        if (client) {
            result = SendDdeCommand(client, text);
            std::printf("Execute %d\n", result);
            DestroyWindow(client);
        }
    } else {
        std::size_t blank = line.find(' ');
        if (blank == std::string::npos) {
            std::fprintf(stderr,
                         "usage: progman-client SCRIPT DESTDIR | progman-client --execute TEXT\n");
            return 2;
        }
        std::string script = line.substr(0, blank);
        result = CreateProgmanItems(instance, line.substr(blank + 1), script.c_str());
    }
    std::printf("result %d\n", result);
    std::fflush(stdout);
    return 0;
}
