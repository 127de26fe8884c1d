#include "help/HelpConversation.h"

#include <cstring>

#include "vandomar/WindowObject.h"
#include "win/dde.h"
#include "win/kernel.h"
#include "win/user.h"

namespace helpengine {

namespace {

constexpr const char* kClientClass = "WinHelpClient";

// What the client window learns while the conversation runs; it lives on WinHelp's stack.
struct Conversation {
    HWND server = 0;
    bool acknowledged = false;
    WORD status = 0;
    bool terminated = false;
};

LRESULT clientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Conversation* talk = win::windowObject<Conversation>(hwnd);
    if (!talk) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_DDE_ACK:
            if (!talk->server) {
                // The answer to the INITIATE: its atoms are ours to delete.
                talk->server = wParam;
                GlobalDeleteAtom(LOWORD(lParam));
                GlobalDeleteAtom(HIWORD(lParam));
            } else if (wParam != talk->server) {
                GlobalDeleteAtom(LOWORD(lParam));
                GlobalDeleteAtom(HIWORD(lParam));
                PostMessage(wParam, WM_DDE_TERMINATE, hwnd, 0);
            } else {
                talk->acknowledged = true;
                talk->status = LOWORD(lParam);
                if (HIWORD(lParam)) GlobalFree(HIWORD(lParam));
            }
            return 0;
        case WM_DDE_TERMINATE:
            if (wParam == talk->server) talk->terminated = true;
            return 0;
        default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

bool registerClient() {
    WNDCLASS existing;
    if (GetClassInfo(0, kClientClass, &existing)) return true;
    WNDCLASS wc{};
    wc.lpfnWndProc = clientProc;
    wc.lpszClassName = kClientClass;
    return RegisterClass(&wc) != 0;
}

// Dispatches DDE messages (a viewer in this very program has its own to handle) until `done`
// holds or `limitMs` pass.
template <typename Done>
bool pumpUntil(Done done, unsigned limitMs) {
    DWORD start = GetTickCount();
    MSG msg;
    while (!done()) {
        if (GetTickCount() - start >= limitMs) return false;
        if (PeekMessage(&msg, 0, WM_DDE_FIRST, WM_DDE_LAST, PM_REMOVE)) DispatchMessage(&msg);
    }
    return true;
}

HGLOBAL commandBlock(const std::string& text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
    if (void* bytes = GlobalLock(block)) {
        std::memcpy(bytes, text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        return block;
    }
    if (block) GlobalFree(block);
    return 0;
}

ViewerAnswer execute(HWND client, Conversation& talk, const HelpRequest& request) {
    HGLOBAL block = commandBlock(commandText(request));
    if (!block) return ViewerAnswer::Refused;
    if (!PostMessage(talk.server, WM_DDE_EXECUTE, client, MAKELONG(0, block))) {
        GlobalFree(block);
        return ViewerAnswer::Refused;
    }
    // A viewer told to quit may be gone by the time its acknowledgement is read: the window's
    // end is the answer only once nothing it sent before it went is still waiting in the queue.
    auto gone = [&] {
        MSG waiting;
        return !IsWindow(talk.server) &&
               !PeekMessage(&waiting, client, WM_DDE_FIRST, WM_DDE_LAST, PM_NOREMOVE);
    };
    // A block whose acknowledgement never comes is left: the viewer may still read it.
    if (!pumpUntil([&] { return talk.acknowledged || gone(); }, kAckWaitMs)) {
        return ViewerAnswer::Refused;
    }
    return talk.acknowledged && (talk.status & DDE_FACK) ? ViewerAnswer::Done
                                                         : ViewerAnswer::Refused;
}

}  // namespace

ViewerAnswer askRunningViewer(const std::string& file, const HelpRequest& request) {
    if (file.size() > MAX_ATOM_NAME || !registerClient()) return ViewerAnswer::NoViewer;
    HWND client = CreateWindow(kClientClass, "", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
    if (!client) return ViewerAnswer::NoViewer;
    Conversation talk;
    win::bindWindowObject(client, &talk);
    ATOM application = GlobalAddAtom(kService);
    ATOM topic = GlobalAddAtom(file.c_str());
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, client, MAKELONG(application, topic));
    GlobalDeleteAtom(application);
    GlobalDeleteAtom(topic);

    ViewerAnswer answer = ViewerAnswer::NoViewer;
    if (talk.server) {
        answer = execute(client, talk, request);
        if (IsWindow(talk.server) && PostMessage(talk.server, WM_DDE_TERMINATE, client, 0)) {
            pumpUntil([&] { return talk.terminated; }, kTerminateWaitMs);
        }
    }
    win::unbindWindowObject<Conversation>(client);
    DestroyWindow(client);
    return answer;
}

}  // namespace helpengine
