// The other program of the two-program tests: one top-level window of class "BusPeer" with the
// title given on the command line, answering DDE as a small server for application "Peer",
// topic "Test". It writes what it receives to standard output, one line each, so that a test
// can see what crossed:
//
//   initiate APP TOPIC APPATOM TOPICATOM    (names and this program's atom numbers, hex)
//   execute TEXT HANDLE                     (the commands and this program's block)
//   poke ITEM TEXT
//
// Executes: "[ok]" is acknowledged positively, "[slow]" after a second, "[die]" ends the
// program at once, anything else negatively. A poke is answered with a DATA message carrying
// the same item and text. WM_USER + 1 (sent) returns 2 * wParam + LOWORD(lParam); WM_USER + 2
// ends the program while the sender waits; WM_USER + 4 returns 1 when the window is enabled
// plus 2 when it is visible. "--slow-terminate MS" waits MS of real time before answering a
// WM_DDE_TERMINATE; it must come first.
//
// "--find" makes it the other end instead: it broadcasts an INITIATE for Peer/Test, prints
// "found APP TOPIC" with the names the first answer gave, or "none", and ends (0 when found).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "win/windows.h"

namespace {

int slowTerminateMs = 0;

std::string nameOf(ATOM atom) {
    char name[256];
    UINT n = GlobalGetAtomName(atom, name, sizeof name);
    return n ? std::string(name, n) : std::string("-");
}

std::string textOf(HGLOBAL block) {
    const char* text = static_cast<const char*>(GlobalLock(block));
    std::string out = text ? std::string(text, strnlen(text, GlobalSize(block))) : std::string();
    GlobalUnlock(block);
    return out;
}

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void initiate(HWND hwnd, HWND client, LPARAM lParam) {
    ATOM app = LOWORD(lParam), topic = HIWORD(lParam);
    char line[600];
    std::snprintf(line, sizeof line, "initiate %s %s %04X %04X", nameOf(app).c_str(),
                  nameOf(topic).c_str(), app, topic);
    say(line);
    bool appMatches = app == 0 || lstrcmpi(nameOf(app).c_str(), "Peer") == 0;
    bool topicMatches = topic == 0 || lstrcmpi(nameOf(topic).c_str(), "Test") == 0;
    if (!appMatches || !topicMatches) return;
    SendMessage(client, WM_DDE_ACK, hwnd, MAKELONG(GlobalAddAtom("Peer"), GlobalAddAtom("Test")));
}

void execute(HWND hwnd, HWND client, LPARAM lParam) {
    HGLOBAL commands = HIWORD(lParam);
    std::string text = textOf(commands);
    char line[600];
    std::snprintf(line, sizeof line, "execute %s %04X", text.c_str(), commands);
    say(line);
    if (text == "[die]") _exit(3);
    if (text == "[slow]") std::this_thread::sleep_for(std::chrono::seconds(1));
    WORD status = text == "[ok]" || text == "[slow]" ? DDE_FACK : 0;
    PostMessage(client, WM_DDE_ACK, hwnd, MAKELONG(status, commands));
}

void poke(HWND hwnd, HWND client, LPARAM lParam) {
    HGLOBAL data = LOWORD(lParam);
    ATOM item = HIWORD(lParam);
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(data));
    DWORD size = GlobalSize(data);
    std::string text =
        bytes && size > 2 ? std::string(reinterpret_cast<const char*>(bytes) + 2, size - 2) : "";
    GlobalUnlock(data);
    say("poke " + nameOf(item) + " " + text.c_str());
    PostMessage(client, WM_DDE_ACK, hwnd, MAKELONG(DDE_FACK, GlobalAddAtom(nameOf(item).c_str())));
    GlobalFree(data);
    HGLOBAL answer =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 3));
    BYTE* out = static_cast<BYTE*>(GlobalLock(answer));
    WORD flags = DDE_FRELEASE;
    std::memcpy(out, &flags, 2);
    std::memcpy(out + 2, text.c_str(), text.size() + 1);
    GlobalUnlock(answer);
    PostMessage(client, WM_DDE_DATA, hwnd, MAKELONG(answer, item));
}

LRESULT peerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DDE_INITIATE: initiate(hwnd, wParam, lParam); return 0;
        case WM_DDE_EXECUTE: execute(hwnd, wParam, lParam); return 0;
        case WM_DDE_POKE: poke(hwnd, wParam, lParam); return 0;
        case WM_DDE_TERMINATE:
            if (slowTerminateMs)
                std::this_thread::sleep_for(std::chrono::milliseconds(slowTerminateMs));
            PostMessage(wParam, WM_DDE_TERMINATE, hwnd, 0);
            return 0;
        case WM_USER + 1: return 2 * wParam + LOWORD(lParam);
        case WM_USER + 2: _exit(4);
        case WM_USER + 4: return (IsWindowEnabled(hwnd) ? 1 : 0) + (IsWindowVisible(hwnd) ? 2 : 0);
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

HWND answeredBy = 0;
std::string answer;

LRESULT finderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DDE_ACK) {
        if (!answeredBy) {
            answeredBy = wParam;
            answer = nameOf(LOWORD(lParam)) + " " + nameOf(HIWORD(lParam));
        }
        GlobalDeleteAtom(LOWORD(lParam));
        GlobalDeleteAtom(HIWORD(lParam));
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int find(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.lpfnWndProc = finderProc;
    wc.hInstance = instance;
    wc.lpszClassName = "BusFinder";
    if (!RegisterClass(&wc)) return 2;
    HWND hwnd = CreateWindow("BusFinder", "Finder", 0, 0, 0, 0, 0, 0, 0, instance, nullptr);
    ATOM app = GlobalAddAtom("Peer");
    ATOM topic = GlobalAddAtom("Test");
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, hwnd, MAKELONG(app, topic));
    GlobalDeleteAtom(app);
    GlobalDeleteAtom(topic);
    if (!answeredBy) {
        say("none");
        return 1;
    }
    PostMessage(answeredBy, WM_DDE_TERMINATE, hwnd, 0);
    say("found " + answer);
    return 0;
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    std::string title = commandLine;
    if (title == "--find") return find(instance);
    const std::string option = "--slow-terminate ";
    if (title.rfind(option, 0) == 0) {
        char* end = nullptr;
        slowTerminateMs = static_cast<int>(std::strtol(title.c_str() + option.size(), &end, 10));
        title.erase(0, static_cast<std::size_t>(end - title.c_str()));
        title.erase(0, title.find_first_not_of(' '));
    }
    if (title.empty()) title = "Peer";
    // Atoms of its own first, so that its numbers for the names it is sent differ from the
    // sender's.
    for (int i = 0; i < 20; ++i) GlobalAddAtom(("PeerFiller" + std::to_string(i)).c_str());
    WNDCLASS wc{};
    wc.lpfnWndProc = peerProc;
    wc.hInstance = instance;
    wc.lpszClassName = "BusPeer";
    if (!RegisterClass(&wc)) return 1;
    HWND hwnd = CreateWindow("BusPeer", title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0,
                             instance, nullptr);
    if (!hwnd) return 1;
    ShowWindow(hwnd, SW_SHOW);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}
